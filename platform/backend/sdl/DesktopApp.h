#pragma once

#include "platform/backend/sdl/FixedStep.h"
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/StatsOverlay.h"
#include "platform/core/Geometry.h"
#include "platform/core/KeypadDispatcher.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Application;
}

namespace plat::sdl {

class SdlAudioBackend;
class SdlRenderer;

// Input given ahead of time, as a player would: at the start of frame `frame` (1 is
// the first) the event goes into SDL's queue and takes the same path as a real one.
struct ScriptedInput {
    enum class Kind { Tap, Press, Drag, Release, Back, Close, Hover, RightClick, Wheel, Key };
    int frame = 1;
    Kind kind = Kind::Tap;
    Point design; // where, in design points (all but Back, Close and Key)
    float notches = 0; // Wheel: positive away from the player
    plat::Key key = plat::Key::Space;
    // Straight to the director in design points, not through the window's pixels: a
    // replay or the autoplayer lands on the same point in any window.
    bool exact = false;
};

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

// The largest portrait of `design`'s shape that fits `usable`, at 90 % of its height.
Size fitWindowToScreen(const Size& usable, const Size& design);

// The game on the Linux desktop: a window (or an offscreen canvas), the fixed-step
// frame loop, input, and the SDL services (images, text, sound) installed into the
// platform. Typical use:
//     plat::sdl::DesktopApp host(options);
//     host.setResizeHook([](plat::Size frame) { /* the game's design fit */ });
//     AppDelegate app;
//     return host.run(app);
class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens SDL, the window or canvas and the renderer; installs the image decoder,
    // the text rasterizer and the audio backend; sets the director's frame size and
    // renderer. run() calls it when it was not called. False (with a log line) when
    // the window cannot open.
    bool init();

    // Launches `app` (applicationDidFinishLaunching), then runs frames until the
    // director ends, the frame limit is reached, or the window is closed (or SIGINT,
    // SIGTERM or SIGHUP arrives): then the app goes to the background, so it saves, and the
    // platform is taken down. The window and renderer close with the host, so the host
    // must outlive the app (declare it first). Returns the process exit code.
    int run(Application& app);

    // Called with the new frame size (window points) at start and after every resize,
    // after the director's frame size is set; the game applies its own design fit
    // here. The default keeps the policy in force.
    void setResizeHook(std::function<void(const Size& frame)> hook) { mResizeHook = std::move(hook); }
    // Called once per frame after the director's step (tests look at the frame here).
    void setFrameHook(std::function<void(unsigned long long frame)> hook) { mFrameHook = std::move(hook); }

    // A host whose frame loop belongs to someone else (a browser calls back once per
    // animation frame) drives the game with these instead of run(): start() launches the
    // app (false when it cannot), pass() runs the 1/60 s steps that `elapsed` seconds of
    // real time have paid for and presents the last, and returns false once the game
    // should end; stop() then saves as run() does at its end and takes the platform down.
    bool start(Application& app);
    bool pass(Application& app, double elapsed);
    void stop(Application& app);
    // The page was hidden or shown again, as minimising and restoring the window.
    void goToBackground(Application& app) { enterBackground(app); }
    void comeToForeground(Application& app) { enterForeground(app); }

    // Input for a frame still to come (a frame already run gets it in the next one).
    void queueInput(const ScriptedInput& input);
    // Input events the host still holds, the given ones it has not let go of yet with
    // those to come.
    std::size_t heldInputCount() const { return mOptions.script.size(); }

    // Ends the loop after the current frame, as closing the window does.
    void requestQuit() { mQuit = true; }
    void toggleFullscreen();
    // The window's last place and size before it went fullscreen or closed; nothing
    // worth keeping (false) for a headless run.
    bool windowPlace(WindowPlace& place) const;

    SdlRenderer* renderer() const { return mRenderer.get(); }
    SDL_Window* window() const { return mWindow; }
    SdlAudioBackend* audio() const { return mAudio.get(); }
    bool isInBackground() const { return mInBackground; }
    unsigned long long framesRun() const { return mFrames; }
    // True once the screenshot asked for was written.
    bool screenshotSaved() const { return mScreenshotSaved; }
    // False when the frame figures of statsPath could not be written.
    bool statsSaved() const { return !mStatsFailed; }
    const FrameStats& frameStats() const { return mStats; }
    bool isShowingStats() const { return mShowStats; }

    // The window point where design point `design` appears, and back.
    Point designToWindow(const Point& design) const;
    Point windowToDesign(const Point& window) const;

private:
    void applyFrameSize(int width, int height);
    // Tells the texture cache how many window pixels a design point takes.
    void updatePixelDensity(float canvasScale);
    void pumpEvents(Application& app);
    void handleEvent(const SDL_Event& event, Application& app);
    void pushScripted(int frame);
    void enterBackground(Application& app);
    void enterForeground(Application& app);
    void step(bool draw);
    void rememberWindowPlace();
    // Takes the platform down (scene, textures, text, sound); the window and the
    // renderer wait for shutdown(), which the destructor calls.
    void stopPlatform();
    void shutdown();
    void writeStats();

    DesktopOptions mOptions;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mWindowRenderer = nullptr;
    std::unique_ptr<SdlRenderer> mRenderer;
    std::shared_ptr<SdlAudioBackend> mAudio;
    std::function<void(const Size&)> mResizeHook;
    std::function<void(unsigned long long)> mFrameHook;
    bool mInitialised = false;
    bool mStartedVideo = false;
    bool mQuit = false;
    bool mInBackground = false;
    bool mMouseDown = false;
    WindowPlace mPlace;
    bool mScreenshotSaved = false;
    bool mStatsFailed = false;
    unsigned long long mFrames = 0;
    std::size_t mNextScripted = 0; // the script in frame order, given up to here
    FrameStats mStats;
    StatsOverlay mOverlay;
    bool mShowStats = false;
    std::vector<SDL_FingerID> mFingers; // touch id = index + 1; the mouse is 0
    FixedStep mPassClock; // start() / pass()
    bool mFirstPass = true;
};

} // namespace plat::sdl
