// The game's entry point in a web page. The page's address may carry the desktop's
// options as a query (index.html?level=3&lang=zh&seed=7&mute); saves live in the
// browser's storage under /data, the resources are the preloaded data under /res.
#include "AppServices.h"
#include "GameDump.h"
#include "Options.h"
#include "PageLevelExchange.h"
#include "app/GameApp.h"
#include "app/Screens.h"
#include "common/DesignCanvas.h"
#include "progress/DDConfig.h"

#include "platform/backend/web/BrowserHost.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr const char* kResources = "/res";
constexpr const char* kSaves = "/data";

} // namespace

int main(int argc, char** argv)
{
    LaunchOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        // A bad address is not worth a dead page: the game starts as it would without it.
        std::fprintf(stderr, "glimmora: %s; the options in the address are ignored\n", error.c_str());
        options = LaunchOptions();
    }
    srand48(options.seed ? *options.seed : static_cast<long>(std::time(nullptr)));
    // The page has no environment of its own: ?log=debug in the address asks for more.
    std::string logWarning;
    plat::setLogLevel(logLevelFor(options, nullptr, logWarning));

    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(kResources);
    files->setWritablePath(std::string(kSaves) + "/files/");

    plat::sdl::DesktopOptions hostOptions;
    // The page's style sizes the canvas; the browser paces the frames.
    hostOptions.design = kDesignSize;
    hostOptions.windowSize = kDesignSize;
    hostOptions.vsync = false;

    // The player's levels come and go through the page's file picker and downloads.
    LevelExchange::setCurrent(new PageLevelExchange);
    auto* app = new GameApp;
    if (options.level > 0) {
        int level = options.level;
        app->setSceneAfterLoading([level]() -> plat::Scene* {
            DDConfig::shareConfig()->playBgMusic();
            return Screens::router().game(level);
        });
    }
    auto* host = new plat::web::BrowserHost(hostOptions, *app);
    host->setResizeHook([](const plat::Size&) { GameApp::applyDesignFit(plat::Director::getInstance()); });
    std::string language = options.language.empty() ? languageFromEnvironment() : options.language;
    bool mute = options.mute;
    host->restoreSaves(kSaves, [host, language, mute] {
        AppServices::registerDesktopServices(*plat::JavaCallRegistry::getInstance());
        if (host->sdl().init()) {
            plat::Director::getInstance()->setDeviceLanguage(
                language == "zh" ? plat::LanguageType::Chinese : plat::LanguageType::English);
            if (mute) {
                plat::AudioEngine::getInstance()->setBackend(std::make_shared<plat::SilentAudioBackend>());
            }
        }
        host->start(); // tells the page when the game cannot start
    });
    // The page keeps the program alive; the host and the app live on the heap.
    return 0;
}

// The game's dump (see the README) for the page and its tests, as JSON text, or "null"
// while the game is not running (its saves may not be in place yet). Valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glimmora_dump()
{
    static std::string text;
    plat::web::BrowserHost* host = plat::web::BrowserHost::current();
    if (!host || !host->isRunning()) {
        return "null";
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    text = Json::writeString(builder, dumpGame());
    return text.c_str();
}
