#include "platform/backend/sdl/DesktopApp.h"

#include "platform/backend/sdl/FixedStep.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"

#include <atomic>
#include <csignal>

namespace plat::sdl {

namespace {

// Written by the signal handler and read by pumpEvents(), which makes a quit of it. init() clears
// it, so a signal from an earlier run does not end the next one.
std::atomic<bool> gSignalled { false };

// Raises the flag and nothing more, because very little may be called from inside a signal
// handler; saving happens later, in the normal loop.
void onSignal(int)
{
    gSignalled = true;
}

struct sigaction gOldInt { };
struct sigaction gOldTerm { };
struct sigaction gOldHup { };
struct sigaction gOldQuit { };

void installSignalHandlers()
{
    struct sigaction action { };
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &gOldInt);
    sigaction(SIGTERM, &action, &gOldTerm);
    // Closing the terminal the game was started from.
    sigaction(SIGHUP, &action, &gOldHup);
    // Ctrl+\ in the terminal: a quit that saves, not a core dump that loses the play.
    sigaction(SIGQUIT, &action, &gOldQuit);
}

void restoreSignalHandlers()
{
    sigaction(SIGINT, &gOldInt, nullptr);
    sigaction(SIGTERM, &gOldTerm, nullptr);
    sigaction(SIGHUP, &gOldHup, nullptr);
    sigaction(SIGQUIT, &gOldQuit, nullptr);
}

} // namespace

DesktopApp::DesktopApp(DesktopOptions options)
    : SdlHost(std::move(options))
{
}

// run() and stop() go only as far as stopPlatform(); the renderer, the window and SDL itself are
// let go here.
DesktopApp::~DesktopApp()
{
    // Here, while the signal handlers can still be put back.
    shutdown();
}

bool DesktopApp::init()
{
    if (isInitialised()) {
        return true;
    }
    if (!SdlHost::init()) {
        return false;
    }
    gSignalled = false;
    installSignalHandlers();
    return true;
}

void DesktopApp::pumpEvents(Application& app)
{
    SdlHost::pumpEvents(app);
    if (gSignalled) {
        requestQuit();
    }
}

void DesktopApp::platformStopped()
{
    restoreSignalHandlers();
}

int DesktopApp::run(Application& app)
{
    if (!launch(app)) {
        return 1;
    }
    const DesktopOptions& options = this->options();
    int limit = options.frames;
    if (options.headless && limit <= 0) {
        limit = 1;
    }
    int shotFrame = options.screenshotFrame > 0 ? options.screenshotFrame : limit;
    auto done = [&] {
        return quitRequested() || Director::getInstance()->isEnding()
            || (limit > 0 && static_cast<int>(framesRun()) >= limit);
    };
    // Frames in frame order, whatever order the script was given in.
    sortScript();
    if (options.headless) {
        // No clock: exactly one step per frame. Only a frame that is saved is drawn; the
        // others cost only their logic.
        bool saving = !options.screenshotPath.empty();
        while (!done()) {
            giveScripted(static_cast<int>(framesRun()) + 1);
            pumpEvents(app);
            if (quitRequested()) {
                break;
            }
            int next = static_cast<int>(framesRun()) + 1;
            step(options.drawEveryFrame || (saving && next == shotFrame));
        }
    } else {
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        FixedStep clock(options.maxCatchUpSteps);
        int due = 1; // the first frame draws at once
        while (!done()) {
            unsigned long long drawnBefore = renderer()->framesDrawn();
            for (int i = 0; i < due && !done(); ++i) {
                giveScripted(static_cast<int>(framesRun()) + 1);
                pumpEvents(app);
                if (quitRequested()) {
                    break;
                }
                // Only the last step of a catch-up draws; a screenshot frame always does.
                int next = static_cast<int>(framesRun()) + 1;
                step(i == due - 1 || next == shotFrame || next == limit);
            }
            present(drawnBefore, true);
            pumpEvents(app);
            Uint64 now = SDL_GetPerformanceCounter();
            due = clock.advance(static_cast<double>(now - last) / static_cast<double>(frequency));
            last = now;
            if (due == 0) {
                // Vsync paces the presents; this paces a loop with nothing to show.
                Uint32 wait = static_cast<Uint32>(clock.untilNextStep() * 1000.0);
                if (wait >= 1) {
                    SDL_Delay(wait);
                }
            }
        }
    }
    // Closing, a signal or the frame limit: the game saves as it does when it goes to
    // the background, and then the platform ends.
    rememberWindowPlace();
    finish(app);
    return 0;
}

} // namespace plat::sdl
