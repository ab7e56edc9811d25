#pragma once

#include "platform/backend/sdl/DesktopOptions.h"
#include "platform/backend/sdl/FrameLoop.h"
#include "platform/backend/sdl/ScriptedInputQueue.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Geometry.h"

#include <SDL.h>

#include <functional>
#include <memory>

namespace plat {
class Application;
}

namespace plat::sdl {

class SdlAudioBackend;
class SdlRenderer;

// The game over SDL, in a window (a page's canvas) or on an offscreen canvas: the SDL
// services (images, text, sound) installed into the platform, the player's and the
// script's input, the fixed-step frames, and going to the background and back. Whoever
// owns the loop drives it: the desktop's own loop (DesktopApp), or a browser that calls
// back once per animation frame through start(), pass() and stop().
class SdlHost {
public:
    explicit SdlHost(DesktopOptions options);
    virtual ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Opens SDL, the window or canvas and the renderer; installs the image decoder,
    // the text rasterizer and the audio backend; sets the director's frame size and
    // renderer. Running the game calls it when it was not called. False (with a log
    // line) when the window cannot open.
    virtual bool init();

    // Called with the new frame size (window points) at start and after every resize,
    // after the director's frame size is set; the game applies its own design fit
    // here. The default keeps the policy in force.
    void setResizeHook(std::function<void(const Size& frame)> hook) { mResizeHook = std::move(hook); }
    // Called once per frame after the director's step (tests look at the frame here).
    void setFrameHook(std::function<void(unsigned long long frame)> hook)
    {
        mLoop.setFrameHook(std::move(hook));
    }

    // A loop that belongs to someone else (a browser calls back once per animation
    // frame): start() launches the app (false when it cannot), pass() runs the 1/60 s
    // steps that `elapsed` seconds of real time have paid for and presents the last, and
    // returns false once the game should end; stop() then saves as the end of a run
    // does and takes the platform down.
    bool start(Application& app);
    bool pass(Application& app, double elapsed);
    void stop(Application& app);
    // The page was hidden or shown again, as minimising and restoring the window.
    void goToBackground(Application& app) { enterBackground(app); }
    void comeToForeground(Application& app) { enterForeground(app); }

    // Input for a frame still to come (a frame already run gets it in the next one).
    void queueInput(const ScriptedInput& input) { mScript.queue(input, framesRun()); }
    // Input events the host still holds, the given ones it has not let go of yet with
    // those to come.
    std::size_t heldInputCount() const { return mScript.held(); }

    // Ends the loop after the current frame, as closing the window does.
    void requestQuit() { mQuit = true; }
    void toggleFullscreen() { mWindow.toggleFullscreen(); }
    // The window's last place and size before it went fullscreen or closed; nothing
    // worth keeping (false) for a headless run.
    bool windowPlace(WindowPlace& place) const;

    SdlRenderer* renderer() const { return mRenderer.get(); }
    SDL_Window* window() const { return mWindow.window(); }
    SdlAudioBackend* audio() const { return mAudio.get(); }
    bool isInBackground() const { return mInBackground; }
    unsigned long long framesRun() const { return mLoop.framesRun(); }
    // True once the screenshot asked for was written.
    bool screenshotSaved() const { return mLoop.screenshotSaved(); }
    // False when the frame figures of statsPath could not be written.
    bool statsSaved() const { return mLoop.statsSaved(); }
    const FrameStats& frameStats() const { return mLoop.stats(); }
    bool isShowingStats() const { return mLoop.isShowingStats(); }

    // The window point where design point `design` appears, and back.
    Point designToWindow(const Point& design) const;
    Point windowToDesign(const Point& window) const;

protected:
    const DesktopOptions& options() const { return mOptions; }
    bool isInitialised() const { return mInitialised; }
    bool quitRequested() const { return mQuit; }
    // init(), then the app's launch and its first design fit; false (the host shut
    // down) when either fails.
    bool launch(Application& app);
    // Every event SDL holds: the window's, the host's keys and the player's input.
    virtual void pumpEvents(Application& app);
    // The script's input from the start, in frame order; then the input of `frame`.
    void sortScript() { mScript.sortByFrame(); }
    void giveScripted(int frame) { mScript.release(frame, mWindow.window()); }
    void step(bool draw) { mLoop.step(*mRenderer, draw); }
    // Presents what was drawn since `drawnBefore` in the window, if anything was.
    void present(unsigned long long drawnBefore, bool timed)
    {
        mLoop.present(*mRenderer, mWindow.renderer(), drawnBefore, timed);
    }
    // The end of a run: the game saves as it does when it goes to the background, the
    // frame figures are written, and the platform ends.
    void finish(Application& app);
    // Called when the platform is taken down, before the window hides.
    virtual void platformStopped() { }
    void rememberWindowPlace() { mWindow.rememberPlace(); }
    // The platform, then the renderer and the window, then SDL.
    void shutdown();

private:
    void applyFrameSize(int width, int height);
    // Tells the texture cache how many window pixels a design point takes.
    void updatePixelDensity(float canvasScale);
    void handleEvent(const SDL_Event& event, Application& app);
    void enterBackground(Application& app);
    void enterForeground(Application& app);
    // Takes the platform down (scene, textures, text, sound); the window and the
    // renderer wait for shutdown(), which the destructor calls.
    void stopPlatform();

    DesktopOptions mOptions;
    SdlWindow mWindow;
    std::unique_ptr<SdlRenderer> mRenderer;
    std::shared_ptr<SdlAudioBackend> mAudio;
    std::function<void(const Size&)> mResizeHook;
    SdlInput mInput;
    ScriptedInputQueue mScript;
    FrameLoop mLoop;
    bool mInitialised = false;
    bool mStartedVideo = false;
    bool mQuit = false;
    bool mInBackground = false;
};

} // namespace plat::sdl
