#pragma once

namespace plat::sdl {

// True when SDL can open a video device (a real display, or the dummy driver when
// it was chosen on purpose).
bool hasDisplay();

} // namespace plat::sdl
