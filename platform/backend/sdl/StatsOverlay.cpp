/*
 * Draws a translucent box of frame timing text over the current picture. draw() turns the strings
 * from lines() into one texture per line, keeps them in mLines and on later calls just copies
 * them, so rasterizing is paid for once in many frames. The textures belong to the renderer
 * remembered in mRenderer, so clear() has to run while that renderer still exists; the destructor
 * calls it too.
 */
#include "platform/backend/sdl/StatsOverlay.h"

#include "platform/core/LabelTTF.h"

#include <algorithm>
#include <cstdio>

namespace plat::sdl {

namespace {

constexpr unsigned kFramesPerText = 15;
constexpr float kFontPixels = 13;
constexpr int kMargin = 6;

std::string figures(const char* name, const FrameStats::Summary& s)
{
    char line[128];
    std::snprintf(line, sizeof line, "%s  median %.2f  p99 %.2f  worst %.2f ms", name, s.median, s.p99, s.worst);
    return line;
}

} // namespace

StatsOverlay::~StatsOverlay()
{
    clear();
}

void StatsOverlay::clear()
{
    for (Line& line : mLines) {
        if (line.texture) {
            SDL_DestroyTexture(line.texture);
        }
    }
    mLines.clear();
    mRenderer = nullptr;
}

// The first two lines cover the last kRecentFrames frames, while the third comes from totals(),
// which takes no such window.
std::vector<std::string> StatsOverlay::lines(const FrameStats& stats)
{
    FrameStats::Summary logic = stats.summarize(FrameStats::Figure::Logic, kRecentFrames);
    FrameStats::Summary draw = stats.summarize(FrameStats::Figure::Draw, kRecentFrames);
    const FrameStats::Totals& whole = stats.totals();
    char over[128];
    std::snprintf(over, sizeof over, "over %.1f ms: %zu of %zu frames (worst %.2f ms)", FrameStats::kBudgetMs,
        whole.overBudget, whole.frames, whole.worst);
    return { figures("logic", logic), figures("draw ", draw), over };
}

void StatsOverlay::draw(SDL_Renderer* renderer, const FrameStats& stats)
{
    TextRasterizer* text = LabelTTF::getTextRasterizer();
    if (!renderer || !text || stats.frames().empty()) {
        return;
    }
    if (renderer != mRenderer) {
        clear();
        mRenderer = renderer;
    }
    // The call that makes the text leaves the counter at 0, the next 14 raise it to 14 and the
    // 15th after it makes the text again. An empty mLines forces that at once.
    if (mLines.empty() || ++mFramesSinceText >= kFramesPerText) {
        mFramesSinceText = 0;
        std::vector<std::string> wanted = lines(stats);
        std::vector<Line> made;
        for (const std::string& words : wanted) {
            TextStyle style;
            style.fontName = "AppleGothic";
            style.fontSize = kFontPixels;
            style.hAlignment = TextAlignment::Left;
            DecodedImage image;
            Line line;
            // A line that fails to rasterize is kept without a texture and with zero size, so it
            // takes no room in the box.
            if (text->rasterize(words, style, 1.0f, image) && image.width > 0 && !image.rgba.empty()) {
                // The surface borrows the pixels of image, so the texture has to be made before
                // image leaves scope.
                SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width,
                    image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
                line.texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
                if (surface) {
                    SDL_FreeSurface(surface);
                }
                line.width = image.width;
                line.height = image.height;
            }
            made.push_back(line);
        }
        clear();
        mRenderer = renderer;
        mLines = std::move(made);
    }
    int width = 0;
    int height = 0;
    for (const Line& line : mLines) {
        width = std::max(width, line.width);
        height += line.height;
    }
    // Text 200 wide and 45 high in all gives a box of 212 by 57.
    SDL_Rect box { 0, 0, width + 2 * kMargin, height + 2 * kMargin };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 170);
    SDL_RenderFillRect(renderer, &box);
    int y = kMargin;
    for (const Line& line : mLines) {
        if (line.texture) {
            SDL_Rect at { kMargin, y, line.width, line.height };
            SDL_RenderCopy(renderer, line.texture, nullptr, &at);
        }
        y += line.height;
    }
}

} // namespace plat::sdl
