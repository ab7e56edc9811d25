#pragma once

#include "platform/backend/sdl/SdlHost.h"

#include <functional>
#include <string>

namespace plat {
class Application;
}

namespace plat::web {

// The game in a web page. The browser owns the loop and calls back once per animation
// frame; the game still moves in the fixed 1/60 s steps of the SDL host, so a 120 Hz screen
// plays at the same pace. Everything SDL does in a page (the canvas, touch and mouse,
// keys, sound) is the SDL host's; this adds what a page has and a window has not:
// the browser's back button, the page being hidden or closed, and saves kept in the
// browser's IndexedDB (the page script, browser.js, mounts and writes them through).
//
// Typical use in main(), whose locals must not be needed after it returns:
//     auto* host = new plat::web::BrowserHost(options, *new AppDelegate);
//     host->restoreSaves("/data", [host] { host->start(); });
//     return 0;   // the page keeps the program alive
class BrowserHost {
public:
    BrowserHost(sdl::DesktopOptions options, Application& app);
    ~BrowserHost();
    BrowserHost(const BrowserHost&) = delete;
    BrowserHost& operator=(const BrowserHost&) = delete;

    // The one host of the page, or nullptr.
    static BrowserHost* current();

    // Mounts the browser's saved files at `folder` and reads them back; `ready` runs once
    // they are in place (at once with an empty folder where the browser keeps nothing).
    // Every write under `folder` from then on is pushed back to the browser at the end
    // of the frame that made it.
    void restoreSaves(const std::string& folder, std::function<void()> ready);

    // Launches the app and hands the loop to the browser's animation frames. False when
    // the game cannot start (the page is told).
    bool start();

    // The page was hidden (another tab, the phone locked, the page closing) or shown again:
    // the game goes to the background and saves, as a minimised window does.
    void setHidden(bool hidden);
    // The browser's back button, as the back key.
    void pressBack();

    sdl::SdlHost& sdl() { return mHost; }
    // Between start() and the game's end.
    bool isRunning() const { return mRunning; }
    // Called once per step after the director's, as the SDL host's frame hook.
    void setFrameHook(std::function<void(unsigned long long frame)> hook);
    // Called with the new frame size after each resize, as the SDL host's resize hook.
    void setResizeHook(std::function<void(const Size& frame)> hook);

    // For the page's exports.
    void savesRestored();

private:
    static void onAnimationFrame(void* self);
    void frame();
    void finish();

    sdl::SdlHost mHost;
    Application& mApp;
    std::function<void()> mSavesReady;
    double mLastFrameMs = 0;
    bool mRunning = false;
};

} // namespace plat::web
