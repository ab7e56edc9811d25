/*
 * Stretches an image over the node's size by drawing up to nine textured quads. The source
 * rectangle and cap insets are kept in points and cut into three columns and three rows on each
 * draw, so changed insets or sizes show at the next draw. spans() fits the same columns and rows
 * to the target size, and draw() walks both grids together, scaling only the source to texture
 * pixels.
 */
#include "platform/core/Scale9Sprite.h"

#include "platform/core/Renderer.h"
#include "platform/core/TextureCache.h"

#include <algorithm>

namespace plat {

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return create(file, RectZero, RectZero);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        return nullptr;
    }
    auto* sprite = new Scale9Sprite;
    if (sprite->initWithTexture(texture, rect, capInsets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets)
{
    if (!texture || !Node::init()) {
        return false;
    }
    mTexture = texture;
    Size whole = texture->getContentSize();
    // A rectangle without area selects the whole image. This must be settled before
    // setPreferredSize() below, which takes the starting size from it.
    mRect = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(0, 0, whole.width, whole.height);
    mCapInsets = capInsets;
    setAnchorPoint({ 0.5f, 0.5f });
    setPreferredSize(mRect.size);
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    mPreferredSize = size;
    Node::setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size)
{
    mPreferredSize = size;
    // The qualified call is needed: a plain setContentSize() would call this override again
    // without end.
    Node::setContentSize(size);
}

namespace {

// Splits `whole` into three spans for caps `first` and `last`; when the caps do not
// fit, they shrink in proportion and the middle vanishes.
void spans(float whole, float first, float last, float out[3])
{
    float caps = first + last;
    // Caps of 40 and 20 in a width of 30 become 20, 0 and 10; in a width of 100 they stay, with 40
    // between them. Testing caps > 0 keeps a negative width from causing a division by zero.
    if (caps > whole && caps > 0) {
        out[0] = whole * first / caps;
        out[1] = 0;
        out[2] = whole * last / caps;
        return;
    }
    out[0] = first;
    out[1] = whole - caps;
    out[2] = last;
}

} // namespace

Rect Scale9Sprite::effectiveInsets() const
{
    // The inset rectangle is the middle part, measured from the corner of mRect: its origin gives
    // the left and top caps. If either side is zero the thirds are used, so a 30 by 30 image gets
    // origin (10, 10) and size 10 by 10.
    if (mCapInsets.size.width > 0 && mCapInsets.size.height > 0) {
        return mCapInsets;
    }
    return { mRect.size.width / 3, mRect.size.height / 3, mRect.size.width / 3, mRect.size.height / 3 };
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!mTexture) {
        return;
    }
    Rect insets = effectiveInsets();
    // Source spans run left to right and top to bottom (image rows); targets run left
    // to right and bottom to top (design space), so row 0 of the image is the top row.
    float srcX[3]
        = { insets.origin.x, insets.size.width, mRect.size.width - insets.origin.x - insets.size.width };
    float srcY[3]
        = { insets.origin.y, insets.size.height, mRect.size.height - insets.origin.y - insets.size.height };
    // The last span is what the other two leave over, so insets reaching past the source rectangle
    // make it negative; it then counts as empty.
    for (float& v : srcX) {
        v = std::max(v, 0.0f);
    }
    for (float& v : srcY) {
        v = std::max(v, 0.0f);
    }
    const Size& size = getContentSize();
    float dstX[3];
    float dstY[3]; // top, middle, bottom heights
    spans(size.width, srcX[0], srcX[2], dstX);
    spans(size.height, srcY[0], srcY[2], dstY);
    float scale = mTexture->getContentScale();
    Color4B colour = displayColour();
    float sy = mRect.origin.y;
    float top = size.height;
    for (int row = 0; row < 3; ++row) {
        float sx = mRect.origin.x;
        float left = 0;
        for (int col = 0; col < 3; ++col) {
            float w = dstX[col];
            float h = dstY[row];
            // An empty cell is not drawn, but the positions after this block still advance, so its
            // neighbours stay in place.
            if (w > 0 && h > 0 && srcX[col] > 0 && srcY[row] > 0) {
                Rect local { left, top - h, w, h };
                TexturedQuadDraw quad;
                quad.texture = mTexture.get();
                quad.source = { sx * scale, sy * scale, srcX[col] * scale, srcY[row] * scale };
                quad.local = local;
                quad.world = world;
                quad.corners
                    = { world.apply(local.origin), world.apply(Point(local.getMaxX(), local.getMinY())),
                          world.apply(Point(local.getMinX(), local.getMaxY())),
                          world.apply(Point(local.getMaxX(), local.getMaxY())) };
                quad.colour = colour;
                quad.node = this;
                renderer.drawTexturedQuad(quad);
            }
            sx += srcX[col];
            left += w;
        }
        // Both walk downwards: sy grows because image rows run down, while top shrinks because y
        // runs up in the node.
        sy += srcY[row];
        top -= dstY[row];
    }
}

} // namespace plat
