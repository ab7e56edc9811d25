/*
 * Runs the director one fixed step at a time, measures it, and hands what was drawn to the window.
 * Within a step the figures come first, then the screenshot, then the frame hook, so the hook
 * finds the frame already counted and recorded. A present follows one or more steps and adds its
 * time to the last frame recorded. Both compare the renderer's count of drawn frames with an
 * earlier value to learn whether anything was drawn.
 */
#include "platform/backend/sdl/FrameLoop.h"

#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace plat::sdl {

namespace {

double millisecondsSince(Uint64 start)
{
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0
        / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

// mShowStats reads mSettings, not the parameter, which has been moved from by then; this relies on
// mSettings being declared before it.
FrameLoop::FrameLoop(Settings settings)
    : mSettings(std::move(settings))
    , mShowStats(mSettings.showStats)
{
    // Every frame is kept only for the stats file; the overlay looks at the last few.
    if (mSettings.statsPath.empty()) {
        mStats.keepRecent(StatsOverlay::kRecentFrames);
    }
}

void FrameLoop::step(SdlRenderer& renderer, bool draw)
{
    renderer.setDrawing(draw);
    Director* director = Director::getInstance();
    const Scene* before = director->getRunningScene();
    unsigned long long drawnBefore = renderer.framesDrawn();
    // A headless frame that is not drawn is not walked for drawing either.
    director->setDrawingEnabled(draw || !mSettings.offscreen);
    Uint64 start = SDL_GetPerformanceCounter();
    director->mainLoop(static_cast<float>(FixedStep::kStep));
    double whole = millisecondsSince(start);
    ++mFrames;
    FrameStats::Frame figures;
    figures.number = mFrames;
    figures.drawMs = renderer.framesDrawn() != drawnBefore ? renderer.lastFrameMs() : 0;
    // The time around mainLoop() includes the drawing, so a 9 ms step with 6.5 ms of drawing
    // leaves 2.5 ms of logic. The two are timed separately, hence the floor at 0.
    figures.logicMs = std::max(0.0, whole - figures.drawMs);
    figures.sceneChanged = director->getRunningScene() != before;
    mStats.add(figures);
    if (mShowStats && mSettings.offscreen && renderer.framesDrawn() != drawnBefore) {
        // Offscreen the figures go into the frame itself, so a screenshot shows them.
        mOverlay.draw(renderer.sdlRenderer(), mStats);
    }
    // With neither a screenshot frame nor a frame limit this is 0, which matches no frame, as
    // mFrames is already at least 1.
    int shotFrame = screenshotFrame(mSettings.frames);
    if (!mSettings.screenshotPath.empty() && static_cast<int>(mFrames) == shotFrame) {
        mScreenshotSaved = renderer.saveScreenshot(mSettings.screenshotPath, mSettings.screenshotScale);
        if (mScreenshotSaved) {
            log(Priority::Info, "Desktop: frame %llu saved to %s", mFrames, mSettings.screenshotPath.c_str());
        }
    }
    if (mFrameHook) {
        mFrameHook(mFrames);
    }
}

void FrameLoop::present(
    SdlRenderer& renderer, SDL_Renderer* window, unsigned long long drawnBefore, bool timed)
{
    if (!window || renderer.framesDrawn() == drawnBefore) {
        return;
    }
    if (mShowStats) {
        mOverlay.draw(window, mStats);
    }
    // The clock starts after the overlay is drawn, so the time noted is the present's alone.
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_RenderPresent(window);
    if (timed) {
        mStats.notePresent(millisecondsSince(start));
    }
}

void FrameLoop::restart(int maxCatchUp)
{
    // A new clock also drops the time the old one had gathered towards its next step.
    mPassClock = FixedStep(maxCatchUp);
    mFirstPass = true;
}

int FrameLoop::stepsDue(double elapsed)
{
    // The first pass draws at once; a page that was hidden comes back without a rush.
    int due = mFirstPass ? 1 : mPassClock.advance(elapsed);
    mFirstPass = false;
    return due;
}

void FrameLoop::writeStats()
{
    if (mSettings.statsPath.empty()) {
        return;
    }
    std::string error;
    mStatsFailed = !mStats.writeReport(mSettings.statsPath, error);
    if (mStatsFailed) {
        log(Priority::Error, "Desktop: cannot write the frame figures to %s: %s", mSettings.statsPath.c_str(),
            error.c_str());
        return;
    }
    FrameStats::Summary work = mStats.summarize(FrameStats::Figure::Work);
    log(Priority::Info,
        "Desktop: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms, %zu over budget (%s)", work.frames,
        work.median, work.p99, work.worst, work.overBudget, mSettings.statsPath.c_str());
}

} // namespace plat::sdl
