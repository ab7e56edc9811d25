#include "platform/backend/web/BrowserHost.h"

#include "platform/core/Application.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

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

} // namespace

BrowserHost::BrowserHost(sdl::DesktopOptions options, Application& app)
    : mHost(std::move(options))
    , mApp(app)
{
    gHost = this;
    // A page draws through the browser's WebGL. The device nodes that tell a desktop it
    // has a GPU never exist in the page's own file system, and SDL's rasteriser in a page
    // fills only a point-sized corner of a HiDPI canvas.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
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

EMSCRIPTEN_KEEPALIVE void plat_web_back()
{
    if (plat::web::BrowserHost* host = plat::web::BrowserHost::current()) {
        host->pressBack();
    }
}

} // extern "C"
