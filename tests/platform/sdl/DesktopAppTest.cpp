// The desktop host: its flags, the window fit, and whole runs of a small app, headless
// and (through xvfb-run) in a real X window; and the SDL host under it paced from outside.
#include "platform/backend/sdl/DesktopApp.h"
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/backend/sdl/FixedStep.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using plat::Point;
using plat::Size;
using plat::sdl::DesktopApp;
using plat::sdl::DesktopOptions;
using plat::sdl::ScriptedInput;

// A red stage with a layer that writes down its touches and back keys.
class TouchLog : public plat::Layer {
public:
    // The layer is handed out autoreleased, so it lives on only if the caller adds it to a node,
    // as TestApp does with its scene.
    static TouchLog* create()
    {
        auto* layer = new TouchLog;
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    // Returning true claims the touch, so that its end is reported to this layer as well.
    bool touchBegan(plat::Touch* touch) override
    {
        events.push_back("began " + where(touch));
        return true;
    }
    void touchEnded(plat::Touch* touch) override { events.push_back("ended " + where(touch)); }
    void keyBackClicked() override { events.push_back("back"); }
    // Rounds to whole design points, so the expected strings need no fractions: a height of 213.5
    // is written as 214.
    static std::string where(plat::Touch* touch)
    {
        char text[48];
        std::snprintf(text, sizeof text, "%.0f,%.0f", touch->getLocation().x, touch->getLocation().y);
        return text;
    }
    std::vector<std::string> events;
};

class TestApp : public plat::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        plat::Director* d = plat::Director::getInstance();
        d->setDesignResolutionSize(480, 854, plat::ResolutionPolicy::ShowAll);
        plat::Scene* scene = plat::Scene::create();
        // These channels are C8 1E 1E in hex, the colour the X window test reads back from the
        // middle of the window.
        scene->addChild(plat::LayerColor::create({ 200, 30, 30, 255 }));
        // A plain pointer that the scene keeps alive. It must not be followed once run() has
        // returned, which is why the tests copy the events out in a frame hook.
        touches = TouchLog::create();
        scene->addChild(touches);
        d->runWithScene(scene);
        return true;
    }
    // Counted rather than flagged, so a test can tell one trip to the background from two.
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }

    TouchLog* touches = nullptr;
    std::vector<std::string> events; // copied out before the scene goes
    int background = 0;
    int foreground = 0;
};

class DesktopAppTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Reset before and after each test, so neither an earlier test's director and scene nor
        // this one's leak into another.
        plat::HeadlessHarness::reset();
        plat::setLogToStderr(false);
        plat::setLogCapture(true);
    }
    void TearDown() override { plat::HeadlessHarness::reset(); }
    // The process id in the name keeps runs side by side apart. A path is the same each time it is
    // asked for within one process, so a test can call this again to read or delete the file.
    static std::string scratch(const std::string& name)
    {
        const char* dir = std::getenv("GLIMMORA_DATA_DIR");
        return std::string(dir ? dir : "/tmp") + "/" + std::to_string(getpid()) + "-" + name;
    }
};

TEST_F(DesktopAppTest, FlagsAreReadAndBadValuesRefused)
{
    struct Case {
        std::vector<const char*> args;
        bool ok;
    } cases[] = {
        { { "--headless", "--frames", "120", "--screenshot", "out.png", "--screenshot-scale", "1", "--level",
              "3" },
            true },
        { { "--window", "720x1280", "--no-vsync", "--fullscreen", "--screenshot-frame", "30" }, true },
        { { "--frames" }, false },
        { { "--frames", "0" }, false },
        { { "--frames", "ten" }, false },
        { { "--window", "720" }, false },
        { { "--window", "720x1280x3" }, false },
        { { "--screenshot" }, false },
        { { "--screenshot-scale", "-1" }, false },
    };
    for (const Case& c : cases) {
        // The program's name comes first, as in a real argv, and the parser has to step over it.
        std::vector<char*> argv { const_cast<char*>("glimmora") };
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
        }
        DesktopOptions options;
        std::vector<std::string> rest;
        std::string error;
        EXPECT_EQ(
            plat::sdl::parseDesktopOptions(static_cast<int>(argv.size()), argv.data(), options, rest, error),
            c.ok)
            << c.args[0] << " " << error;
        // The error text and the result must agree: a refusal always explains itself, and a
        // success leaves the text empty.
        EXPECT_EQ(error.empty(), c.ok);
    }
    DesktopOptions options;
    std::vector<std::string> rest;
    std::string error;
    const char* args[] = { "glimmora", "--headless", "--frames", "120", "--screenshot", "out.png",
        "--screenshot-scale", "1", "--level", "3", "--window", "720x1280" };
    ASSERT_TRUE(plat::sdl::parseDesktopOptions(12, const_cast<char**>(args), options, rest, error));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshotPath, "out.png");
    EXPECT_EQ(options.screenshotScale, 1.0f);
    EXPECT_EQ(options.windowSize, Size(720, 1280));
    // Flags the host does not know are handed on in order with their values, and they do not end
    // the parsing: --window stands after --level and was still read.
    EXPECT_EQ(rest, (std::vector<std::string> { "--level", "3" }));
}

TEST_F(DesktopAppTest, TheWindowIsTheLargestPortraitThatFitsNinetyPercentOfTheScreen)
{
    // Height decides in the first three cases: 90% of 1040 is 936, and 936 × 480 / 854 gives 526.
    // Fractions are cut off, not rounded: 612 × 480 / 854 is 343.98 and the window is 343 wide. In
    // the last case 90% of 600 is 540, and 540 × 854 / 480 = 960.75 becomes 960.
    struct Case {
        Size usable;
        Size window;
    } cases[] = {
        { { 1920, 1040 }, { 526, 936 } }, // a 1080p desktop with a panel
        { { 1280, 680 }, { 343, 612 } }, { { 3840, 2120 }, { 1072, 1908 } },
        { { 600, 2000 }, { 540, 960 } }, // a narrow screen: width decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::sdl::fitWindowToScreen(c.usable, { 480, 854 }), c.window)
            << c.usable.width << "x" << c.usable.height;
    }
}

TEST_F(DesktopAppTest, TheGameStepsSixtyTimesASecondWhateverTheRefreshRate)
{
    // Each case lasts ten seconds, so 600 steps are due whatever the rate. At 50 Hz a pass is
    // worth 1.2 steps: most passes run one, and the fifths left over add up to a second step now
    // and then.
    struct Case {
        double refresh; // passes of the loop per second
        int passes;
        int steps; // steps run in all
        int mostInOnePass;
    } cases[] = {
        { 60, 600, 600, 1 },
        { 144, 1440, 600, 1 },
        { 240, 2400, 600, 1 },
        { 75, 750, 600, 1 },
        { 30, 300, 600, 2 },
        { 50, 500, 600, 2 },
    };
    for (const Case& c : cases) {
        // The 4 is the most steps one pass may run; the stall below reaches it.
        plat::sdl::FixedStep clock(4);
        int total = 0;
        int most = 0;
        for (int i = 0; i < c.passes; ++i) {
            int steps = clock.advance(1.0 / c.refresh);
            total += steps;
            most = std::max(most, steps);
        }
        // One step either way is allowed, since the fractions added up can leave the last step
        // just short of due.
        EXPECT_NEAR(total, c.steps, 1) << c.refresh << " Hz";
        EXPECT_EQ(most, c.mostInOnePass) << c.refresh << " Hz";
    }
    // A stall runs a few steps to catch up and lets the rest go.
    plat::sdl::FixedStep clock(4);
    // Two seconds are worth 120 steps. Four run and the other 116 are forgotten, so the next pass
    // with no time runs none and a normal pass runs one again.
    EXPECT_EQ(clock.advance(2.0), 4);
    EXPECT_EQ(clock.advance(0.0), 0);
    EXPECT_EQ(clock.advance(1.0 / 60), 1);
}

TEST_F(DesktopAppTest, AHeadlessRunTakesScriptedInputSavesTheFrameAndGoesToTheBackground)
{
    DesktopOptions options;
    options.headless = true;
    options.frames = 10;
    options.screenshotPath = scratch("headless.png");
    options.screenshotScale = 1;
    // Half the design size on both sides, so a mistake in turning window pixels into design points
    // would show in the touch positions.
    options.windowSize = { 240, 427 };
    // Each entry gives the frame, the kind of input and a place in design points; one Tap makes
    // both the press and the release.
    options.script = { { 3, ScriptedInput::Kind::Tap, { 100, 200 } }, { 4, ScriptedInput::Kind::Back, {} } };
    TestApp app;
    DesktopApp host(options);
    std::vector<Size> fits;
    host.setResizeHook([&](const Size& frame) { fits.push_back(frame); });
    // Copied on every frame, because the scene and its layer are gone by the time run() returns.
    host.setFrameHook([&](unsigned long long) { app.events = app.touches->events; });
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(host.framesRun(), 10u);
    EXPECT_EQ(app.background, 1) << "the end of the run saves like going to the background";
    // Nothing resizes the window during the run, so the hook is called just once, for the size it
    // starts with.
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0], Size(240, 427));
    // The tap went through window pixels (half size) and came back in design points.
    EXPECT_EQ(app.events, (std::vector<std::string> { "began 100,200", "ended 100,200", "back" }));
    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 480) << "1× is the design canvas";
    EXPECT_EQ(shot->h, 854);
    SDL_FreeSurface(shot);
    unlink(options.screenshotPath.c_str());
    EXPECT_TRUE(plat::logCaptured("frame 10 saved"));
}

// A player that queues a tap every frame for a long run: every tap lands, and the host
// keeps neither all the taps nor, without a stats file, a frame figure for every frame.
TEST_F(DesktopAppTest, QueuedInputIsLetGoOnceGiven)
{
    DesktopOptions options;
    options.headless = true;
    options.frames = 3000;
    TestApp app;
    DesktopApp host(options);
    std::size_t taps = 0;
    host.setFrameHook([&](unsigned long long frame) {
        // A tap writes two entries, began and ended, so half the entries is the number of taps.
        taps = app.touches->events.size() / 2;
        // The hook of frame n queues for frame n + 1. Frame 1 has no tap, and the one queued in
        // frame 3000 has no frame left to land in, which gives 2999.
        host.queueInput({ static_cast<int>(frame) + 1, ScriptedInput::Kind::Tap, { 100, 200 } });
    });
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(taps, 2999u);
    // A loose bound: it does not fix how often the host clears its queue, only that the queue does
    // not grow with the length of the run.
    EXPECT_LT(host.heldInputCount(), 1000u);
    EXPECT_LT(host.frameStats().frames().size(), 1000u);
    // The totals go on counting after single frame figures have been let go.
    EXPECT_EQ(host.frameStats().totals().frames, 3000u);
}

TEST_F(DesktopAppTest, FingersBackKeysAndMinimisingReachTheGame)
{
    DesktopOptions options;
    options.headless = true;
    options.frames = 8;
    options.windowSize = { 240, 427 };
    TestApp app;
    DesktopApp host(options);
    // SDL copies the event into its queue, so a local one may be pushed.
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    // SDL gives finger positions as fractions of the window from its top left corner. The id is
    // the same for down and up, so the two belong to one touch.
    auto finger = [&](Uint32 type, float x, float y) {
        SDL_Event e {};
        e.type = type;
        e.tfinger.fingerId = 77;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    };
    auto key = [&](SDL_Keycode sym) {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        push(e);
    };
    // What a hook pushes is handled in the frame after it: the minimise sent in frame 4 has
    // reached the app by the hook of frame 5.
    host.setFrameHook([&](unsigned long long frame) {
        app.events = app.touches->events;
        if (frame == 1) {
            finger(SDL_FINGERDOWN, 0.5f, 0.5f);
            // The mouse SDL makes up from a finger is not a second touch.
            SDL_Event e {};
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.which = SDL_TOUCH_MOUSEID;
            e.button.button = SDL_BUTTON_LEFT;
            push(e);
        } else if (frame == 2) {
            finger(SDL_FINGERUP, 0.25f, 0.75f);
        } else if (frame == 3) {
            // The first three keys all mean back and the space bar does not, so exactly three
            // entries are expected.
            key(SDLK_BACKSPACE);
            key(SDLK_AC_BACK);
            key(SDLK_ESCAPE);
            key(SDLK_SPACE);
        } else if (frame == 4 || frame == 6) {
            // Frames go on while the app is minimised; otherwise the hook would never reach frame
            // 6 to restore it.
            SDL_Event e {};
            e.type = SDL_WINDOWEVENT;
            e.window.event = frame == 4 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED;
            push(e);
        } else if (frame == 5) {
            EXPECT_EQ(app.background, 1) << "minimised is the background";
            EXPECT_EQ(app.foreground, 0);
        }
    });
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(app.foreground, 1) << "restored is the foreground";
    EXPECT_EQ(app.background, 2) << "and the end of the run goes to the background again";
    // Design points count up from the bottom. The finger left at a quarter of the width, 120, and
    // three quarters of the way down, so a quarter of 854 remains below it: 213.5, written as 214.
    EXPECT_EQ(
        app.events, (std::vector<std::string> { "began 240,427", "ended 120,214", "back", "back", "back" }));
}

// The SDL host paced from outside, as a browser's animation frames pace it: the first
// pass draws at once, each later one runs the steps that real time has paid for, hiding
// and showing the page is the background and back, and stop() saves.
TEST_F(DesktopAppTest, AHostPacedFromOutsideRunsTheStepsTimeHasPaidFor)
{
    DesktopOptions options;
    options.headless = true;
    TestApp app;
    plat::sdl::SdlHost host(options);
    ASSERT_TRUE(host.start(app));
    // Five seconds would be worth 300 steps, but no pass came before this one to measure from, so
    // it runs a single frame.
    EXPECT_TRUE(host.pass(app, 5.0)) << "the first pass ignores the time before it";
    EXPECT_EQ(host.framesRun(), 1u);
    for (int i = 0; i < 240; ++i) {
        ASSERT_TRUE(host.pass(app, 1.0 / 120));
    }
    // 240 passes of 1/120 s pay for 120 steps, and the first pass adds one. The tolerance covers a
    // last step that rounding leaves just short.
    EXPECT_NEAR(static_cast<double>(host.framesRun()), 121.0, 1.0) << "two seconds at 120 Hz";
    host.goToBackground(app);
    host.comeToForeground(app);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    // Quitting takes effect at the next pass, whose false tells whoever paces the host to stop
    // calling and to call stop().
    host.requestQuit();
    EXPECT_FALSE(host.pass(app, 1.0 / 60));
    host.stop(app);
    EXPECT_EQ(app.background, 2) << "stopping saves as the end of a run does";
}

TEST_F(DesktopAppTest, SigtermEndsTheRunThroughTheBackground)
{
    // SIGHUP: the terminal the game runs in was closed; SIGQUIT: Ctrl+\ there.
    for (int signal : { SIGTERM, SIGINT, SIGHUP, SIGQUIT }) {
        DesktopOptions options;
        options.headless = true;
        // Only an upper limit, so that the test ends even if the signal is ignored.
        options.frames = 100;
        TestApp app;
        DesktopApp host(options);
        host.setFrameHook([&](unsigned long long frame) {
            if (frame == 3) {
                // raise() returns after the handler has run, so the request is already there when
                // frame 3 ends and no fourth frame starts. Left to its default action, any of
                // these signals would kill the test process.
                std::raise(signal);
            }
        });
        EXPECT_EQ(host.run(app), 0);
        EXPECT_EQ(host.framesRun(), 3u) << signal;
        EXPECT_EQ(app.background, 1) << signal;
    }
}

// Under xvfb-run: a real window on an X server. The parent test starts this one again
// inside xvfb-run and checks that it passed.
TEST_F(DesktopAppTest, InAnXWindowAClickLandsAndClosingSaves)
{
    // The variable tells the two roles apart: without it this is the parent, which only starts the
    // child and reads its result; with it the test goes on to the window part below and does not
    // start itself again.
    if (!std::getenv("GLIMMORA_XVFB_CHILD")) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xvfb-run is not installed (scripts/setup.sh installs it)";
        }
        char self[4096];
        // readlink() does not end the text with a zero, so one byte is kept free for it.
        ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(n, 0);
        self[n] = '\0';
        // X and D-Bus keep allocations to the end of the process; those are not ours, and
        // the headless runs check our own leaks.
        std::string command = std::string("GLIMMORA_XVFB_CHILD=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
                                          "'-screen 0 1280x1024x24' '")
            + self + "' --gtest_filter=DesktopAppTest.InAnXWindowAClickLandsAndClosingSaves > '"
            + scratch("xvfb.log") + "' 2>&1";
        // The child's output goes to a file and is read back whole, so that a failure in there can
        // be shown in the parent's message.
        int status = std::system(command.c_str());
        std::string output;
        if (FILE* f = std::fopen(scratch("xvfb.log").c_str(), "r")) {
            char buffer[4096];
            std::size_t got;
            while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
                output.append(buffer, got);
            }
            std::fclose(f);
        }
        unlink(scratch("xvfb.log").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        // The exit status alone is not enough: a run whose filter matches no test, or whose test
        // is skipped, also exits with 0.
        EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
        return;
    }
    // Set before the host starts SDL, which chooses its video driver then.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    DesktopOptions options;
    options.windowSize = { 360, 640 };
    options.frames = 600; // a safety net: the scripted close comes long before
    options.vsync = false;
    options.script
        = { { 5, ScriptedInput::Kind::Tap, { 240, 427 } }, { 30, ScriptedInput::Kind::Close, {} } };
    TestApp app;
    DesktopApp host(options);
    plat::sdl::SdlRenderer* renderer = nullptr;
    std::string driver;
    Uint32 centre = 0;
    std::vector<Size> fits;
    // All three start as the opposite of what is expected, so a check that never ran fails the
    // test.
    bool fullscreenBefore = true;
    bool fullscreenAfterF11 = false;
    bool fullscreenAfterAltEnter = true;
    host.setResizeHook([&](const Size& frame) { fits.push_back(frame); });
    host.setFrameHook([&](unsigned long long frame) {
        app.events = app.touches->events;
        // The first frame from the tenth on that was drawn (catch-up steps draw nothing).
        if (frame >= 10 && !renderer && host.renderer()->isDrawing()) {
            renderer = host.renderer();
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
            std::printf("drawing with SDL's %s renderer\n", info.name);
            driver = SDL_GetCurrentVideoDriver();
            SDL_Surface* pixels = renderer->readPixels();
            int w = pixels->w;
            // The pitch is in bytes and a pixel has four, so pitch / 4 is the step from one row to
            // the next; a row may be longer than the visible width.
            centre = static_cast<Uint32*>(pixels->pixels)[(pixels->h / 2) * (pixels->pitch / 4) + w / 2];
            SDL_FreeSurface(pixels);
            // The resize is answered in a later frame; the hook above then has to report 480 ×
            // 600.
            SDL_SetWindowSize(host.window(), 480, 600);
        }
        // F11 and Alt+Enter both switch between a window and the full screen.
        auto press = [](SDL_Keycode sym, Uint16 mod) {
            SDL_Event e {};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = sym;
            e.key.keysym.mod = mod;
            SDL_PushEvent(&e);
        };
        // The full screen flag is made of more than one bit, and any of them being set counts as
        // full screen here.
        auto full = [&] { return (SDL_GetWindowFlags(host.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; };
        // Each key press is given two frames to take effect before the window's flags are read
        // again.
        if (frame == 15) {
            fullscreenBefore = full();
            press(SDLK_F11, KMOD_NONE);
        } else if (frame == 17) {
            fullscreenAfterF11 = full();
            press(SDLK_RETURN, KMOD_LALT);
        } else if (frame == 19) {
            fullscreenAfterAltEnter = full();
        }
    });
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(driver, "x11");
    EXPECT_NE(renderer, nullptr);
    // The mask drops the top byte, leaving red 200, green 30 and blue 30 as 0xC81E1E.
    EXPECT_EQ(centre & 0xFFFFFFu, 0xC81E1Eu) << "the red stage drew into the window";
    EXPECT_EQ(app.events, (std::vector<std::string> { "began 240,427", "ended 240,427" }));
    EXPECT_EQ(app.background, 1);
    EXPECT_LT(host.framesRun(), 100u) << "closing the window ended the loop";
    ASSERT_FALSE(fits.empty());
    // Searched for rather than expected at a fixed place, since going to the full screen and back
    // may report sizes of its own.
    EXPECT_NE(std::find(fits.begin(), fits.end(), Size(480, 600)), fits.end())
        << "a resize applies the fit again";
    EXPECT_FALSE(fullscreenBefore);
    EXPECT_TRUE(fullscreenAfterF11);
    EXPECT_FALSE(fullscreenAfterAltEnter);
}

} // namespace

// F3 shows the frame figures over the game, and --stats keeps them for every frame.
TEST_F(DesktopAppTest, F3ShowsTheFrameFiguresAndTheStatsFileKeepsEveryFrame)
{
    DesktopOptions options;
    options.headless = true;
    options.frames = 10;
    options.screenshotPath = scratch("figures.png");
    options.statsPath = scratch("figures.txt");
    options.windowSize = { 480, 854 };
    TestApp app;
    DesktopApp host(options);
    host.setFrameHook([](unsigned long long frame) {
        // Pressed early, so that the figures are already showing in the last frame, the one that
        // is saved.
        if (frame == 3) {
            SDL_Event e {};
            e.type = SDL_KEYDOWN;
            e.key.state = SDL_PRESSED;
            e.key.keysym.sym = SDLK_F3;
            e.key.keysym.scancode = SDL_SCANCODE_F3;
            SDL_PushEvent(&e);
        }
    });
    EXPECT_FALSE(host.isShowingStats());
    EXPECT_EQ(host.run(app), 0);
    EXPECT_TRUE(host.isShowingStats());
    // With a stats path set, every frame is kept, unlike in the long run above, where older
    // figures are let go.
    EXPECT_EQ(host.frameStats().frames().size(), 10u);

    SDL_Surface* shot = IMG_Load(options.screenshotPath.c_str());
    ASSERT_NE(shot, nullptr);
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so p[0] to p[2]
    // below are the colours whatever format the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
    ASSERT_NE(rgba, nullptr);
    // Counts the pixels with all three channels above 160, leaving out the right and bottom edges.
    // The red stage has 30 in green and blue, so it never counts and only light text does.
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                count += p[0] > 160 && p[1] > 160 && p[2] > 160;
            }
        }
        return count;
    };
    EXPECT_GT(bright(0, 0, 240, 60), 50) << "the figures' text in the top left corner";
    EXPECT_EQ(bright(0, 200, 480, 854), 0) << "nothing else is drawn";
    SDL_FreeSurface(rgba);
    unlink(options.screenshotPath.c_str());

    std::ifstream in(options.statsPath);
    int frames = 0;
    bool summary = false;
    for (std::string line; std::getline(in, line);) {
        // Lines that start with # are remarks; each other line that is not empty is one frame.
        frames += !line.empty() && line[0] != '#';
        // find() == 0 asks for the text at the very start of the line, and one such line anywhere
        // in the file is enough.
        summary = summary || line.find("# frame median") == 0;
    }
    unlink(options.statsPath.c_str());
    EXPECT_EQ(frames, 10);
    EXPECT_TRUE(summary);
}
