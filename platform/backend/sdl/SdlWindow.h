#pragma once

#include "platform/backend/sdl/DesktopOptions.h"

#include <SDL.h>

namespace plat::sdl {

// The largest portrait of `design`'s shape that fits `usable`, at 90 % of its height.
Size fitWindowToScreen(const Size& usable, const Size& design);

// The game's window (in a page, the canvas): opened where it was left when that place is
// still on a screen, with the renderer that draws into it, and its last place and size
// kept for the next run.
class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow() { close(); }
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window and its renderer for `options` (the window's size, place,
    // fullscreen, icon and vsync), of `design`'s shape when no size is given. False
    // (with a log line) when either cannot be made.
    bool open(const DesktopOptions& options, const Size& design);
    void close();

    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }

    void toggleFullscreen();
    // Notes the window's place and size, unless it fills the screen or is minimised.
    void rememberPlace();
    // The last place and size before it went fullscreen or closed.
    const WindowPlace& place() const { return mPlace; }

private:
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    WindowPlace mPlace;
};

} // namespace plat::sdl
