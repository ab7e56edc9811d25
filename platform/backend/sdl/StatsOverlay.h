#pragma once

#include "platform/backend/sdl/FrameStats.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace plat::sdl {

// A small box in the window's top left corner with the frame figures of the last two
// seconds: logic and draw time (median, p99, worst) and the frames over budget. The
// text is made again a few times a second, not every frame, so the box costs next to
// nothing itself.
class StatsOverlay {
public:
    // Two seconds of frames; the text is made again four times a second.
    static constexpr std::size_t kRecentFrames = 120;

    StatsOverlay() = default;
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // The lines the box shows for `stats` now.
    static std::vector<std::string> lines(const FrameStats& stats);

    // Draws over whatever the renderer holds; call after the frame, before presenting.
    void draw(SDL_Renderer* renderer, const FrameStats& stats);
    // Frees the text; the next draw makes it again (the renderer may have gone).
    void clear();

private:
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    std::vector<Line> mLines;
    SDL_Renderer* mRenderer = nullptr;
    unsigned mFramesSinceText = 0;
};

} // namespace plat::sdl
