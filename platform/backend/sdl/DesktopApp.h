#pragma once

#include "platform/backend/sdl/SdlHost.h"

namespace plat::sdl {

// The game on the Linux desktop: the SDL host in a window (or on an offscreen canvas)
// driven by its own loop, the fixed 1/60 s steps paced by the system's clock (headless,
// one step a frame with no clock), and the signals that end a run as closing the window
// does. Typical use:
//     plat::sdl::DesktopApp host(options);
//     host.setResizeHook([](plat::Size frame) { /* the game's design fit */ });
//     AppDelegate app;
//     return host.run(app);
class DesktopApp : public SdlHost {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp() override;

    bool init() override;

    // Launches `app` (applicationDidFinishLaunching), then runs frames until the
    // director ends, the frame limit is reached, or the window is closed (or SIGINT,
    // SIGTERM, SIGHUP or SIGQUIT arrives): then the app goes to the background, so it
    // saves, and the platform is taken down. The window and renderer close with the host, so the host
    // must outlive the app (declare it first). Returns the process exit code.
    int run(Application& app);

protected:
    void pumpEvents(Application& app) override;
    void platformStopped() override;
};

} // namespace plat::sdl
