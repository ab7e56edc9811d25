#include "platform/backend/sdl/DisplayProbe.h"

#include <SDL.h>

namespace plat::sdl {

bool hasDisplay()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    bool ok = SDL_GetNumVideoDisplays() > 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

} // namespace plat::sdl
