#pragma once

#include "platform/core/Node.h"
#include "platform/core/Texture2D.h"

#include <string>

namespace plat {

// An image cut into nine parts by its cap insets: the corners keep their size, the
// edges stretch along one axis and the middle along both, to fill the preferred size.
// Rectangles are in points, origin at the image's top left.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return mPreferredSize; }
    // An empty inset rectangle means a third of the image on each side.
    void setCapInsets(const Rect& insets) { mCapInsets = insets; }
    const Rect& getCapInsets() const { return mCapInsets; }
    const Rect& getSourceRect() const { return mRect; }
    Texture2D* getTexture() const { return mTexture.get(); }
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& world) override;
    // The insets in use: the ones set, or a third of the image on each side.
    Rect effectiveInsets() const;

public:
    Scale9Sprite() = default;

protected:
    RefPtr<Texture2D> mTexture;
    Rect mRect;
    Rect mCapInsets;
    Size mPreferredSize;
};

} // namespace plat
