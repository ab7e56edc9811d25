#pragma once

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"

#include <memory>
#include <string>
#include <vector>

class GameScene;

namespace review {

// The game drawn headless onto a 480 × 854 offscreen canvas, for glimreview's
// subcommands that photograph it: SDL's software renderer with its image decoder and
// fonts, the game's resource folder with its images on the search path, the game's texts
// in one language, and frames stepped by hand. A stage is the only one alive; it frees the scenes and
// their textures before the canvas that holds their pixels, whichever way the tool ends.
class OffscreenStage {
public:
    static constexpr int kDesignWidth = 480;
    static constexpr int kDesignHeight = 854;

    // Says on stderr when the canvas cannot be opened; see isOpen(). A `scale` of 2 draws
    // on a canvas twice the design size, as a 2x window does, with the pictures at that
    // density.
    OffscreenStage(const std::string& resourceRoot, plat::LanguageType language, int scale = 1);
    // The same in the language a subcommand was given: "zh" is Chinese, anything else English.
    OffscreenStage(const std::string& resourceRoot, const std::string& languageCode);
    ~OffscreenStage();
    OffscreenStage(const OffscreenStage&) = delete;
    OffscreenStage& operator=(const OffscreenStage&) = delete;

    bool isOpen() const { return mCanvas->isValid(); }
    plat::HeadlessHarness& harness() { return mHarness; }
    plat::sdl::SdlRenderer& canvas() { return *mCanvas; }

    void runFrames(int count) { mHarness.runFrames(count); }
    void runFrame() { mHarness.runFrame(); }

    // Decoded now, as the game's loading screen would have them before play.
    void cacheImages(const std::vector<std::string>& names);
    // Everything the loading screen leaves in the cache for the whole run.
    void cacheLoadingScreenImages();

    // The level's game scene in place of the running one; nullptr when it cannot be built.
    GameScene* playLevel(int level);

    // The last frame as a PNG, one design point to `scale` pixels (0: the canvas's own
    // size); false, with a log line, when it cannot be written.
    bool save(const std::string& path, float scale = 0) const;
    // The same, naming the picture on stdout once it is written.
    bool shoot(const std::string& path) const;

private:
    // SDL's lifetime, which must span the canvas's.
    struct SdlSession {
        SdlSession();
        ~SdlSession();
        SdlSession(const SdlSession&) = delete;
        SdlSession& operator=(const SdlSession&) = delete;
    };

    // Declared in the order they must be built; freed in reverse, so the harness (the
    // director, its scenes and the texture cache) goes while the canvas is still there.
    SdlSession mSdl;
    std::unique_ptr<plat::sdl::SdlRenderer> mCanvas;
    plat::HeadlessHarness mHarness;
};

} // namespace review
