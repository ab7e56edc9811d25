/*
 * Draws a string as a row of fixed-size cells cut from one texture. create gets the image from the
 * texture cache, initWithString stores the grid and the text, and draw builds one quad per visible
 * character on each call. Cell sizes stay in points until draw multiplies them by the texture's
 * content scale.
 */
#include "platform/core/LabelAtlas.h"

#include "platform/core/Renderer.h"
#include "platform/core/TextureCache.h"

namespace plat {

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, unsigned itemWidth,
    unsigned itemHeight, unsigned startChar)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!texture) {
        return nullptr;
    }
    auto* label = new LabelAtlas;
    if (label->initWithString(text, texture, itemWidth, itemHeight, startChar)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelAtlas::initWithString(
    const std::string& text, Texture2D* texture, unsigned itemWidth, unsigned itemHeight, unsigned startChar)
{
    // A zero width must be refused here, since draw divides by it.
    if (!texture || itemWidth == 0 || itemHeight == 0 || !Node::init()) {
        return false;
    }
    mTexture = texture;
    mItemWidth = itemWidth;
    mItemHeight = itemHeight;
    mStartChar = startChar;
    // Comes after the cell size is stored, because setString computes the content size from it: 10
    // characters of 12 × 16 give 120 × 16.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    mText = text;
    setContentSize({ static_cast<float>(mItemWidth * text.size()), static_cast<float>(mItemHeight) });
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!mTexture) {
        return;
    }
    float scale = mTexture->getContentScale();
    unsigned columns = static_cast<unsigned>(mTexture->getContentSize().width) / mItemWidth;
    // A texture narrower than one cell has no columns, and the divisions below need at least one.
    if (columns == 0) {
        return;
    }
    for (std::size_t i = 0; i < mText.size(); ++i) {
        unsigned ch = static_cast<unsigned char>(mText[i]);
        // A character before the first cell draws nothing but keeps its place, as x follows the
        // index in the text.
        if (ch < mStartChar) {
            continue;
        }
        // With startChar 48 and 10 columns, 'A' (65) is cell 17: column 7, row 1. For 12 × 16
        // cells that is the point (84, 16), or (168, 32) in the source at scale 2.
        unsigned cell = ch - mStartChar;
        float sx = static_cast<float>((cell % columns) * mItemWidth);
        float sy = static_cast<float>((cell / columns) * mItemHeight);
        float x = static_cast<float>(i * mItemWidth);
        float w = static_cast<float>(mItemWidth);
        float h = static_cast<float>(mItemHeight);
        TexturedQuadDraw quad;
        quad.texture = mTexture.get();
        quad.source = { sx * scale, sy * scale, w * scale, h * scale };
        quad.local = { x, 0, w, h };
        quad.world = world;
        quad.corners = { world.apply(Point(x, 0)), world.apply(Point(x + w, 0)), world.apply(Point(x, h)),
            world.apply(Point(x + w, h)) };
        quad.colour = displayColour();
        quad.node = this;
        renderer.drawTexturedQuad(quad);
    }
}

} // namespace plat
