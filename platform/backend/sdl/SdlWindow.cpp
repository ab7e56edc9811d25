#include "platform/backend/sdl/SdlWindow.h"

#include "platform/core/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace plat::sdl {

namespace {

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

} // namespace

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

bool SdlWindow::open(const DesktopOptions& options, const Size& design)
{
    Size size = options.windowSize;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int display = 0;
    if (options.hasWindowPosition && size.width > 0 && size.height > 0) {
        display = displayHolding(options.windowPosition, size);
        if (display >= 0) {
            x = static_cast<int>(options.windowPosition.x);
            y = static_cast<int>(options.windowPosition.y);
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
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    mWindow = SDL_CreateWindow(
        options.title.c_str(), x, y, static_cast<int>(size.width), static_cast<int>(size.height), flags);
    if (!mWindow) {
        log(Priority::Error, "Desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    if (!options.iconPath.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconPath.c_str())) {
            SDL_SetWindowIcon(mWindow, icon);
            SDL_FreeSurface(icon);
        }
    }
    Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool software = !hasGraphicsDevice() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (software) {
        // Without a graphics device OpenGL is a software rasteriser too, and one that
        // brings a compiler of some sixty megabytes into the process; SDL's own
        // rasteriser into the window's shared-memory image is lighter and no slower
        // for a picture this size.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        log(Priority::Info, "Desktop: no graphics device; drawing in software");
    } else {
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_ACCELERATED | vsync);
    }
    if (!mRenderer) {
        if (!software) {
            log(Priority::Info, "Desktop: no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!mRenderer) {
        log(Priority::Error, "Desktop: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    // Fullscreen from the start still keeps the windowed size to return to.
    mPlace.position = { static_cast<float>(x == SDL_WINDOWPOS_CENTERED
                                ? usable.x + (usable.w - static_cast<int>(size.width)) / 2
                                : x),
        static_cast<float>(
            y == SDL_WINDOWPOS_CENTERED ? usable.y + (usable.h - static_cast<int>(size.height)) / 2 : y) };
    mPlace.size = size;
    rememberPlace();
    return true;
}

void SdlWindow::close()
{
    if (mRenderer) {
        SDL_DestroyRenderer(mRenderer);
        mRenderer = nullptr;
    }
    if (mWindow) {
        SDL_DestroyWindow(mWindow);
        mWindow = nullptr;
    }
}

void SdlWindow::toggleFullscreen()
{
    if (!mWindow) {
        return;
    }
    bool full = (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::rememberPlace()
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

} // namespace plat::sdl
