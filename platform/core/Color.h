/*
 * Plain color values with 8-bit or float channels, white by default and compared channel by
 * channel.
 */
#pragma once

#include <cstdint>

namespace plat {

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color4F&) const = default;
};

constexpr Color3B kColorWhite { 255, 255, 255 };
constexpr Color3B kColorBlack { 0, 0, 0 };
constexpr Color3B kColorRed { 255, 0, 0 };
constexpr Color3B kColorGreen { 0, 255, 0 };
constexpr Color3B kColorBlue { 0, 0, 255 };
constexpr Color3B kColorYellow { 255, 255, 0 };

// Maps 0..255 to 0..1, so 255 gives exactly 1 and 51 gives 0.2; color channels are not multiplied
// by alpha.
inline Color4F toColor4F(const Color4B& c)
{
    return { c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f };
}

} // namespace plat
