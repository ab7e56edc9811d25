#include "platform/backend/web/BrowserHost.h"

#include "platform/core/Application.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"
#include "platform/core/WaitingAudioBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace plat::web {

namespace {

BrowserHost* gHost = nullptr;

// Decoding a large picture takes tens of milliseconds; without workers the loading
// screen still moves when each frame gives at most this much to it.
constexpr double kDecodeBudgetSeconds = 0.008;

EM_JS(void, tellPage, (const char* what), { Module.platWeb.gameEvent(UTF8ToString(what)); });
EM_JS(void, restoreSavesIn, (const char* folder), { Module.platWeb.restoreSaves(UTF8ToString(folder)); });
EM_JS(int, pageHasWebGL, (), { return Module.platWeb.hasWebGL() ? 1 : 0; });
EM_JS(
    int, pageFileReady, (const char* path), { return Module.platWeb.fileReady(UTF8ToString(path)) ? 1 : 0; });

// The sound device while the page still fetches the music and the sounds; the audio
// engine owns it, so that it goes with the device when the game ends.
std::weak_ptr<WaitingAudioBackend> gWaitingAudio;

} // namespace

BrowserHost::BrowserHost(sdl::DesktopOptions options, Application& app)
    : mHost(std::move(options))
    , mApp(app)
{
    gHost = this;
    // A page draws through the browser's WebGL: the device nodes that tell a desktop it
    // has a GPU never exist in the page's own file system. Without WebGL, SDL's rasteriser
    // draws, and it fills a canvas of the page's own size only (on a HiDPI canvas, just
    // its top-left corner, with touches landing where the full picture would be): the
    // canvas then keeps one pixel a point, and the page says why it looks soft.
    if (pageHasWebGL()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    } else {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "1");
        log(Priority::Warn,
            "BrowserHost: no WebGL in this browser; drawing in software at one pixel a point");
        tellPage("no-acceleration");
    }
}

BrowserHost::~BrowserHost()
{
    if (gHost == this) {
        gHost = nullptr;
    }
}

BrowserHost* BrowserHost::current()
{
    return gHost;
}

void BrowserHost::setFrameHook(std::function<void(unsigned long long)> hook)
{
    mHost.setFrameHook(std::move(hook));
}

void BrowserHost::setResizeHook(std::function<void(const Size&)> hook)
{
    mHost.setResizeHook(std::move(hook));
}

void BrowserHost::restoreSaves(const std::string& folder, std::function<void()> ready)
{
    mSavesReady = std::move(ready);
    restoreSavesIn(folder.c_str());
}

void BrowserHost::savesRestored()
{
    if (auto ready = std::move(mSavesReady)) {
        mSavesReady = nullptr;
        ready();
    }
}

bool BrowserHost::start()
{
#ifndef __EMSCRIPTEN_PTHREADS__
    TextureCache::getInstance()->setMainThreadDecoding(kDecodeBudgetSeconds);
#endif
    // The music and the sounds arrive after the menu's first frame; until then the
    // game's sound waits for them rather than stalling the page to fetch them.
    AudioEngine* audio = AudioEngine::getInstance();
    if (std::shared_ptr<AudioBackend> device = audio->sharedBackend()) {
        auto waiting = std::make_shared<WaitingAudioBackend>(
            device, [](const std::string& path) { return pageFileReady(path.c_str()) != 0; });
        gWaitingAudio = waiting;
        audio->setBackend(waiting);
    }
    if (!mHost.start(mApp)) {
        tellPage("failed");
        return false;
    }
    mRunning = true;
    mLastFrameMs = 0;
    // 0 frames a second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(&BrowserHost::onAnimationFrame, this, 0, 0);
    return true;
}

void BrowserHost::onAnimationFrame(void* self)
{
    static_cast<BrowserHost*>(self)->frame();
}

void BrowserHost::frame()
{
    if (!mRunning) {
        return;
    }
    double now = emscripten_get_now();
    double elapsed = mLastFrameMs > 0 ? (now - mLastFrameMs) / 1000.0 : 0;
    bool first = mLastFrameMs == 0;
    mLastFrameMs = now;
    bool going = mHost.pass(mApp, elapsed);
    if (first) {
        tellPage("first-frame");
    }
    if (!going) {
        finish();
    }
}

void BrowserHost::finish()
{
    if (!mRunning) {
        return;
    }
    mRunning = false;
    emscripten_cancel_main_loop();
    mHost.stop(mApp);
    tellPage("ended");
}

void BrowserHost::setHidden(bool hidden)
{
    if (!mRunning) {
        return;
    }
    if (hidden) {
        mHost.goToBackground(mApp);
    } else {
        mHost.comeToForeground(mApp);
        // The hidden time is not played back.
        mLastFrameMs = emscripten_get_now();
    }
}

void BrowserHost::pressBack()
{
    if (mRunning) {
        Director::getInstance()->queueBackKey();
    }
}

} // namespace plat::web

// What the page script calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void plat_web_saves_restored()
{
    if (plat::web::BrowserHost* host = plat::web::BrowserHost::current()) {
        host->savesRestored();
    }
}

EMSCRIPTEN_KEEPALIVE void plat_web_set_hidden(int hidden)
{
    if (plat::web::BrowserHost* host = plat::web::BrowserHost::current()) {
        host->setHidden(hidden != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void plat_web_files_arrived()
{
    if (auto waiting = plat::web::gWaitingAudio.lock()) {
        waiting->filesArrived();
    }
}

EMSCRIPTEN_KEEPALIVE void plat_web_back()
{
    if (plat::web::BrowserHost* host = plat::web::BrowserHost::current()) {
        host->pressBack();
    }
}

} // extern "C"
