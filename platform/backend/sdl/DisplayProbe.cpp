#include "platform/backend/sdl/DisplayProbe.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace plat::sdl {

bool hasDisplay()
{
    // SDL falls back to its offscreen driver when nothing else opens; that is no
    // display for a player, unless a driver was chosen on purpose.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    bool ok = SDL_GetNumVideoDisplays() > 0 && driver
        && ((chosen && *chosen)
            || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

} // namespace plat::sdl
