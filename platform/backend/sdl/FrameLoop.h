#pragma once

#include "platform/backend/sdl/FixedStep.h"
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/StatsOverlay.h"

#include <SDL.h>

#include <functional>
#include <string>

namespace plat::sdl {

class SdlRenderer;

// The game's frames, one fixed 1/60 s step of the director at a time, whoever owns the
// loop around them: what each step cost (the figures F3 shows and --stats writes), the
// screenshot of the frame asked for, and the frame hook.
class FrameLoop {
public:
    struct Settings {
        // Offscreen: a frame that is not drawn is not walked for drawing either, and the
        // figures are drawn into the frame itself, so a screenshot shows them.
        bool offscreen = false;
        // Save frame `screenshotFrame` (frame `frames` when 0) to this PNG, `screenshotScale`
        // pixels a design point (0: the canvas's own size).
        std::string screenshotPath;
        int screenshotFrame = 0;
        int frames = 0;
        float screenshotScale = 0;
        // Every frame's figures, with a summary, written here by writeStats().
        std::string statsPath;
        bool showStats = false;
    };

    explicit FrameLoop(Settings settings);

    // One step; `draw` says whether this one is drawn.
    void step(SdlRenderer& renderer, bool draw);
    // Shows what the steps since `drawnBefore` drew in the window (with the figures when
    // they are shown); `timed` notes the present's own time in the figures.
    void present(SdlRenderer& renderer, SDL_Renderer* window, unsigned long long drawnBefore, bool timed);

    // A loop paced from outside (a browser's animation frames): the steps `elapsed`
    // seconds have paid for; the first call after restart() draws one at once.
    void restart(int maxCatchUp);
    int stepsDue(double elapsed);

    // Writes the figures to the stats file, if one was asked for, and logs their summary.
    void writeStats();
    // Frees the figures' text, before the renderer goes.
    void clearOverlay() { mOverlay.clear(); }

    void setFrameHook(std::function<void(unsigned long long frame)> hook) { mFrameHook = std::move(hook); }
    void toggleStats() { mShowStats = !mShowStats; }
    bool isShowingStats() const { return mShowStats; }
    unsigned long long framesRun() const { return mFrames; }
    bool screenshotSaved() const { return mScreenshotSaved; }
    // False when the frame figures could not be written to the stats file.
    bool statsSaved() const { return !mStatsFailed; }
    const FrameStats& stats() const { return mStats; }
    // The frame the screenshot is taken of, given the run's frame limit.
    int screenshotFrame(int limit) const
    {
        return mSettings.screenshotFrame > 0 ? mSettings.screenshotFrame : limit;
    }

private:
    Settings mSettings;
    std::function<void(unsigned long long)> mFrameHook;
    unsigned long long mFrames = 0;
    bool mScreenshotSaved = false;
    bool mStatsFailed = false;
    bool mShowStats = false;
    FrameStats mStats;
    StatsOverlay mOverlay;
    FixedStep mPassClock;
    bool mFirstPass = true;
};

} // namespace plat::sdl
