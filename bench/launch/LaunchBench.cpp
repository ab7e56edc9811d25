// How long a player waits from starting the game to seeing the menu, and what loading
// the loading screen's images in the background buys over loading them one by one.
//
// The launch is timed from the outside: the benchmark starts a copy of itself that runs
// the game (real GameApp, loading screen, records copy, sounds, SDL image decoding on
// worker threads) with nothing to wait for between frames, and that writes one line as
// soon as the frame holding the menu has been drawn. The time from the spawn to that
// line is process start to the menu's first frame; the child's shutdown is not in it.
// The windowed case needs a display: `xvfb-run -a bench_launch`.
#include "AppServices.h"
#include "app/GameApp.h"
#include "common/GameRes.h"
#include "app/LoadingLayer.h"
#include "app/Menu.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/DesktopApp.h"
#include "platform/backend/sdl/DisplayProbe.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <typeinfo>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--launch-child";
using Clock = std::chrono::steady_clock;

std::string resources()
{
    const char* env = std::getenv("GLIMMORA_RESOURCES");
    return env && *env ? env : GLIMMORA_BENCH_RESOURCES;
}

// A data folder of its own for each launch, so every one is a first launch.
std::string freshDataDir()
{
    static int run = 0;
    std::string dir = (std::filesystem::temp_directory_path()
        / ("glimmora-launch-" + std::to_string(getpid()) + "-" + std::to_string(++run)))
                          .string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool menuIsUp()
{
    plat::Scene* scene = plat::Director::getInstance()->getRunningScene();
    return scene && !scene->getChildren().empty() && typeid(*scene->getChildren().front()) == typeid(Menu);
}

// The child: the game as the desktop runs it, up to the menu's first frame.
int runChild(bool headless, const std::string& dataDir)
{
    plat::setLogToStderr(false);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(resources());
    files->setWritablePath(dataDir + "/files/");

    plat::sdl::DesktopOptions options;
    options.headless = headless;
    options.frames = 6000;
    plat::sdl::DesktopApp desktop(options);
    if (!desktop.init()) {
        std::fprintf(stderr, "the game's window did not open\n");
        return 1;
    }
    plat::Director::getInstance()->setDeviceLanguage(plat::LanguageType::English);
    AppServices::registerDesktopServices(*plat::JavaCallRegistry::getInstance());
    desktop.setResizeHook([](const plat::Size&) { GameApp::applyDesignFit(plat::Director::getInstance()); });
    bool told = false;
    desktop.setFrameHook([&](unsigned long long frame) {
        if (!told && menuIsUp()) {
            told = true;
            std::printf("menu %llu\n", frame);
            std::fflush(stdout);
            desktop.requestQuit();
        }
    });
    GameApp app;
    int status = desktop.run(app);
    return told ? status : 1;
}

// Starts a copy of this program as the child, times it to its "menu" line. Seconds, or
// a negative value (with `error`) when the child failed.
double timeLaunch(bool headless, std::string& error, unsigned long long& frames)
{
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string dataDir = freshDataDir();
    std::vector<std::string> args { self, kChildFlag, headless ? "headless" : "window", dataDir };
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    // Sound drivers that find no card say so at length.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const Clock::time_point start = Clock::now();
    int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = std::string("cannot start the child: ") + std::strerror(spawned);
        return -1;
    }
    char line[64] = {};
    std::size_t used = 0;
    while (used + 1 < sizeof line) {
        ssize_t n = read(pipeEnds[0], line + used, sizeof line - 1 - used);
        if (n <= 0) {
            break;
        }
        used += static_cast<std::size_t>(n);
        if (std::memchr(line, '\n', used)) {
            break;
        }
    }
    const Clock::time_point menu = Clock::now();
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(dataDir);
    if (std::sscanf(line, "menu %llu", &frames) != 1) {
        error = headless ? "the child never showed the menu"
                         : "the child never showed the menu (no display? try xvfb-run -a)";
        return -1;
    }
    return std::chrono::duration<double>(menu - start).count();
}

void launchToMenu(benchmark::State& state, bool headless)
{
    if (!headless && !plat::sdl::hasDisplay()) {
        state.SkipWithError("no display: run it under xvfb-run -a");
        return;
    }
    unsigned long long frames = 0;
    for (auto _ : state) {
        std::string error;
        double seconds = timeLaunch(headless, error, frames);
        if (seconds < 0) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["frames_to_menu"] = static_cast<double>(frames);
}

void BM_ProcessStartToMenuHeadless(benchmark::State& state)
{
    launchToMenu(state, true);
}
BENCHMARK(BM_ProcessStartToMenuHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProcessStartToMenuWindow(benchmark::State& state)
{
    launchToMenu(state, false);
}
BENCHMARK(BM_ProcessStartToMenuWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The game's own executable, headless to the frame that shows the menu (it waits for
// the images at the end of each frame, so that is frame 2) and out again, shutdown
// included: what a scripted run costs before it can do anything.
void BM_GlimmoraHeadlessToMenuAndExit(benchmark::State& state)
{
    for (auto _ : state) {
        std::string dataDir = freshDataDir();
        std::string command = std::string("'") + GLIMMORA_EXE + "' --headless --mute --frames 2 --data-dir '"
            + dataDir + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("glimmora failed");
            return;
        }
        std::filesystem::remove_all(dataDir);
    }
}
BENCHMARK(BM_GlimmoraHeadlessToMenuAndExit)->Unit(benchmark::kMillisecond)->Iterations(10);

// The loading screen's 105 images from the built resources, deciphered and decoded by
// SDL, in the order the loading screen asks for them.
class LoadingImages {
public:
    LoadingImages()
    {
        plat::setLogToStderr(false);
        plat::FileUtils* files = plat::FileUtils::getInstance();
        files->setResourceRoot(resources());
        files->addSearchPath("images");
        GameRes::InitGameRes(plat::LanguageType::English);
        mNames = LoadingLayer::imageNames();
        mCanvas.reset(plat::sdl::SdlRenderer::createOffscreen(480, 854));
        plat::Director::getInstance()->setRenderer(mCanvas.get());
        plat::TextureCache::getInstance()->setImageDecoder(
            std::make_shared<plat::sdl::SdlImageDecoder>(mCanvas->preferredPixelFormat()));
    }
    ~LoadingImages()
    {
        plat::HeadlessHarness::reset();
        mCanvas.reset();
    }
    // Each on the main thread, one after another; the number loaded.
    int serial()
    {
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        int loaded = 0;
        for (const std::string& name : mNames) {
            loaded += cache->addImage(name) ? 1 : 0;
        }
        cache->removeAllTextures();
        return loaded;
    }
    // As the loading screen asks: workers decode, the main thread takes the completions
    // between its frames.
    int async()
    {
        plat::TextureCache* cache = plat::TextureCache::getInstance();
        int done = 0;
        int loaded = 0;
        for (const std::string& name : mNames) {
            cache->addImageAsync(name, [&](plat::Texture2D* texture) {
                ++done;
                loaded += texture ? 1 : 0;
            });
        }
        while (done < static_cast<int>(mNames.size())) {
            cache->processCompletions();
            std::this_thread::yield();
        }
        cache->removeAllTextures();
        return loaded;
    }
    std::size_t count() const { return mNames.size(); }

private:
    std::unique_ptr<plat::sdl::SdlRenderer> mCanvas;
    std::vector<std::string> mNames;
};

void loadImages(benchmark::State& state, bool async)
{
    LoadingImages images;
    int loaded = 0;
    for (auto _ : state) {
        loaded = async ? images.async() : images.serial();
    }
    if (loaded != static_cast<int>(images.count())) {
        state.SkipWithError("some of the loading screen's images did not load");
    }
    state.counters["images"] = loaded;
}

// The background the loading screen and then the menu each load at once, on the main
// thread, before their first frame: the launch pays for it twice.
void BM_MenuBackgroundAtOnce(benchmark::State& state)
{
    LoadingImages images;
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (auto _ : state) {
        if (!cache->addImage("images/menu_bg.jpg")) {
            state.SkipWithError("images/menu_bg.jpg did not load");
            return;
        }
        cache->removeAllTextures();
    }
}
BENCHMARK(BM_MenuBackgroundAtOnce)->Unit(benchmark::kMillisecond);

void BM_LoadingImagesSerial(benchmark::State& state)
{
    loadImages(state, false);
}
BENCHMARK(BM_LoadingImagesSerial)->Unit(benchmark::kMillisecond);

void BM_LoadingImagesAsync(benchmark::State& state)
{
    loadImages(state, true);
}
BENCHMARK(BM_LoadingImagesAsync)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], kChildFlag) == 0) {
        return runChild(std::strcmp(argv[2], "headless") == 0, argv[3]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
