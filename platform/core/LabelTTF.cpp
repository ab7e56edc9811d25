/*
 * Shows text by rasterizing it into a texture that the Sprite base displays. Setters store the new
 * text or style and call updateTexture, which redoes the whole image at once, so several changes
 * in a row cost a rasterization each, while create passes a complete style and needs one. A single
 * shared rasterizer serves the labels and is consulted at each update.
 */
#include "platform/core/LabelTTF.h"

#include "platform/core/Director.h"
#include "platform/core/Renderer.h"

namespace plat {

namespace {
std::shared_ptr<TextRasterizer> gRasterizer;
} // namespace

void LabelTTF::setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer)
{
    // Labels that already exist are not redrawn; they turn to the new rasterizer at their next
    // update.
    gRasterizer = std::move(rasterizer);
}

TextRasterizer* LabelTTF::getTextRasterizer()
{
    return gRasterizer.get();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize)
{
    return create(text, fontName, fontSize, SizeZero, TextAlignment::Center, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
    const Size& dimensions, TextAlignment hAlignment)
{
    return create(text, fontName, fontSize, dimensions, hAlignment, VerticalTextAlignment::Top);
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
    const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment)
{
    auto* label = new LabelTTF;
    TextStyle style { fontName, fontSize, dimensions, hAlignment, vAlignment };
    if (label->initWithString(text, style)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool LabelTTF::initWithString(const std::string& text, const TextStyle& style)
{
    if (!Sprite::init()) {
        return false;
    }
    mText = text;
    mStyle = style;
    // The outcome is not checked: a label without a rasterizer still initialises, only with no
    // texture.
    updateTexture();
    return true;
}

void LabelTTF::setString(const std::string& text)
{
    // Unchanged text skips the rasterization, so setting the same string repeatedly is cheap; the
    // style setters make no such test.
    if (text != mText) {
        mText = text;
        updateTexture();
    }
}

void LabelTTF::setFontName(const std::string& fontName)
{
    mStyle.fontName = fontName;
    updateTexture();
}

void LabelTTF::setFontSize(float fontSize)
{
    mStyle.fontSize = fontSize;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& dimensions)
{
    mStyle.dimensions = dimensions;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextAlignment alignment)
{
    mStyle.hAlignment = alignment;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(VerticalTextAlignment alignment)
{
    mStyle.vAlignment = alignment;
    updateTexture();
}

void LabelTTF::updateTexture()
{
    // The text texture is the label's own, never cached by name.
    constexpr float kScale = 2.0f;
    DecodedImage image;
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (gRasterizer && gRasterizer->rasterize(mText, mStyle, kScale, image) && image.width > 0) {
        // Without a renderer the handle is null, yet the texture and the rect still take their
        // size from the rasterized image.
        void* handle = renderer ? renderer->createTexture(image) : nullptr;
        auto texture
            = RefPtr<Texture2D>::adopt(new Texture2D(image.width, image.height, handle, renderer, kScale));
        Sprite::setTexture(texture.get());
        // Turns pixels back into points: a 301 × 40 image at scale 2 gives 150.5 × 20.
        Sprite::setTextureRect({ 0, 0, image.width / kScale, image.height / kScale });
        return;
    }
    // Drops the previous text's picture, so a failed update does not leave old words showing; the
    // rect falls back to the requested dimensions.
    Sprite::setTexture(nullptr);
    Sprite::setTextureRect({ 0, 0, mStyle.dimensions.width, mStyle.dimensions.height });
}

} // namespace plat
