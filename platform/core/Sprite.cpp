/*
 * Builds sprites and texture frames, and turns a sprite's texture, rectangle and node state into
 * one quad for the renderer. Each successful create call ends in the two-argument initWithTexture,
 * which centres the anchor and stores texture and rectangle. The content size follows the
 * rectangle through setTextureRect, and draw uses both: the size places the quad, the rectangle
 * picks the source pixels.
 */
#include "platform/core/Sprite.h"

#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

namespace plat {

namespace {

// Init may fail, so a failed object is deleted here and the caller gets nullptr. A successful one
// is autoreleased: whoever wants to keep it must retain it or add it to a parent.
template <typename T, typename Init> T* make(Init&& init)
{
    T* sprite = new T;
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Rect wholeTexture(const Texture2D* texture)
{
    if (!texture) {
        return RectZero;
    }
    Size size = texture->getContentSize();
    return { 0, 0, size.width, size.height };
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect)
{
    auto* frame = new SpriteFrame(texture, rect);
    frame->autorelease();
    return frame;
}

Sprite* Sprite::create()
{
    return make<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file)
{
    return make<Sprite>([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    return make<Sprite>([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    return make<Sprite>([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return make<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return nullptr;
    }
    return createWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::init()
{
    // A sprite without a texture has size zero and draws nothing. The first setTexture then shows
    // that whole texture.
    return initWithTexture(nullptr, RectZero);
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    return initWithTexture(texture, wholeTexture(texture));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({ 0.5f, 0.5f });
    // The texture goes in first, so an override of setTextureRect already sees the new one.
    mTexture = texture;
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

void Sprite::setTexture(Texture2D* texture)
{
    // Must be worked out before mTexture changes, as it compares with the old texture. A sprite
    // showing all of a 64 x 64 texture grows to a new 128 x 128 one; one showing a 32 x 32 part
    // keeps that part.
    bool whole = !mTexture || mRect == wholeTexture(mTexture.get());
    mTexture = texture;
    if (whole) {
        setTextureRect(wholeTexture(texture));
    }
}

void Sprite::setTextureRect(const Rect& rect)
{
    mRect = rect;
    setContentSize(rect.size);
}

void Sprite::setDisplayFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    mTexture = frame->getTexture();
    setTextureRect(frame->getRect());
}

SpriteFrame* Sprite::displayFrame() const
{
    // Makes a new frame on each call, so compare with isFrameDisplayed, not by pointer.
    return SpriteFrame::create(mTexture.get(), mRect);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const
{
    return frame && frame->getTexture() == mTexture.get() && frame->getRect() == mRect;
}

Rect Sprite::sourceInPixels() const
{
    // At content scale 2 the rectangle (10, 5, 20, 20) in points becomes (20, 10, 40, 40) in
    // pixels.
    float scale = mTexture ? mTexture->getContentScale() : 1.0f;
    return { mRect.origin.x * scale, mRect.origin.y * scale, mRect.size.width * scale,
        mRect.size.height * scale };
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!mTexture) {
        return;
    }
    const Size& size = getContentSize();
    TexturedQuadDraw quad;
    quad.texture = mTexture.get();
    quad.source = sourceInPixels();
    quad.local = { 0, 0, size.width, size.height };
    quad.world = world;
    // Each corner is transformed by itself, so rotation and skew survive. The order is origin, far
    // x, far y, then both.
    quad.corners = { world.apply(Point(0, 0)), world.apply(Point(size.width, 0)),
        world.apply(Point(0, size.height)), world.apply(Point(size.width, size.height)) };
    quad.colour = displayColour();
    quad.flipX = mFlipX;
    quad.flipY = mFlipY;
    quad.blend = mBlend;
    quad.node = this;
    renderer.drawTexturedQuad(quad);
}

} // namespace plat
