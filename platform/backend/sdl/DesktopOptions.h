#pragma once

#include "platform/backend/sdl/ScriptedInput.h"
#include "platform/core/Geometry.h"

#include <string>
#include <vector>

namespace plat::sdl {

// Where the window stands on the desktop, in screen points, and whether it fills the
// screen. The size and place are the window's own, not the fullscreen ones.
struct WindowPlace {
    Point position;
    Size size;
    bool fullscreen = false;
};

struct DesktopOptions {
    std::string title = "Glimmora";
    // The game's design canvas, in design points: the window keeps its shape, and a
    // headless canvas without a `windowSize` is this size. Zero takes the director's.
    Size design;
    // No window: SDL's dummy drivers and an offscreen canvas of `windowSize` (the
    // design canvas when zero), stepped 1/60 s per frame with no clock.
    bool headless = false;
    // Stop after this many frames; 0 runs until the player closes the window.
    int frames = 0;
    // Save frame `screenshotFrame` (the last frame when 0) to this PNG.
    std::string screenshotPath;
    int screenshotFrame = 0;
    // Pixels per design point of the screenshot; 0 keeps the window's own size.
    float screenshotScale = 0;
    // Window size in window points; zero picks the largest portrait of the design
    // canvas's shape that fits 90 % of the screen's usable height.
    Size windowSize;
    // Where the window opens; centred on the first screen when unset, or when the
    // place is on no screen (one taken away since).
    bool hasWindowPosition = false;
    Point windowPosition;
    bool fullscreen = false;
    // A PNG for the window's title bar and task list; none keeps the system's own.
    std::string iconPath;
    bool vsync = true;
    // Steps run at most per pass of the loop, so that a stall does not turn into a
    // burst of fast-forward.
    int maxCatchUpSteps = 4;
    std::vector<ScriptedInput> script;
    // A headless run draws only the frames it saves; this draws every one.
    bool drawEveryFrame = false;
    // The mouse, the touch screen and the game's keys are not listened to (a replay or
    // the autoplayer has the game to itself); closing and fullscreen still work.
    bool ignorePlayer = false;
    // Per-frame logic and draw time, with a summary, written here at the end of the run.
    std::string statsPath;
    // Start with the frame figures shown in the window (F3 toggles them).
    bool showStats = false;
};

// Reads the desktop flags: --headless, --frames N, --screenshot FILE,
// --screenshot-frame N, --screenshot-scale S (0 = window size), --window WxH,
// --fullscreen, --no-vsync. Unknown arguments are left for the caller in `rest`.
// False with `error` set for a flag without a valid value.
bool parseDesktopOptions(
    int argc, char** argv, DesktopOptions& options, std::vector<std::string>& rest, std::string& error);

} // namespace plat::sdl
