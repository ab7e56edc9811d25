#pragma once

#include "platform/backend/headless/HeadlessHarness.h"

#include <string>
#include <vector>

namespace plat {
class Scene;
}

// The game headless on a resource folder of its own: a fresh harness and every game
// global as a fresh launch finds it (resetGameGlobals); fake images and sounds written under the
// writable folder, which becomes the resource root with its images on the search path;
// level files written by the test. One per test; it cleans up after the level when it goes.
class HeadlessGame {
public:
    struct Image {
        std::string name;
        int width; // design points; the files hold twice as many pixels
        int height;
    };

    // `folder` is a name under the writable path; `sounds` are names without ".mp3".
    HeadlessGame(
        const std::string& folder, const std::vector<Image>& images, const std::vector<std::string>& sounds);
    // The game on the built resources (the tests' resource root) instead, with a writable
    // folder of its own, `dataFolder`-N under the present one: a fresh preference store
    // and records for every game.
    explicit HeadlessGame(const std::string& dataFolder);
    // The scenes first, then the globals that outlive them.
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    plat::HeadlessHarness& harness() { return mHarness; }
    const std::string& resourceDir() const { return mResourceDir; }

    // Into the texture cache now, as the loading screen would.
    void cacheImages(const std::vector<Image>& images) const;
    void writeLevel(int level, const std::string& json) const;
    void runWithScene(plat::Scene* scene) const;

    // The sound files started so far, oldest first, as "sounds/<name>.mp3".
    std::vector<std::string> effectsPlayed();

private:
    plat::HeadlessHarness mHarness;
    std::string mResourceDir;
};
