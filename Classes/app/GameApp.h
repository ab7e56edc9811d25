#pragma once

#include "platform/core/Application.h"
#include "platform/core/Director.h"

#include <functional>

namespace plat {
class Scene;
}

// What the platform calls at launch and when the app goes to the background and comes
// back. It holds no game state of its own.
class GameApp : public plat::Application {
public:
    using SceneFactory = std::function<plat::Scene*()>;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The design canvas and its fit for a window: a uniform fit with bars when the
    // window is wider than 0.68 (its ratio taken in single precision), a stretch otherwise.
    // Also applied again when the desktop window is resized.
    static void applyDesignFit(plat::Director* director);

    // The scene the loading screen leads to: the main menu, unless the host asks for
    // another (a level started from the command line). The factory may return nullptr
    // to fall back to the menu.
    void setSceneAfterLoading(SceneFactory factory) { mAfterLoading = std::move(factory); }

private:
    SceneFactory mAfterLoading;
};
