// The game's entry point on the Linux desktop.
#include "AppServices.h"
#include "AutoplayReport.h"
#include "CampaignPlay.h"
#include "CampaignReport.h"
#include "ChildRater.h"
#include "ReportBatch.h"
#include "ReplayRecorder.h"
#include "autoplay/AutoPlayer.h"
#include "ShopPolicy.h"
#include "GameDump.h"
#include "HostPaths.h"
#include "level/CustomLevel.h"
#include "playfield/AimGuide.h"
#include "InputScript.h"
#include "DataFolderLock.h"
#include "KillSwitch.h"
#include "Options.h"
#include "WindowMemory.h"
#include "app/GameApp.h"
#include "app/Screens.h"
#include "play/GameScene.h"
#include "common/DesignCanvas.h"
#include "progress/DDConfig.h"

#include "platform/backend/sdl/DesktopApp.h"
#include "platform/backend/sdl/DisplayProbe.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/core/Ref.h"
#include "platform/core/TextureCache.h"
#include "platform/core/Version.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <climits>
#include <ctime>
#include <fstream>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

// AddressSanitizer's count of the bytes the program holds; absent without it.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

#ifndef GLIMMORA_INSTALL_RES_DIR
#define GLIMMORA_INSTALL_RES_DIR "/usr/local/share/glimmora/Resources"
#endif
#ifndef GLIMMORA_INSTALL_RES_FROM_BIN
#define GLIMMORA_INSTALL_RES_FROM_BIN "../share/glimmora/Resources"
#endif

namespace {

// The desktop's resource rule. GLIMMORA_RESOURCES wins; then the folder beside the
// executable (the build tree);
// then the share folder beside the executable's bin folder, so that an install moved
// elsewhere, or staged under DESTDIR, still finds its own; last the install prefix.
std::string findResources()
{
    if (const char* env = std::getenv("GLIMMORA_RESOURCES"); env && *env) {
        return env;
    }
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const std::filesystem::path& folder :
            { self.parent_path() / "Resources", self.parent_path() / GLIMMORA_INSTALL_RES_FROM_BIN }) {
            if (std::filesystem::is_directory(folder, error)) {
                return folder.lexically_normal().string();
            }
        }
    }
    return GLIMMORA_INSTALL_RES_DIR;
}

// The desktop icon drawn for the icon theme: beside the resources in the build tree,
// in the theme's folder of the same share folder when installed.
std::string findWindowIcon(const std::filesystem::path& resources)
{
    const std::filesystem::path icon = std::filesystem::path("hicolor/64x64/apps") / (GLIMMORA_APP_ID ".png");
    std::error_code error;
    for (const std::filesystem::path& folder : { resources / "../icons", resources / "../../icons" }) {
        if (std::filesystem::is_regular_file(folder / icon, error)) {
            return (folder / icon).lexically_normal().string();
        }
    }
    return "";
}

// An autoplayed run that never ends is cut off after half an hour of play.
constexpr long kAutoplayFrameCap = 60L * 60 * 30;

// The process's resident memory in kB, from /proc; 0 where there is none.
long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// The bytes the program holds on its heap right now, in kB: what resident memory would
// show without the allocator's own caches, free lists and (under AddressSanitizer) the
// quarantine of freed blocks.
long liveHeapKilobytes()
{
    if (__sanitizer_get_current_allocated_bytes) {
        return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
    }
    struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// Levels the autoplayer plays one after another in one run (--autoplay-levels): each
// twice, the second through Replay, then the next, and from the last back to the first.
// As each play starts, the live objects, the resident memory and the live heap go to
// stderr, so that a long run shows whether anything stays behind from the plays before.
struct LevelChain {
    int from = 0;
    int to = 0;
    int level = 0;
    int play = 1; // 1 or 2: which play of the level is running
    long plays = 0;
    long measureAt = -1;
    bool started = false;
};

// Frames after a level's screen comes up before its objects are counted: its images
// are in and its chains have not begun to roll.
constexpr long kChainMeasureDelay = 30;

std::string selfExecutable()
{
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("glimmora") : self.string();
}

plat::sdl::ScriptedInput fromPlayer(const PlayerInput& input, int frame)
{
    using Kind = plat::sdl::ScriptedInput::Kind;
    plat::sdl::ScriptedInput out;
    out.frame = frame;
    out.design = input.at;
    out.exact = true;
    switch (input.kind) {
    case PlayerInput::Kind::TouchBegin:
        out.kind = Kind::Press;
        break;
    case PlayerInput::Kind::TouchMove:
        out.kind = Kind::Drag;
        break;
    case PlayerInput::Kind::TouchEnd:
        out.kind = Kind::Release;
        break;
    case PlayerInput::Kind::Back:
        out.kind = Kind::Back;
        break;
    case PlayerInput::Kind::Close:
        out.kind = Kind::Close;
        break;
    }
    return out;
}

plat::sdl::ScriptedInput toScripted(const ScriptEvent& event)
{
    using Kind = plat::sdl::ScriptedInput::Kind;
    plat::sdl::ScriptedInput input;
    // Frame 1 is the first frame the game runs.
    input.frame = static_cast<int>(std::max(1L, event.frame));
    input.design = event.location;
    switch (event.kind) {
    case ScriptEvent::Kind::TouchBegin:
        input.kind = Kind::Press;
        break;
    case ScriptEvent::Kind::TouchMove:
        input.kind = Kind::Drag;
        break;
    case ScriptEvent::Kind::TouchEnd:
        input.kind = Kind::Release;
        break;
    case ScriptEvent::Kind::Back:
        input.kind = Kind::Back;
        break;
    case ScriptEvent::Kind::Close:
        input.kind = Kind::Close;
        break;
    case ScriptEvent::Kind::PointerMove:
        input.kind = Kind::Hover;
        break;
    case ScriptEvent::Kind::RightClick:
        input.kind = Kind::RightClick;
        break;
    case ScriptEvent::Kind::Wheel:
        input.kind = Kind::Wheel;
        input.notches = event.notches;
        break;
    case ScriptEvent::Kind::Key:
        input.kind = Kind::Key;
        input.key = event.key == "p" ? plat::Key::P : plat::Key::Space;
        break;
    }
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    // A closed pipe on standard error (`glimmora ... | head`) is no reason to end
    // without saving, and a file-size limit makes a write fail, as a full disk does,
    // instead of killing the game in the middle of a save.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    LaunchOptions options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("glimmora %s\n", plat::versionString());
        return 0;
    }
    std::string logWarning;
    plat::setLogLevel(logLevelFor(options, std::getenv("GLIMMORA_LOG_LEVEL"), logWarning));
    if (!logWarning.empty()) {
        std::fprintf(stderr, "%s\n", logWarning.c_str());
    }
    // The folders and the key are this machine's, by the desktop's rules; the platform
    // takes them as they are handed in.
    std::string filesFolder = HostPaths::filesFolder(options.dataDir);
    plat::FileUtils::setHostFolders(filesFolder, findResources());
    plat::setCipherKey(HostPaths::cipherKey());
    // A level file is checked as ours are before any window opens, and before a report
    // plays it in processes of its own.
    if (!options.levelFile.empty()) {
        std::unique_ptr<CustomLevel> custom = CustomLevel::load(options.levelFile, error);
        if (!custom) {
            std::fprintf(stderr, "glimmora: the level file cannot be played: %s\n", error.c_str());
            return 2;
        }
        CustomLevel::setCurrent(std::move(custom));
    }
    // A report of many runs plays them in processes of their own; one run, or the runs
    // of one process, are played here.
    std::unique_ptr<ReportBatch> batch;
    if (!options.report.empty()) {
        std::vector<AutoplayReport::Run> runs = AutoplayReport::plan(options);
        if (runs.size() > 1 && !options.oneProcess) {
            int status = AutoplayReport::runAll(selfExecutable(), options, runs, error);
            if (status != 0) {
                std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            }
            return status;
        }
        options.level = runs.front().level;
        options.seed = runs.front().seed;
        options.skills = { runs.front().skill };
        if (runs.size() > 1) {
            batch = std::make_unique<ReportBatch>(runs, options.props);
        }
    }
    // So does a set of campaigns; one campaign is played here, level after level.
    std::unique_ptr<CampaignPlay> campaign;
    if (!options.campaign.empty()) {
        std::vector<CampaignReport::Campaign> campaigns = CampaignReport::plan(options);
        if (campaigns.size() > 1) {
            int status = CampaignReport::runAll(selfExecutable(), options, campaigns, error);
            if (status != 0) {
                std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            }
            return status;
        }
        options.seed = campaigns.front().seed;
        options.skills = { campaigns.front().skill };
        options.level = CampaignReport::firstLevel(options);
        campaign = std::make_unique<CampaignPlay>(options.skills.front(), campaigns.front().seed, options.level,
            CampaignReport::lastLevel(options), options.attempts);
    }
    std::vector<ScriptEvent> script;
    if (!options.replay.empty()) {
        ReplayRecorder::Header recorded;
        if (!ReplayRecorder::readHeader(options.replay, recorded, error)
            || !loadInputScript(options.replay, script, error)) {
            std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            return 2;
        }
        if (recorded.version != plat::versionString()) {
            std::fprintf(stderr, "glimmora: %s was recorded by version %s; this is %s, so it may play differently\n",
                options.replay.c_str(), recorded.version.c_str(), plat::versionString());
        }
        options.seed = recorded.seed;
        options.level = recorded.level;
    }
    if (!options.script.empty() && !loadInputScript(options.script, script, error)) {
        std::fprintf(stderr, "glimmora: %s\n", error.c_str());
        return 2;
    }
    // The files asked for are looked at before the run, not found unwritable after it.
    for (const std::string* output : { &options.dump, &options.screenshot, &options.record, &options.stats,
             &options.report }) {
        if (!output->empty() && !plat::OutputFile::checkTarget(*output, error)) {
            std::fprintf(stderr, "glimmora: cannot write %s: %s\n", output->c_str(), error.c_str());
            return 1;
        }
    }
    if (!options.headless && !plat::sdl::hasDisplay()) {
        std::fprintf(stderr,
            "glimmora: no display found. Run it headless with `glimmora --headless --frames N "
            "--screenshot FILE`, or in a virtual display with `xvfb-run -a glimmora`.\n");
        return 1;
    }

    // One seed for the whole run, so a seeded run replays exactly.
    const long seed = options.seed ? *options.seed : (static_cast<long>(std::time(nullptr)) ^ getpid()) & 0x7fffffffL;
    srand48(seed);

    if (filesFolder.empty()) {
        std::fprintf(stderr,
            "glimmora: no home folder is known (HOME is not set and the account has none); nothing will be "
            "saved. Give the game a folder with --data-dir DIR.\n");
    }
    for (const std::string& folder : { filesFolder, filesFolder + "../databases/" }) {
        std::string why;
        if (!filesFolder.empty() && !HostPaths::canWriteIn(folder, why)) {
            std::fprintf(stderr, "glimmora: the data folder %s cannot be used (%s); nothing will be saved\n",
                folder.c_str(), why.c_str());
            break;
        }
    }
    DataFolderLock folderLock;
    if (!filesFolder.empty()) {
        if (folderLock.take(filesFolder, error) == DataFolderLock::Result::Busy) {
            std::fprintf(stderr, "glimmora: %s; close it first, or give this one a folder of its own with --data-dir DIR\n",
                error.c_str());
            return 1;
        }
        // Nothing else writes here now: what a killed run left half made goes.
        plat::FileUtils::removeStaleTemporaries(filesFolder);
        plat::FileUtils::removeStaleTemporaries(filesFolder + "../databases/");
    }
    plat::FileUtils* files = plat::FileUtils::getInstance();

    // The kill tests stop the game right after its Nth write step.
    if (const char* steps = std::getenv("GLIMMORA_KILL_AFTER_WRITES")) {
        KillSwitch::install(std::atol(steps));
    }
    // The fault tests: a disk that answers every write to the level records with an error.
    if (const char* fail = std::getenv("GLIMMORA_FAIL_RECORD_WRITES"); fail && std::string(fail) == "1") {
        KillSwitch::failRecordWrites();
    }

    plat::sdl::DesktopOptions host;
    host.design = kDesignSize;
    host.headless = options.headless;
    host.frames = options.frames > 0 ? static_cast<int>(options.frames) : 0;
    const bool replaying = !options.replay.empty();
    if (host.frames == 0 && options.headless && (options.autoplay || replaying)) {
        // The autoplayer closes the game at the result screen, a replay with its last line.
        host.frames = static_cast<int>(kAutoplayFrameCap);
        if (options.chainFrom > 0 || campaign || batch) {
            // A chain of levels plays until it is closed.
            host.frames = INT_MAX;
        }
    }
    host.screenshotPath = options.screenshot;
    host.fullscreen = options.fullscreen;
    host.iconPath = findWindowIcon(files->getResourceRoot());
    // The window opens where the player left it, as large, and fullscreen if it was.
    const std::string windowFile = filesFolder.empty() ? "" : files->getWritablePath() + "window.json";
    if (plat::sdl::WindowPlace kept; !options.headless && loadWindowPlace(windowFile, kept)) {
        host.windowSize = kept.size;
        host.windowPosition = kept.position;
        host.hasWindowPosition = true;
        host.fullscreen = host.fullscreen || kept.fullscreen;
    }
    // The autoplayer and a replay have the game to themselves.
    host.ignorePlayer = options.autoplay || replaying;
    // An asked-for scale wins over the kept size.
    if (options.scale > 0) {
        host.windowSize = kDesignSize * static_cast<float>(options.scale);
    }
    host.statsPath = options.stats;
    // The figures of a headless run are those of drawing every frame, as a window does.
    host.drawEveryFrame = host.drawEveryFrame || !options.stats.empty();
    for (const ScriptEvent& event : script) {
        host.script.push_back(toScripted(event));
        host.script.back().exact = replaying;
    }

    // "Rate" plays a level in child processes of this game. Made before the window, so
    // that it outlives every screen that may still ask it.
    ChildRater rater(selfExecutable());
    LevelRater::setHost(&rater);
    plat::sdl::DesktopApp desktop(host);
    if (!desktop.init()) {
        std::fprintf(stderr, "glimmora: the window could not be opened (see the log above)\n");
        return 1;
    }
    plat::Director* director = plat::Director::getInstance();
    std::string language = options.language.empty() ? languageFromEnvironment() : options.language;
    director->setDeviceLanguage(language == "zh" ? plat::LanguageType::Chinese : plat::LanguageType::English);
    // With a mouse there is no finger to hide the way: the dotted aim line is on.
    AimGuide::setEnabled(options.aimGuide);
    if (options.mute) {
        plat::AudioEngine::getInstance()->setBackend(std::make_shared<plat::SilentAudioBackend>());
    }
    AppServices::registerDesktopServices(*plat::JavaCallRegistry::getInstance());
    desktop.setResizeHook([director](const plat::Size&) { GameApp::applyDesignFit(director); });

    // A headless run waits for the images it asked for at the end of each frame, so
    // their completions arrive in the same frame on every run and a seeded run repeats
    // exactly. The dump is taken after every frame, so that the last one survives the
    // platform being taken down when the loop ends.
    // So do the autoplayer and a replay in a window, so that they play as headless.
    Json::Value lastDump;
    bool wantDump = !options.dump.empty();
    bool waitForImages = options.headless || options.autoplay || replaying;
    std::unique_ptr<AutoPlayer> bot;
    if (options.autoplay) {
        bot = std::make_unique<AutoPlayer>(BotSkill::forLevel(options.skills.front()),
            static_cast<unsigned long>(seed), !options.headless);
    }
    ReplayRecorder recorder;
    if (!options.record.empty()) {
        ReplayRecorder::Header header { plat::versionString(), seed, options.level };
        if (!recorder.open(options.record, header, error)) {
            std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            return 1;
        }
        director->setInputObserver([&recorder, &desktop](const plat::Director::DeliveredInput& input) {
            recorder.add(static_cast<long>(desktop.framesRun()) + 1, input);
        });
    }
    long tryStarted = 0;
    long frameOffset = 0;
    long firstLevelFrame = 0;
    long plays = 0;
    LevelChain chain;
    chain.from = options.chainFrom;
    chain.to = options.chainTo;
    chain.level = options.chainFrom;
    desktop.setFrameHook([&](unsigned long long frame) {
        plat::TextureCache* images = plat::TextureCache::getInstance();
        if (waitForImages && images->pendingCount() > 0) {
            images->waitForWorkers();
        }
        const long now = static_cast<long>(frame);
        if (bot && chain.from > 0) {
            if (!chain.started && GameScene::mGameScene && director->getRunningScene() == GameScene::mGameScene) {
                chain.started = true;
                chain.measureAt = now + kChainMeasureDelay;
            }
            if (now == chain.measureAt) {
                std::fprintf(stderr,
                    "glimmora: level %d play %d (%ld) at frame %ld: %ld live objects (%zu images), %ld kB resident, %ld kB "
                    "heap\n",
                    chain.level, chain.play, chain.plays + 1, now, plat::Ref::liveCount(), images->textureCount(),
                    residentKilobytes(), liveHeapKilobytes());
            }
            std::vector<PlayerInput> inputs = bot->afterFrame(now);
            if (bot->closing()) {
                // The result screen is up: instead of closing, the next play, as the
                // result screen's Replay and Next buttons start it.
                ++chain.plays;
                if (chain.play == 1) {
                    chain.play = 2;
                    Screens::router().replayLevel();
                } else {
                    chain.play = 1;
                    chain.level = chain.level >= chain.to ? chain.from : chain.level + 1;
                    Screens::router().show(Screens::router().game(chain.level));
                }
                bot = std::make_unique<AutoPlayer>(BotSkill::forLevel(options.skills.front()),
                    static_cast<unsigned long>(seed + chain.plays), !options.headless);
                chain.measureAt = now + kChainMeasureDelay;
                inputs.clear();
            }
            for (const PlayerInput& input : inputs) {
                desktop.queueInput(fromPlayer(input, static_cast<int>(frame) + 1));
            }
        } else if (bot && (campaign || batch)) {
            std::vector<PlayerInput> inputs = bot->afterFrame(now - frameOffset);
            // A play that never ends is cut off as a single run would be.
            if (bot->closing() || now - tryStarted > kAutoplayFrameCap) {
                DDConfig* config = DDConfig::shareConfig();
                inputs.clear();
                ++plays;
                if (batch) {
                    // The next run as from a fresh data folder.
                    if (batch->runEnded(bot->report())) {
                        // Its frames counted as if the level had come up after loading.
                        frameOffset = now - firstLevelFrame - 1;
                        batch->prepare(*config);
                        Screens::router().show(Screens::router().game(batch->current().level));
                        bot = std::make_unique<AutoPlayer>(BotSkill::forLevel(batch->current().skill),
                            static_cast<unsigned long>(batch->current().seed), false);
                    } else {
                        inputs.push_back({ PlayerInput::Kind::Close, {} });
                    }
                } else if (const CampaignPlay::Next next = campaign->tryEnded(bot->report(), *config);
                           next == CampaignPlay::Next::Done) {
                    inputs.push_back({ PlayerInput::Kind::Close, {} });
                } else {
                    // As the result screen's Replay and Next buttons start it.
                    if (next == CampaignPlay::Next::Replay) {
                        Screens::router().replayLevel();
                    } else {
                        Screens::router().show(Screens::router().game(campaign->level()));
                    }
                    bot = std::make_unique<AutoPlayer>(BotSkill::forLevel(options.skills.front()),
                        static_cast<unsigned long>(seed * 1000 + plays), false);
                }
                tryStarted = now;
            }
            for (const PlayerInput& input : inputs) {
                desktop.queueInput(fromPlayer(input, static_cast<int>(frame) + 1));
            }
        } else if (bot) {
            for (const PlayerInput& input : bot->afterFrame(static_cast<long>(frame))) {
                desktop.queueInput(fromPlayer(input, static_cast<int>(frame) + 1));
            }
        }
        if (wantDump) {
            lastDump = dumpGame();
        }
    });

    GameApp app;
    if (options.level > 0 || options.chainFrom > 0 || CustomLevel::current()) {
        int level = CustomLevel::current() ? CustomLevel::kLevel : options.level > 0 ? options.level : options.chainFrom;
        const int skill = options.skills.front();
        const std::string props = options.autoplay ? options.props : "stock";
        // As if the player had come through the menu, which starts the music.
        app.setSceneAfterLoading([level, skill, props, &campaign, &batch, &firstLevelFrame, &desktop]() -> plat::Scene* {
            firstLevelFrame = static_cast<long>(desktop.framesRun());
            DDConfig* config = DDConfig::shareConfig();
            config->playBgMusic();
            // The autoplayer starts with the stock asked for: a fresh folder's, none, or
            // none and what its skill buys with the coins it has.
            if (batch) {
                batch->prepare(*config);
            } else {
                ShopPolicy::startingProps(*config, props, skill);
            }
            if (campaign) {
                campaign->begin(*config);
            }
            return Screens::router().game(level);
        });
    }
    int status = desktop.run(app);
    if (!options.screenshot.empty() && !desktop.screenshotSaved() && status == 0) {
        std::fprintf(stderr, "glimmora: the screenshot %s was not saved (see the log above)\n", options.screenshot.c_str());
        status = 1;
    }
    if (!options.stats.empty() && !desktop.statsSaved() && status == 0) {
        std::fprintf(stderr, "glimmora: the frame figures %s were not saved (see the log above)\n", options.stats.c_str());
        status = 1;
    }
    if (plat::sdl::WindowPlace place; !windowFile.empty() && desktop.windowPlace(place)) {
        saveWindowPlace(windowFile, place);
    }
    if (!options.record.empty() && !recorder.finish(static_cast<long>(desktop.framesRun()) + 1, error)) {
        std::fprintf(stderr, "glimmora: cannot write the recording %s: %s\n", options.record.c_str(), error.c_str());
        status = status == 0 ? 1 : status;
    }
    if (campaign) {
        Json::Value one(Json::objectValue);
        one["campaigns"].append(campaign->result());
        if (!AutoplayReport::write(options.campaign, one, error)) {
            std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            return status == 0 ? 1 : status;
        }
    }
    if (batch) {
        if (!AutoplayReport::write(options.report, AutoplayReport::compose(batch->results(), options, 0), error)) {
            std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            return status == 0 ? 1 : status;
        }
    } else if (bot && !options.report.empty()) {
        Json::Value run = bot->report();
        run["seed"] = static_cast<Json::Int64>(seed);
        std::vector<Json::Value> runs { run };
        if (!AutoplayReport::write(options.report, AutoplayReport::compose(runs, options, 0), error)) {
            std::fprintf(stderr, "glimmora: %s\n", error.c_str());
            return status == 0 ? 1 : status;
        }
    }

    if (!options.dump.empty()) {
        if (lastDump.isNull()) {
            lastDump = Json::Value(Json::objectValue);
        }
        if (!writeGameDump(options.dump, lastDump, error)) {
            std::fprintf(stderr, "glimmora: cannot write the dump %s: %s\n", options.dump.c_str(), error.c_str());
            return status == 0 ? 1 : status;
        }
    }
    return status;
}
