/*
 * Runs a game on the desktop: starts SDL, opens a window or an offscreen renderer, and installs
 * the renderer, image decoder, text rasterizer and audio into the shared core objects. A caller
 * uses start, which goes through launch and init to the app, then repeats pass until it returns
 * false, then calls stop. Events travel from SDL's queue through pumpEvents to handleEvent, which
 * keeps window events and a few keys and gives the rest to mInput. mInitialised and mStartedVideo
 * record how far the start got, so that shutdown undoes just that much.
 */
#include "platform/backend/sdl/SdlHost.h"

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

#include <algorithm>
#include <cstdlib>
#include <malloc.h>

namespace plat::sdl {

namespace {

LanguageType localeLanguage()
{
    // The first variable that is set and not empty decides, in the usual POSIX order. With LC_ALL
    // empty, LC_MESSAGES unset and LANG=fr_FR.UTF-8, LANG is used; when none has a value the
    // answer is English.
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return languageFromLocale(value);
        }
    }
    return LanguageType::English;
}

FrameLoop::Settings loopSettings(const DesktopOptions& options)
{
    FrameLoop::Settings settings;
    settings.offscreen = options.headless;
    settings.screenshotPath = options.screenshotPath;
    settings.screenshotFrame = options.screenshotFrame;
    settings.frames = options.frames;
    settings.screenshotScale = options.screenshotScale;
    settings.statsPath = options.statsPath;
    settings.showStats = options.showStats;
    return settings;
}

} // namespace

// The other members are built from mOptions, not from the moved-from parameter, so mOptions must
// be declared ahead of them. The script is moved on into mScript and should not be read from
// mOptions afterwards.
SdlHost::SdlHost(DesktopOptions options)
    : mOptions(std::move(options))
    , mInput(mOptions.ignorePlayer)
    , mScript(std::move(mOptions.script))
    , mLoop(loopSettings(mOptions))
{
}

SdlHost::~SdlHost()
{
    shutdown();
}

bool SdlHost::init()
{
    if (mInitialised) {
        return true;
    }
    // Decoded images are large, short-lived buffers made on the loading workers. Left to
    // itself the allocator soon serves such sizes from its per-thread pools, which keep
    // the memory after the image is uploaded; a fixed threshold maps each one on its own
    // and gives it back when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // SDL picks its drivers when the subsystems start, so the dummy ones must be asked for before
    // that.
    if (mOptions.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The host's own handlers, where it has any, turn signals into a saving quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log(Priority::Error, "Desktop: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    // Set as soon as SDL runs, so that shutdown quits the subsystems even if a later step of init
    // fails.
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
        if (!mWindow.open(mOptions, design)) {
            return false;
        }
        mRenderer = std::make_unique<SdlRenderer>(mWindow.renderer());
    }
    if (!mRenderer || !mRenderer->isValid()) {
        return false;
    }
    Director* director = Director::getInstance();
    director->setRenderer(mRenderer.get());
    director->setDeviceLanguage(localeLanguage());
    // The decoder is built with the renderer's preferred pixel format, so a valid renderer must
    // exist by now.
    TextureCache::getInstance()->setImageDecoder(
        std::make_shared<SdlImageDecoder>(mRenderer->preferredPixelFormat()));
    LabelTTF::setTextRasterizer(std::make_shared<SdlTextRasterizer>());
    mAudio = std::make_shared<SdlAudioBackend>();
    AudioEngine::getInstance()->setBackend(mAudio);
    if (SDL_Window* window = mWindow.window()) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window, &w, &h);
        director->setFrameSize(static_cast<float>(w), static_cast<float>(h));
    } else {
        director->setFrameSize(size.width, size.height);
    }
    // The game fits its canvas into the frame when it starts; until then the window's
    // own shape tells how dense the loading screen's images must be.
    Size start = director->getFrameSize();
    // The smaller ratio is the scale at which the whole design fits: a 1600x720 frame for a
    // 1920x1080 design gives 0.83 and 0.67, so 0.67.
    updatePixelDensity(std::min(start.width / design.width, start.height / design.height));
    mInitialised = true;
    return true;
}

void SdlHost::updatePixelDensity(float canvasScale)
{
    float output = 1;
    Size frame = Director::getInstance()->getFrameSize();
    int w = 0;
    int h = 0;
    if (mWindow.renderer() && SDL_GetRendererOutputSize(mWindow.renderer(), &w, &h) == 0 && frame.width > 0) {
        // Output pixels per window point: a 2560-pixel output on a 1280-point window gives 2, and
        // a canvas scale of 0.5 then makes the density 1. Offscreen this factor stays 1.
        output = static_cast<float>(w) / frame.width;
    }
    TextureCache::getInstance()->setPixelDensity(canvasScale * output);
}

void SdlHost::applyFrameSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        return;
    }
    Size frame { static_cast<float>(width), static_cast<float>(height) };
    Director::getInstance()->setFrameSize(frame.width, frame.height);
    // The hook runs after the frame size is set and before the viewport is read, so that a canvas
    // it refits is the one measured.
    if (mResizeHook) {
        mResizeHook(frame);
    }
    const Viewport& canvas = Director::getInstance()->getViewport();
    // The larger scale is used, so that images are dense enough on the more stretched axis.
    updatePixelDensity(std::max(canvas.scaleX, canvas.scaleY));
}

bool SdlHost::windowPlace(WindowPlace& place) const
{
    if (mOptions.headless || mWindow.place().size.width <= 0 || mWindow.place().size.height <= 0) {
        return false;
    }
    place = mWindow.place();
    return true;
}

Point SdlHost::designToWindow(const Point& design) const
{
    return Director::getInstance()->convertToFrame(design);
}

Point SdlHost::windowToDesign(const Point& window) const
{
    return Director::getInstance()->convertToDesign(window);
}

void SdlHost::enterBackground(Application& app)
{
    if (mInBackground) {
        return;
    }
    mInBackground = true;
    // Touches are cancelled and the input released before the app is told, so it goes to the
    // background with no touch left open.
    TouchDispatcher::getInstance()->cancelAllTouches();
    mInput.release();
    app.applicationDidEnterBackground();
}

void SdlHost::enterForeground(Application& app)
{
    if (!mInBackground) {
        return;
    }
    mInBackground = false;
    app.applicationWillEnterForeground();
}

void SdlHost::handleEvent(const SDL_Event& event, Application& app)
{
    switch (event.type) {
    case SDL_QUIT:
        mQuit = true;
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            applyFrameSize(event.window.data1, event.window.data2);
            mWindow.rememberPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            mWindow.rememberPlace();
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
        return;
    case SDL_KEYDOWN: {
        // The host's own keys work whoever plays.
        SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_F11
            || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT))) {
            // A held key repeats: only the first press toggles, and the repeats are swallowed here
            // rather than passed to the game.
            if (!event.key.repeat) {
                mWindow.toggleFullscreen();
            }
            return;
        }
        if (key == SDLK_F3) {
            if (!event.key.repeat) {
                mLoop.toggleStats();
            }
            return;
        }
        break;
    }
    default:
        break;
    }
    mInput.handle(event);
}

void SdlHost::pumpEvents(Application& app)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        handleEvent(event, app);
    }
}

bool SdlHost::launch(Application& app)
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
    // The app may have set up its canvas while launching, so the hook and the pixel density are
    // run again for the same frame size.
    applyFrameSize(static_cast<int>(frame.width), static_cast<int>(frame.height));
    return true;
}

bool SdlHost::start(Application& app)
{
    if (!launch(app)) {
        return false;
    }
    mLoop.restart(mOptions.maxCatchUpSteps);
    return true;
}

bool SdlHost::pass(Application& app, double elapsed)
{
    auto ended = [this] { return mQuit || Director::getInstance()->isEnding(); };
    if (!mInitialised || ended()) {
        return false;
    }
    int due = mLoop.stepsDue(elapsed);
    unsigned long long drawnBefore = mRenderer->framesDrawn();
    for (int i = 0; i < due && !ended(); ++i) {
        pumpEvents(app);
        if (mQuit) {
            break;
        }
        // Events are pumped before each step, and only the last one due gets true: with 3 due,
        // step receives false, false, true.
        step(i == due - 1);
    }
    present(drawnBefore, false);
    // With no step due the events are still read, so the window keeps answering and a quit shows
    // in the result below.
    if (due == 0) {
        pumpEvents(app);
    }
    return !ended();
}

void SdlHost::stop(Application& app)
{
    if (!mInitialised) {
        return;
    }
    finish(app);
}

void SdlHost::finish(Application& app)
{
    // The app is told while the director and its textures still exist, so it can save its state
    // before they are torn down.
    enterBackground(app);
    mLoop.writeStats();
    mLoop.clearOverlay();
    stopPlatform();
}

void SdlHost::stopPlatform()
{
    if (!mInitialised) {
        return;
    }
    // The loop runs once more after end, with no time passed, so that the director can act on the
    // request before it is destroyed.
    Director::getInstance()->end();
    Director::getInstance()->mainLoop(0);
    // Everything that holds a texture goes before the renderer that made it.
    Director::destroyInstance();
    TextureCache::destroyInstance();
    LabelTTF::setTextRasterizer(nullptr);
    AudioEngine::getInstance()->setBackend(nullptr);
    AutoreleasePool::getInstance()->drain();
    // The engine let go of its share above; if this is the last one, the backend's destructor
    // closes the mixer.
    mAudio.reset();
    platformStopped();
    if (SDL_Window* window = mWindow.window()) {
        SDL_HideWindow(window);
    }
    mInitialised = false;
}

void SdlHost::shutdown()
{
    stopPlatform();
    // The renderer stays until the host goes: the app's own objects may still let go
    // of a texture when the app is destroyed after the run.
    mRenderer.reset();
    // The host's renderer was made from the window's own, so it has to go before the window
    // closes.
    mWindow.close();
    if (mStartedVideo) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        mStartedVideo = false;
    }
}

} // namespace plat::sdl
