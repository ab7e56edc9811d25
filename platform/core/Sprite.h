#pragma once

#include "platform/core/Node.h"
#include "platform/core/Renderer.h"
#include "platform/core/Texture2D.h"

#include <string>

namespace plat {

// A rectangle of a texture, in points (pixels ÷ the texture's content scale).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return mTexture.get(); }
    const Rect& getRect() const { return mRect; }

private:
    SpriteFrame(Texture2D* texture, const Rect& rect)
        : mTexture(texture)
        , mRect(rect)
    {
    }
    RefPtr<Texture2D> mTexture;
    Rect mRect;
};

// A node that shows a texture, or a rectangle of one. Rectangles are in points, origin
// at the top left of the image (as frames are cut from a sheet); the content size is
// the rectangle's size. The anchor starts at the centre.
class Sprite : public Node {
public:
    Sprite() = default;
    static Sprite* create();
    // Through the texture cache; nullptr when the image cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithFile(const std::string& file, const Rect& rect);

    // Shows the whole new texture when the sprite had none or its rectangle was the
    // whole old one; keeps the rectangle otherwise.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture.get(); }
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return mRect; }
    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* displayFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlipX(bool flip) { mFlipX = flip; }
    void setFlipY(bool flip) { mFlipY = flip; }
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }
    void setBlendAdditive(bool additive) { mBlend = additive ? BlendMode::Additive : BlendMode::Alpha; }
    bool isBlendAdditive() const { return mBlend == BlendMode::Additive; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

protected:
    // The source rectangle in texture pixels (top-left origin).
    Rect sourceInPixels() const;

private:
    RefPtr<Texture2D> mTexture;
    Rect mRect;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendMode mBlend = BlendMode::Alpha;
};

} // namespace plat
