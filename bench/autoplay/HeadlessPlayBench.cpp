// How fast a headless run plays: level 100 (three chains) with the shots of the expert
// autoplayer (one about every 0.4 seconds, which keeps the level alive for the whole run),
// stepped as fast as the machine goes, once drawing only what it saves (nothing here) and
// once drawing every frame into the offscreen canvas as a window would. The shots are
// the autoplayer's, recorded once and given again as timed input, so the two runs play
// the same game; a third run has the autoplayer think for itself. The figure is game
// seconds per wall second (frames ÷ 60 ÷ seconds), timed from the first frame of play,
// so loading is not in it.
//
// Each run is a child process (a copy of this program), since the platform's singletons
// are made once per process.
#include "AppServices.h"
#include "app/GameApp.h"
#include "autoplay/AutoPlayer.h"
#include "play/GameScene.h"
#include "playfield/Map.h"
#include "progress/DDConfig.h"

#include "platform/backend/sdl/DesktopApp.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* kChildFlag = "--play-child";
constexpr int kLevel = 100;
constexpr int kPlayFrames = 2400;
using Clock = std::chrono::steady_clock;

std::string resources()
{
    const char* env = std::getenv("GLIMMORA_RESOURCES");
    return env && *env ? env : GLIMMORA_BENCH_RESOURCES;
}

bool playing()
{
    GameScene* scene = GameScene::mGameScene;
    return scene && plat::Director::getInstance()->getRunningScene() == scene && scene->getMap()
        && scene->getMap()->getGameBegin();
}

enum class Mode { Think, Record, Replay };

// The child: level 100 from a fresh data folder, played by the autoplayer (its input
// written to `inputs` when recording) or by the input recorded in `inputs`, until
// kPlayFrames frames of play have run. Prints "played FRAMES SECONDS TOUCHES DECIDED".
int runChild(Mode mode, bool drawEveryFrame, const std::string& dataDir, const std::string& inputs)
{
    plat::setLogToStderr(false);
    srand48(1);
    plat::FileUtils* files = plat::FileUtils::getInstance();
    files->setResourceRoot(resources());
    files->setWritablePath(dataDir + "/files/");

    plat::sdl::DesktopOptions options;
    options.headless = true;
    options.drawEveryFrame = drawEveryFrame;
    options.frames = 100000;
    int recordedShots = 0;
    if (mode == Mode::Replay) {
        std::ifstream in(inputs);
        int frame = 0;
        int kind = 0;
        float x = 0;
        float y = 0;
        while (in >> frame >> kind >> x >> y) {
            plat::sdl::ScriptedInput input;
            input.frame = frame;
            input.kind = static_cast<plat::sdl::ScriptedInput::Kind>(kind);
            input.design = plat::Point(x, y);
            input.exact = true;
            options.script.push_back(input);
            recordedShots += options.script.back().kind == plat::sdl::ScriptedInput::Kind::Release ? 1 : 0;
        }
    }
    std::ofstream out;
    if (mode == Mode::Record) {
        out.open(inputs);
    }
    plat::sdl::DesktopApp desktop(options);
    if (!desktop.init()) {
        return 1;
    }
    plat::AudioEngine::getInstance()->setBackend(std::make_shared<plat::SilentAudioBackend>());
    AppServices::registerDesktopServices(*plat::JavaCallRegistry::getInstance());
    desktop.setResizeHook([](const plat::Size&) { GameApp::applyDesignFit(plat::Director::getInstance()); });

    long began = -1;
    Clock::time_point start;
    AutoPlayer bot(BotSkill::forLevel(5), 1);
    desktop.setFrameHook([&](unsigned long long frame) {
        plat::TextureCache* images = plat::TextureCache::getInstance();
        if (images->pendingCount() > 0) {
            images->waitForWorkers();
        }
        const long now = static_cast<long>(frame);
        using Kind = plat::sdl::ScriptedInput::Kind;
        if (mode != Mode::Replay) {
            for (const PlayerInput& input : bot.afterFrame(now)) {
                const Kind kind = input.kind == PlayerInput::Kind::TouchBegin ? Kind::Press
                    : input.kind == PlayerInput::Kind::TouchMove              ? Kind::Drag
                    : input.kind == PlayerInput::Kind::TouchEnd               ? Kind::Release
                                                                              : Kind::Back;
                if (input.kind == PlayerInput::Kind::Close) {
                    continue;
                }
                plat::sdl::ScriptedInput scripted;
                scripted.frame = static_cast<int>(now) + 1;
                scripted.kind = kind;
                scripted.design = input.at;
                scripted.exact = true;
                desktop.queueInput(scripted);
                recordedShots += kind == Kind::Release ? 1 : 0;
                if (out) {
                    out << now + 1 << " " << static_cast<int>(kind) << " " << input.at.x << " " << input.at.y << "\n";
                }
            }
        }
        if (began < 0) {
            if (playing()) {
                began = now;
                start = Clock::now();
            }
            return;
        }
        const long played = now - began;
        if (played >= kPlayFrames) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            std::printf("played %ld %.6f %d %d\n", played, seconds, recordedShots,
                GameScene::mGameScene->isEnding() ? 1 : 0);
            std::fflush(stdout);
            desktop.requestQuit();
        }
    });
    GameApp app;
    app.setSceneAfterLoading([]() -> plat::Scene* { return GameScene::create(kLevel); });
    return desktop.run(app);
}

std::string inputsFile()
{
    return (std::filesystem::temp_directory_path() / ("glimmora-play-" + std::to_string(getpid()) + ".inputs"))
        .string();
}

bool timePlay(Mode mode, bool drawEveryFrame, long& frames, double& seconds, int& shots, int& ended)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string dataDir = (std::filesystem::temp_directory_path()
        / ("glimmora-play-" + std::to_string(getpid()) + (drawEveryFrame ? "-drawn" : "-headless")))
                                    .string();
    std::filesystem::remove_all(dataDir);
    const char* modeName = mode == Mode::Think ? "think" : mode == Mode::Record ? "record" : "replay";
    const std::string command = "'" + self + "' " + kChildFlag + " " + modeName + " "
        + (drawEveryFrame ? "drawn" : "headless") + " '" + dataDir + "' '" + inputsFile() + "' 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child) {
        return false;
    }
    char line[128] = {};
    bool found = false;
    while (std::fgets(line, sizeof line, child)) {
        found = found || std::sscanf(line, "played %ld %lf %d %d", &frames, &seconds, &shots, &ended) == 4;
    }
    pclose(child);
    std::filesystem::remove_all(dataDir);
    return found && seconds > 0;
}

// The autoplayer's shots on level 100, recorded once for the timed runs.
bool recordShots()
{
    static bool recorded = false;
    if (!recorded) {
        long frames = 0;
        double seconds = 0;
        int shots = 0;
        int ended = 0;
        recorded = timePlay(Mode::Record, false, frames, seconds, shots, ended);
    }
    return recorded;
}

void playBusyLevel(benchmark::State& state, Mode mode, bool drawEveryFrame)
{
    if (mode == Mode::Replay && !recordShots()) {
        state.SkipWithError("the autoplayer's shots could not be recorded (are the resources built?)");
        return;
    }
    long frames = 0;
    double seconds = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    int shots = 0;
    int ended = 0;
    for (auto _ : state) {
        if (!timePlay(mode, drawEveryFrame, frames, seconds, shots, ended)) {
            state.SkipWithError("the level did not play (are the resources built?)");
            return;
        }
        state.SetIterationTime(seconds);
        gameSeconds += static_cast<double>(frames) / 60.0;
        wallSeconds += seconds;
    }
    state.counters["frames"] = static_cast<double>(frames);
    // Shots, swaps and prop buttons: the fingers lifted per second of play.
    state.counters["touches_per_s"] = frames > 0 ? shots * 60.0 / static_cast<double>(frames) : 0;
    // 1 when the level was decided before the end of the run (no longer busy).
    state.counters["decided"] = ended;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

void BM_BusyLevelHeadless(benchmark::State& state)
{
    playBusyLevel(state, Mode::Replay, false);
}
BENCHMARK(BM_BusyLevelHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BusyLevelDrawnEveryFrame(benchmark::State& state)
{
    playBusyLevel(state, Mode::Replay, true);
}
BENCHMARK(BM_BusyLevelDrawnEveryFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BusyLevelHeadlessWithTheAutoplayerThinking(benchmark::State& state)
{
    playBusyLevel(state, Mode::Think, false);
}
BENCHMARK(BM_BusyLevelHeadlessWithTheAutoplayerThinking)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 6 && std::strcmp(argv[1], kChildFlag) == 0) {
        const Mode mode = std::strcmp(argv[2], "think") == 0 ? Mode::Think
            : std::strcmp(argv[2], "record") == 0            ? Mode::Record
                                                             : Mode::Replay;
        return runChild(mode, std::strcmp(argv[3], "drawn") == 0, argv[4], argv[5]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(inputsFile());
    return 0;
}
