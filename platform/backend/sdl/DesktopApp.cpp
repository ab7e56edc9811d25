#include "platform/backend/sdl/DesktopApp.h"

#include "platform/backend/sdl/FixedStep.h"

#include "platform/backend/sdl/SdlAudioBackend.h"
#include "platform/backend/sdl/SdlImageDecoder.h"
#include "platform/backend/sdl/SdlRenderer.h"
#include "platform/backend/sdl/SdlTextRasterizer.h"
#include "platform/core/Application.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <unistd.h>

namespace plat::sdl {

namespace {

std::atomic<bool> gSignalled { false };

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

bool parseNumber(const char* text, double& out)
{
    if (!text || !*text) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text, &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The display whose bounds hold the centre of the rectangle, or -1 for none.
int displayHolding(const Point& position, const Size& size)
{
    SDL_Point centre { static_cast<int>(position.x + size.width / 2),
        static_cast<int>(position.y + size.height / 2) };
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds { 0, 0, 0, 0 };
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds)) {
            return i;
        }
    }
    return -1;
}

// A GPU that a process may draw with shows as a device node: a DRM render node or
// card, or the vendor driver's own node.
bool hasGraphicsDevice()
{
    for (const char* node : { "/dev/dri/renderD128", "/dev/dri/card0", "/dev/dri/card1", "/dev/nvidia0" }) {
        if (::access(node, F_OK) == 0) {
            return true;
        }
    }
    return false;
}

LanguageType localeLanguage()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return languageFromLocale(value);
        }
    }
    return LanguageType::English;
}

} // namespace

bool parseDesktopOptions(
    int argc, char** argv, DesktopOptions& options, std::vector<std::string>& rest, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        double number = 0;
        auto wantsNumber = [&](double lowest) {
            if (!parseNumber(value, number) || number < lowest) {
                error = arg + " needs a number" + (lowest > 0 ? " above 0" : "");
                return false;
            }
            ++i;
            return true;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--frames") {
            if (!wantsNumber(1)) {
                return false;
            }
            options.frames = static_cast<int>(number);
        } else if (arg == "--screenshot-frame") {
            if (!wantsNumber(1)) {
                return false;
            }
            options.screenshotFrame = static_cast<int>(number);
        } else if (arg == "--screenshot-scale") {
            if (!wantsNumber(0)) {
                return false;
            }
            options.screenshotScale = static_cast<float>(number);
        } else if (arg == "--screenshot") {
            if (!value || !*value) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = value;
            ++i;
        } else if (arg == "--window") {
            int w = 0;
            int h = 0;
            char tail = 0;
            if (!value || std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384
                || h > 16384) {
                error = "--window needs a size such as 720x1280";
                return false;
            }
            options.windowSize = { static_cast<float>(w), static_cast<float>(h) };
            ++i;
        } else {
            rest.push_back(arg);
        }
    }
    return true;
}

Size fitWindowToScreen(const Size& usable, const Size& design)
{
    float height = std::floor(usable.height * 0.9f);
    float width = std::floor(height * design.width / design.height);
    if (width > usable.width * 0.9f) {
        width = std::floor(usable.width * 0.9f);
        height = std::floor(width * design.height / design.width);
    }
    if (width < 1 || height < 1) {
        return design;
    }
    return { width, height };
}

DesktopApp::DesktopApp(DesktopOptions options)
    : mOptions(std::move(options))
{
    // Every frame is kept only for the stats file; the overlay looks at the last few.
    if (mOptions.statsPath.empty()) {
        mStats.keepRecent(StatsOverlay::kRecentFrames);
    }
}

DesktopApp::~DesktopApp()
{
    shutdown();
}

bool DesktopApp::init()
{
    if (mInitialised) {
        return true;
    }
    // Decoded images are large, short-lived buffers made on the loading workers. Left to
    // itself the allocator soon serves such sizes from its per-thread pools, which keep
    // the memory after the image is uploaded; a fixed threshold maps each one on its own
    // and gives it back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    if (mOptions.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Our own handlers below turn SIGINT, SIGTERM, SIGHUP and SIGQUIT into a saving quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log(Priority::Error, "Desktop: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    mStartedVideo = true;
    Size size = mOptions.windowSize;
    Size design = mOptions.design;
    if (design.width <= 0 || design.height <= 0) {
        design = Director::getInstance()->getWinSize();
    }
    if (mOptions.headless) {
        if (size.width <= 0 || size.height <= 0) {
            size = design;
        }
        mRenderer.reset(
            SdlRenderer::createOffscreen(static_cast<int>(size.width), static_cast<int>(size.height)));
    } else {
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        int display = 0;
        if (mOptions.hasWindowPosition && size.width > 0 && size.height > 0) {
            display = displayHolding(mOptions.windowPosition, size);
            if (display >= 0) {
                x = static_cast<int>(mOptions.windowPosition.x);
                y = static_cast<int>(mOptions.windowPosition.y);
            }
            display = std::max(display, 0);
        }
        SDL_Rect usable { 0, 0, 0, 0 };
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
            SDL_GetDisplayBounds(display, &usable);
        }
        // A size kept from a larger screen than this one is fitted again.
        if (size.width <= 0 || size.height <= 0 || (usable.w > 0 && size.width > usable.w)
            || (usable.h > 0 && size.height > usable.h)) {
            size = fitWindowToScreen({ static_cast<float>(usable.w), static_cast<float>(usable.h) }, design);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (mOptions.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        mWindow = SDL_CreateWindow(
            mOptions.title.c_str(), x, y, static_cast<int>(size.width), static_cast<int>(size.height), flags);
        if (!mWindow) {
            log(Priority::Error, "Desktop: cannot open a window: %s", SDL_GetError());
            return false;
        }
        if (!mOptions.iconPath.empty()) {
            if (SDL_Surface* icon = IMG_Load(mOptions.iconPath.c_str())) {
                SDL_SetWindowIcon(mWindow, icon);
                SDL_FreeSurface(icon);
            }
        }
        Uint32 vsync = mOptions.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        bool software = !hasGraphicsDevice() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (software) {
            // Without a graphics device OpenGL is a software rasteriser too, and one that
            // brings a compiler of some sixty megabytes into the process; SDL's own
            // rasteriser into the window's shared-memory image is lighter and no slower
            // for a picture this size.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            log(Priority::Info, "Desktop: no graphics device; drawing in software");
        } else {
            mWindowRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | vsync);
        }
        if (!mWindowRenderer) {
            if (!software) {
                log(Priority::Info, "Desktop: no accelerated renderer (%s); drawing in software", SDL_GetError());
            }
            mWindowRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!mWindowRenderer) {
            log(Priority::Error, "Desktop: cannot draw into the window: %s", SDL_GetError());
            return false;
        }
        mRenderer = std::make_unique<SdlRenderer>(mWindowRenderer);
        // Fullscreen from the start still keeps the windowed size to return to.
        mPlace.position = {
            static_cast<float>(
                x == SDL_WINDOWPOS_CENTERED ? usable.x + (usable.w - static_cast<int>(size.width)) / 2 : x),
            static_cast<float>(
                y == SDL_WINDOWPOS_CENTERED ? usable.y + (usable.h - static_cast<int>(size.height)) / 2 : y)
        };
        mPlace.size = size;
        rememberWindowPlace();
    }
    if (!mRenderer || !mRenderer->isValid()) {
        return false;
    }
    Director* director = Director::getInstance();
    director->setRenderer(mRenderer.get());
    director->setDeviceLanguage(localeLanguage());
    TextureCache::getInstance()->setImageDecoder(
        std::make_shared<SdlImageDecoder>(mRenderer->preferredPixelFormat()));
    LabelTTF::setTextRasterizer(std::make_shared<SdlTextRasterizer>());
    mAudio = std::make_shared<SdlAudioBackend>();
    AudioEngine::getInstance()->setBackend(mAudio);
    if (mWindow) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(mWindow, &w, &h);
        director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    } else {
        director->setFrameSize(size.width, size.height);
    }
    // The game fits its canvas into the frame when it starts; until then the window's
    // own shape tells how dense the loading screen's images must be.
    Size start = director->getFrameSize();
    updatePixelDensity(std::min(start.width / design.width, start.height / design.height));
    mShowStats = mOptions.showStats;
    gSignalled = false;
    installSignalHandlers();
    mInitialised = true;
    return true;
}

void DesktopApp::updatePixelDensity(float canvasScale)
{
    float output = 1;
    Size frame = Director::getInstance()->getFrameSize();
    int w = 0;
    int h = 0;
    if (mWindowRenderer && SDL_GetRendererOutputSize(mWindowRenderer, &w, &h) == 0 && frame.width > 0) {
        output = static_cast<float>(w) / frame.width;
    }
    TextureCache::getInstance()->setPixelDensity(canvasScale * output);
}

void DesktopApp::applyFrameSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    Size frame { static_cast<float>(width), static_cast<float>(height) };
    Director::getInstance()->setFrameSize(frame.width, frame.height);
    if (mResizeHook) {
        mResizeHook(frame);
    }
    const Viewport& canvas = Director::getInstance()->getViewport();
    updatePixelDensity(std::max(canvas.scaleX, canvas.scaleY));
}

void DesktopApp::toggleFullscreen()
{
    if (!mWindow) {
        return;
    }
    bool full = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopApp::rememberWindowPlace()
{
    if (!mWindow) {
        return;
    }
    Uint32 flags = SDL_GetWindowFlags(mWindow);
    mPlace.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
        return;
    }
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(mWindow, &x, &y);
    SDL_GetWindowSize(mWindow, &w, &h);
    if (w > 0 && h > 0) {
        mPlace.position = { static_cast<float>(x), static_cast<float>(y) };
        mPlace.size = { static_cast<float>(w), static_cast<float>(h) };
    }
}

bool DesktopApp::windowPlace(WindowPlace& place) const
{
    if (mOptions.headless || mPlace.size.width <= 0 || mPlace.size.height <= 0) {
        return false;
    }
    place = mPlace;
    return true;
}

Point DesktopApp::designToWindow(const Point& design) const
{
    return Director::getInstance()->convertToFrame(design);
}

Point DesktopApp::windowToDesign(const Point& window) const
{
    return Director::getInstance()->convertToDesign(window);
}

void DesktopApp::enterBackground(Application& app)
{
    if (mInBackground) {
        return;
    }
    mInBackground = true;
    TouchDispatcher::getInstance()->cancelAllTouches();
    mMouseDown = false;
    mFingers.clear();
    app.applicationDidEnterBackground();
}

void DesktopApp::enterForeground(Application& app)
{
    if (!mInBackground) {
        return;
    }
    mInBackground = false;
    app.applicationWillEnterForeground();
}

void DesktopApp::queueInput(const ScriptedInput& input)
{
    // Whoever queues input plays for as long as the game runs (the autoplayer for
    // hours): the events already given are let go now and then, or they would pile up
    // for the whole run.
    constexpr std::size_t kGivenKept = 256;
    if (mNextScripted >= kGivenKept) {
        mOptions.script.erase(mOptions.script.begin(), mOptions.script.begin() + static_cast<std::ptrdiff_t>(mNextScripted));
        mNextScripted = 0;
    }
    ScriptedInput due = input;
    due.frame = std::max(due.frame, static_cast<int>(mFrames) + 1);
    // Kept in frame order, after the events already given for that frame.
    auto at = std::upper_bound(mOptions.script.begin() + static_cast<std::ptrdiff_t>(mNextScripted),
        mOptions.script.end(), due.frame, [](int frame, const ScriptedInput& e) { return frame < e.frame; });
    mOptions.script.insert(at, due);
}

void DesktopApp::pushScripted(int frame)
{
    // Lines of one frame keep their order; an event for a frame already run is dropped.
    while (mNextScripted < mOptions.script.size() && mOptions.script[mNextScripted].frame < frame) {
        ++mNextScripted;
    }
    for (; mNextScripted < mOptions.script.size() && mOptions.script[mNextScripted].frame == frame;
         ++mNextScripted) {
        const ScriptedInput& input = mOptions.script[mNextScripted];
        if (input.exact && input.kind != ScriptedInput::Kind::Close) {
            using Kind = ScriptedInput::Kind;
            using Input = Director::InputKind;
            Director* director = Director::getInstance();
            auto exact = [&](Input kind, Director::TouchPhase phase = Director::TouchPhase::Began) {
                director->queueExact({ kind, phase, 0, input.design, input.key, input.notches });
            };
            switch (input.kind) {
            case Kind::Tap:
                exact(Input::Touch, Director::TouchPhase::Began);
                exact(Input::Touch, Director::TouchPhase::Ended);
                break;
            case Kind::Press:
                exact(Input::Touch, Director::TouchPhase::Began);
                break;
            case Kind::Drag:
                exact(Input::Touch, Director::TouchPhase::Moved);
                break;
            case Kind::Release:
                exact(Input::Touch, Director::TouchPhase::Ended);
                break;
            case Kind::Back:
                exact(Input::Back);
                break;
            case Kind::Hover:
                exact(Input::Hover);
                break;
            case Kind::RightClick:
                exact(Input::Secondary);
                break;
            case Kind::Wheel:
                exact(Input::Wheel);
                break;
            case Kind::Key:
                exact(Input::Key);
                break;
            case Kind::Close:
                break;
            }
            continue;
        }
        Point at = designToWindow(input.design);
        SDL_Event event {};
        auto mouse = [&](Uint32 type) {
            SDL_Event e {};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.windowID = mWindow ? SDL_GetWindowID(mWindow) : 0;
                e.motion.x = static_cast<Sint32>(std::lround(at.x));
                e.motion.y = static_cast<Sint32>(std::lround(at.y));
                e.motion.state = input.kind == ScriptedInput::Kind::Hover ? 0 : SDL_BUTTON_LMASK;
            } else if (type == SDL_MOUSEWHEEL) {
                e.wheel.windowID = mWindow ? SDL_GetWindowID(mWindow) : 0;
                e.wheel.preciseY = input.notches;
                e.wheel.y = static_cast<Sint32>(input.notches);
                e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
                e.wheel.mouseX = static_cast<Sint32>(std::lround(at.x));
                e.wheel.mouseY = static_cast<Sint32>(std::lround(at.y));
            } else {
                e.button.windowID = mWindow ? SDL_GetWindowID(mWindow) : 0;
                e.button.button
                    = input.kind == ScriptedInput::Kind::RightClick ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.clicks = 1;
                e.button.x = static_cast<Sint32>(std::lround(at.x));
                e.button.y = static_cast<Sint32>(std::lround(at.y));
            }
            SDL_PushEvent(&e);
        };
        switch (input.kind) {
        case ScriptedInput::Kind::Tap:
        case ScriptedInput::Kind::RightClick:
            mouse(SDL_MOUSEBUTTONDOWN);
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case ScriptedInput::Kind::Press:
            mouse(SDL_MOUSEBUTTONDOWN);
            break;
        case ScriptedInput::Kind::Drag:
        case ScriptedInput::Kind::Hover:
            mouse(SDL_MOUSEMOTION);
            break;
        case ScriptedInput::Kind::Wheel:
            mouse(SDL_MOUSEWHEEL);
            break;
        case ScriptedInput::Kind::Key:
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = input.key == plat::Key::P ? SDLK_p : SDLK_SPACE;
            event.key.keysym.scancode = input.key == plat::Key::P ? SDL_SCANCODE_P : SDL_SCANCODE_SPACE;
            SDL_PushEvent(&event);
            break;
        case ScriptedInput::Kind::Release:
            mouse(SDL_MOUSEBUTTONUP);
            break;
        case ScriptedInput::Kind::Back:
            event.type = SDL_KEYDOWN;
            event.key.state = SDL_PRESSED;
            event.key.keysym.sym = SDLK_ESCAPE;
            event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            SDL_PushEvent(&event);
            break;
        case ScriptedInput::Kind::Close:
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_CLOSE;
            event.window.windowID = mWindow ? SDL_GetWindowID(mWindow) : 0;
            SDL_PushEvent(&event);
            break;
        }
    }
}

void DesktopApp::handleEvent(const SDL_Event& event, Application& app)
{
    Director* director = Director::getInstance();
    if (mOptions.ignorePlayer) {
        const bool gameKey = event.type == SDL_KEYDOWN
            && (event.key.keysym.sym == SDLK_SPACE || event.key.keysym.sym == SDLK_p
                || event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE
                || event.key.keysym.sym == SDLK_AC_BACK);
        if (gameKey || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION
            || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEWHEEL || event.type == SDL_FINGERDOWN
            || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP) {
            return;
        }
    }
    switch (event.type) {
    case SDL_QUIT:
        mQuit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            applyFrameSize(event.window.data1, event.window.data2);
            rememberWindowPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberWindowPlace();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground(app);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground(app);
            break;
        default:
            break;
        }
        break;
    case SDL_KEYDOWN: {
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_F11
            || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
            if (!event.key.repeat) {
                toggleFullscreen();
            }
        } else if (key == SDLK_F3) {
            if (!event.key.repeat) {
                mShowStats = !mShowStats;
            }
        } else if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
            && !event.key.repeat) {
            director->queueBackKey();
        } else if ((key == SDLK_SPACE || key == SDLK_p) && !event.key.repeat
            && !(event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) {
            director->queueKey(key == SDLK_p ? Key::P : Key::Space);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        // Touch screens also send mouse events; their fingers are handled below.
        if (event.button.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        if (event.button.button == SDL_BUTTON_LEFT && !mMouseDown) {
            mMouseDown = true;
            director->queueTouch(Director::TouchPhase::Began, 0,
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            director->queueSecondaryClick(
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) {
            break;
        }
        if (mMouseDown) {
            director->queueTouch(Director::TouchPhase::Moved, 0,
                { static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
        } else if (!(event.motion.state & SDL_BUTTON_LMASK)) {
            director->queuePointerHover(
                { static_cast<float>(event.motion.x), static_cast<float>(event.motion.y) });
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                notches = -notches;
            }
            director->queueWheel(
                { static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY) }, notches);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID && mMouseDown) {
            mMouseDown = false;
            director->queueTouch(Director::TouchPhase::Ended, 0,
                { static_cast<float>(event.button.x), static_cast<float>(event.button.y) });
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = std::find(mFingers.begin(), mFingers.end(), event.tfinger.fingerId);
        if (it == mFingers.end()) {
            if (event.type != SDL_FINGERDOWN) {
                break;
            }
            it = std::find(mFingers.begin(), mFingers.end(), SDL_FingerID(-1));
            if (it == mFingers.end()) {
                mFingers.push_back(event.tfinger.fingerId);
                it = mFingers.end() - 1;
            } else {
                *it = event.tfinger.fingerId;
            }
        }
        int id = static_cast<int>(it - mFingers.begin()) + 1;
        Size frame = director->getFrameSize();
        Point at { event.tfinger.x * frame.width, event.tfinger.y * frame.height };
        Director::TouchPhase phase = event.type == SDL_FINGERDOWN ? Director::TouchPhase::Began
            : event.type == SDL_FINGERUP                          ? Director::TouchPhase::Ended
                                                                  : Director::TouchPhase::Moved;
        director->queueTouch(phase, id, at);
        if (event.type == SDL_FINGERUP) {
            *it = SDL_FingerID(-1);
        }
        break;
    }
    default:
        break;
    }
}

void DesktopApp::pumpEvents(Application& app)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, app);
    }
    if (gSignalled) {
        mQuit = true;
    }
}

void DesktopApp::step(bool draw)
{
    mRenderer->setDrawing(draw);
    Director* director = Director::getInstance();
    const Scene* before = director->getRunningScene();
    unsigned long long drawnBefore = mRenderer->framesDrawn();
    // A headless frame that is not drawn is not walked for drawing either.
    director->setDrawingEnabled(draw || !mOptions.headless);
    Uint64 start = SDL_GetPerformanceCounter();
    director->mainLoop(static_cast<float>(FixedStep::kStep));
    double whole = static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0
        / static_cast<double>(SDL_GetPerformanceFrequency());
    ++mFrames;
    FrameStats::Frame figures;
    figures.number = mFrames;
    figures.drawMs = mRenderer->framesDrawn() != drawnBefore ? mRenderer->lastFrameMs() : 0;
    figures.logicMs = std::max(0.0, whole - figures.drawMs);
    figures.sceneChanged = director->getRunningScene() != before;
    mStats.add(figures);
    if (mShowStats && !mWindowRenderer && mRenderer->framesDrawn() != drawnBefore) {
        // Offscreen the figures go into the frame itself, so a screenshot shows them.
        mOverlay.draw(mRenderer->sdlRenderer(), mStats);
    }
    int shotFrame = mOptions.screenshotFrame > 0 ? mOptions.screenshotFrame : mOptions.frames;
    if (!mOptions.screenshotPath.empty() && static_cast<int>(mFrames) == shotFrame) {
        mScreenshotSaved = mRenderer->saveScreenshot(mOptions.screenshotPath, mOptions.screenshotScale);
        if (mScreenshotSaved) {
            log(Priority::Info, "Desktop: frame %llu saved to %s", mFrames, mOptions.screenshotPath.c_str());
        }
    }
    if (mFrameHook) {
        mFrameHook(mFrames);
    }
}

int DesktopApp::run(Application& app)
{
    if (!init()) {
        shutdown();
        return 1;
    }
    if (!app.applicationDidFinishLaunching()) {
        log(Priority::Error, "Desktop: the game did not start");
        shutdown();
        return 1;
    }
    Size frame = Director::getInstance()->getFrameSize();
    applyFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    int limit = mOptions.frames;
    if (mOptions.headless && limit <= 0) {
        limit = 1;
    }
    int shotFrame = mOptions.screenshotFrame > 0 ? mOptions.screenshotFrame : limit;
    auto done = [&] {
        return mQuit || Director::getInstance()->isEnding()
            || (limit > 0 && static_cast<int>(mFrames) >= limit);
    };
    // Frames in frame order, whatever order the script was given in.
    std::stable_sort(mOptions.script.begin(), mOptions.script.end(),
        [](const ScriptedInput& a, const ScriptedInput& b) { return a.frame < b.frame; });
    mNextScripted = 0;
    if (mOptions.headless) {
        // No clock: exactly one step per frame. Only a frame that is saved is drawn; the
        // others cost only their logic.
        bool saving = !mOptions.screenshotPath.empty();
        while (!done()) {
            pushScripted(static_cast<int>(mFrames) + 1);
            pumpEvents(app);
            if (mQuit) {
                break;
            }
            int next = static_cast<int>(mFrames) + 1;
            step(mOptions.drawEveryFrame || (saving && next == shotFrame));
        }
    } else {
        Uint64 frequency = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        FixedStep clock(mOptions.maxCatchUpSteps);
        int due = 1; // the first frame draws at once
        while (!done()) {
            unsigned long long drawnBefore = mRenderer->framesDrawn();
            for (int i = 0; i < due && !done(); ++i) {
                pushScripted(static_cast<int>(mFrames) + 1);
                pumpEvents(app);
                if (mQuit) {
                    break;
                }
                // Only the last step of a catch-up draws; a screenshot frame always does.
                int next = static_cast<int>(mFrames) + 1;
                step(i == due - 1 || next == shotFrame || next == limit);
            }
            if (mRenderer->framesDrawn() != drawnBefore) {
                if (mShowStats) {
                    mOverlay.draw(mWindowRenderer, mStats);
                }
                Uint64 start = SDL_GetPerformanceCounter();
                SDL_RenderPresent(mWindowRenderer);
                mStats.notePresent(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0
                    / static_cast<double>(SDL_GetPerformanceFrequency()));
            }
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
    enterBackground(app);
    writeStats();
    mOverlay.clear();
    stopPlatform();
    return 0;
}

bool DesktopApp::start(Application& app)
{
    if (!init()) {
        shutdown();
        return false;
    }
    if (!app.applicationDidFinishLaunching()) {
        log(Priority::Error, "Desktop: the game did not start");
        shutdown();
        return false;
    }
    Size frame = Director::getInstance()->getFrameSize();
    applyFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    mPassClock = FixedStep(mOptions.maxCatchUpSteps);
    mFirstPass = true;
    return true;
}

bool DesktopApp::pass(Application& app, double elapsed)
{
    auto ended = [this] { return mQuit || Director::getInstance()->isEnding(); };
    if (!mInitialised || ended()) {
        return false;
    }
    // The first pass draws at once; a page that was hidden comes back without a rush.
    int due = mFirstPass ? 1 : mPassClock.advance(elapsed);
    mFirstPass = false;
    unsigned long long drawnBefore = mRenderer->framesDrawn();
    for (int i = 0; i < due && !ended(); ++i) {
        pumpEvents(app);
        if (mQuit) {
            break;
        }
        step(i == due - 1);
    }
    if (mWindowRenderer && mRenderer->framesDrawn() != drawnBefore) {
        if (mShowStats) {
            mOverlay.draw(mWindowRenderer, mStats);
        }
        SDL_RenderPresent(mWindowRenderer);
    }
    if (due == 0) {
        pumpEvents(app);
    }
    return !ended();
}

void DesktopApp::stop(Application& app)
{
    if (!mInitialised) {
        return;
    }
    enterBackground(app);
    writeStats();
    mOverlay.clear();
    stopPlatform();
}

void DesktopApp::writeStats()
{
    if (mOptions.statsPath.empty()) {
        return;
    }
    std::string error;
    mStatsFailed = !mStats.writeReport(mOptions.statsPath, error);
    if (mStatsFailed) {
        log(Priority::Error, "Desktop: cannot write the frame figures to %s: %s", mOptions.statsPath.c_str(),
            error.c_str());
        return;
    }
    FrameStats::Summary work = mStats.summarize(FrameStats::Figure::Work);
    log(Priority::Info, "Desktop: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms, %zu over budget (%s)",
        work.frames, work.median, work.p99, work.worst, work.overBudget, mOptions.statsPath.c_str());
}

void DesktopApp::stopPlatform()
{
    if (!mInitialised) {
        return;
    }
    Director::getInstance()->end();
    Director::getInstance()->mainLoop(0);
    // Everything that holds a texture goes before the renderer that made it.
    Director::destroyInstance();
    TextureCache::destroyInstance();
    LabelTTF::setTextRasterizer(nullptr);
    AudioEngine::getInstance()->setBackend(nullptr);
    AutoreleasePool::getInstance()->drain();
    mAudio.reset();
    restoreSignalHandlers();
    if (mWindow) {
        SDL_HideWindow(mWindow);
    }
    mInitialised = false;
}

void DesktopApp::shutdown()
{
    stopPlatform();
    // The renderer stays until the host goes: the app's own objects may still let go
    // of a texture when the app is destroyed after run() returns.
    mRenderer.reset();
    if (mWindowRenderer) {
        SDL_DestroyRenderer(mWindowRenderer);
        mWindowRenderer = nullptr;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
    if (mStartedVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        mStartedVideo = false;
    }
}

} // namespace plat::sdl
