#pragma once

#include "platform/core/Sprite.h"
#include "platform/core/TextRasterizer.h"

#include <memory>
#include <string>

namespace plat {

// A line or box of text in a named font. The texture is made again whenever the text
// or style changes. Without a rasterizer the label has the size of its box (or none)
// and draws nothing.
class LabelTTF : public Sprite {
public:
    LabelTTF() = default;
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
        const Size& dimensions, TextAlignment hAlignment);
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize,
        const Size& dimensions, TextAlignment hAlignment, VerticalTextAlignment vAlignment);
    bool initWithString(const std::string& text, const TextStyle& style);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return mStyle.fontName; }
    void setFontSize(float fontSize);
    float getFontSize() const { return mStyle.fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return mStyle.dimensions; }
    void setHorizontalAlignment(TextAlignment alignment);
    TextAlignment getHorizontalAlignment() const { return mStyle.hAlignment; }
    void setVerticalAlignment(VerticalTextAlignment alignment);
    VerticalTextAlignment getVerticalAlignment() const { return mStyle.vAlignment; }
    const TextStyle& getStyle() const { return mStyle; }

    static void setTextRasterizer(std::shared_ptr<TextRasterizer> rasterizer);
    static TextRasterizer* getTextRasterizer();

protected:
    void updateTexture();

    std::string mText;
    TextStyle mStyle;
};

} // namespace plat
