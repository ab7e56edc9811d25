// The five ball colours against every level's track: each ball's glass stands well
// clear of the groove it rolls in, the five differ in lightness alone (for players who
// cannot tell the hues apart), and each keeps the hue of its colour's name.
#include "OffscreenStage.h"

#include "chain/Chain.h"
#include "common/Util.h"
#include "play/GameScene.h"
#include "playfield/Map.h"

#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kLevels = 100;
constexpr double kMinGrooveContrast = 20; // L*
constexpr double kMinLumaGap = 25; // of 255

double linear(double c)
{
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// CIE L* of an sRGB colour.
double lightness(uint8_t r, uint8_t g, uint8_t b)
{
    const double y = 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

double luma(uint8_t r, uint8_t g, uint8_t b)
{
    return 0.299 * r + 0.587 * g + 0.114 * b;
}

double hue(uint8_t r, uint8_t g, uint8_t b)
{
    const double h = std::atan2(std::sqrt(3.0) * (g - b), 2.0 * r - g - b) * 180 / M_PI;
    return h < 0 ? h + 360 : h;
}

double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

struct Rgba {
    uint8_t r, g, b, a;
};

// An RGBA copy of an SDL surface's pixels.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Rgba> data;
    const Rgba& at(int x, int y) const { return data[static_cast<std::size_t>(y * width + x)]; }
};

Pixels copyPixels(SDL_Surface* surface)
{
    Pixels out;
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba) {
        return out;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.data.resize(static_cast<std::size_t>(rgba->w * rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy_n(reinterpret_cast<const Rgba*>(row), rgba->w, out.data.begin() + y * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return out;
}

// The picture the game ships under images/, deciphered and decoded.
Pixels shippedImage(const std::string& root, const std::string& name)
{
    std::ifstream file(root + "/images/" + name, std::ios::binary);
    const std::vector<uint8_t> sealed((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> plain;
    std::string error;
    if (!plat::decipherBytes(sealed.data(), sealed.size(), plat::cipherKey(), plain, &error)) {
        ADD_FAILURE() << name << ": " << error;
        return {};
    }
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size())), 1);
    Pixels out = copyPixels(surface);
    SDL_FreeSurface(surface);
    return out;
}

// The glass of one ball colour over its rolling frames: the ring between the colour
// mark in the middle and the dark rim.
struct Body {
    double lightness = 0; // median L*
    double luma = 0; // mean
    double hue = 0; // median, degrees
};

Body measureBody(const Pixels& sheet)
{
    constexpr int kColumns = 5;
    constexpr int kRollingFrames = 30;
    const int cell = sheet.width / kColumns;
    std::vector<double> lights;
    std::vector<double> hues;
    double lumaSum = 0;
    for (int frame = 0; frame < kRollingFrames; ++frame) {
        const int x0 = frame % kColumns * cell;
        const int y0 = frame / kColumns * cell;
        for (int y = 0; y < cell; ++y) {
            for (int x = 0; x < cell; ++x) {
                const double r = std::hypot(x + 0.5 - cell / 2.0, y + 0.5 - cell / 2.0) / cell;
                const Rgba& p = sheet.at(x0 + x, y0 + y);
                // The mark covers the middle quarter of the ball's width; the rim
                // fades into the ground.
                if (r < 0.25 || r > 0.45 || p.a < 255) {
                    continue;
                }
                lights.push_back(lightness(p.r, p.g, p.b));
                hues.push_back(hue(p.r, p.g, p.b));
                lumaSum += luma(p.r, p.g, p.b);
            }
        }
    }
    Body body;
    body.lightness = median(lights);
    body.luma = lights.empty() ? 0 : lumaSum / static_cast<double>(lights.size());
    body.hue = median(hues);
    return body;
}

// The groove as the level draws it before its chains roll in: the canvas in the
// channel a ball rolls in, either side of its middle line, under every path point on
// the upper level clear of the HUD.
double grooveLightness(const Pixels& frame, const Map& map)
{
    constexpr float kAside = 9;
    std::vector<double> lights;
    for (const Chain* chain : map.getChains()) {
        for (std::size_t i = 0; i + 1 < chain->mNodePoints.size(); i += 4) {
            const NodePoint& point = *chain->mNodePoints[i];
            const NodePoint& next = *chain->mNodePoints[i + 1];
            const float dx = next.mX - point.mX;
            const float dy = next.mY - point.mY;
            const float length = std::hypot(dx, dy);
            if (point.mZOrder != 4 || next.mZOrder != 4 || length <= 0) {
                continue;
            }
            for (const float side : { -kAside, kAside }) {
                const int x = static_cast<int>(point.mX - dy / length * side);
                const int y = static_cast<int>(point.mY + dx / length * side);
                if (x < 2 || x >= frame.width - 2 || y < 90 || y > 770) {
                    continue;
                }
                const Rgba& p = frame.at(x, frame.height - 1 - y);
                lights.push_back(lightness(p.r, p.g, p.b));
            }
        }
    }
    return median(lights);
}

} // namespace

TEST(BallContrast, EveryBallStandsClearOfEveryTrackAndOfTheOtherColours)
{
    const char* root = std::getenv("GLIMMORA_RESOURCES");
    ASSERT_NE(root, nullptr) << "GLIMMORA_RESOURCES names the built resources";
    review::OffscreenStage stage(root, plat::LanguageType::English);
    ASSERT_TRUE(stage.isOpen());
    stage.cacheLoadingScreenImages();

    std::array<Body, kBallColorCount> bodies;
    for (int c = 0; c < kBallColorCount; ++c) {
        bodies[static_cast<std::size_t>(c)] = measureBody(shippedImage(root, kBallTextureNames[c]));
        const plat::Color3B tint = kBallTints[c];
        EXPECT_LT(hueDistance(bodies[static_cast<std::size_t>(c)].hue, hue(tint.r, tint.g, tint.b)), 25)
            << kBallTextureNames[c] << " keeps its colour's hue";
    }
    std::array<Body, kBallColorCount> byLuma = bodies;
    std::sort(byLuma.begin(), byLuma.end(), [](const Body& a, const Body& b) { return a.luma < b.luma; });
    for (std::size_t i = 1; i < byLuma.size(); ++i) {
        EXPECT_GE(byLuma[i].luma - byLuma[i - 1].luma, kMinLumaGap)
            << "lumas " << byLuma[i - 1].luma << " and " << byLuma[i].luma;
    }

    for (int level = 1; level <= kLevels; ++level) {
        GameScene* scene = stage.playLevel(level);
        ASSERT_NE(scene, nullptr) << "level " << level;
        // The level's pictures load in the background, as on the level table.
        for (int frame = 0; frame < 2; ++frame) {
            plat::TextureCache::getInstance()->waitForWorkers();
            stage.runFrame();
        }
        SDL_Surface* shot = stage.canvas().readPixels();
        const Pixels frame = copyPixels(shot);
        SDL_FreeSurface(shot);
        ASSERT_GT(frame.width, 0);
        const double groove = grooveLightness(frame, *scene->getMap());
        for (int c = 0; c < kBallColorCount; ++c) {
            EXPECT_GE(bodies[static_cast<std::size_t>(c)].lightness - groove, kMinGrooveContrast)
                << kBallTextureNames[c] << " (L* " << bodies[static_cast<std::size_t>(c)].lightness
                << ") on level " << level << " (groove L* " << groove << ")";
        }
    }
}
