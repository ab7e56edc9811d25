#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/ImageDecoder.h"

#include <memory>
#include <string>

namespace plat {

enum class TextAlignment { Left, Center, Right };
enum class VerticalTextAlignment { Top, Center, Bottom };

struct TextStyle {
    std::string fontName; // "AppleGothic" is the game's font
    float fontSize = 12; // in points
    Size dimensions; // a box to wrap and align in; zero means one unwrapped line
    TextAlignment hAlignment = TextAlignment::Center;
    VerticalTextAlignment vAlignment = VerticalTextAlignment::Top;
};

// Turns text into an image (white glyphs on transparent, tinted by the label's colour)
// at `contentScale` pixels per point. Main thread only.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual bool rasterize(
        const std::string& utf8, const TextStyle& style, float contentScale, DecodedImage& out)
        = 0;
};

} // namespace plat
