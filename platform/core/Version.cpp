#include "platform/core/Version.h"

namespace plat {

// Returns a string literal, so callers must not free it.
const char* versionString()
{
    return "0.1.0";
}

} // namespace plat
