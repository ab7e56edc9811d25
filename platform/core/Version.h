#pragma once

namespace plat {

// The game's version as the build names it.
const char* versionString();

} // namespace plat
