// The game's entry point on the Linux desktop.
#include "platform/backend/sdl/DisplayProbe.h"
#include "platform/core/Version.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            headless = true;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("glimmora %s\n", plat::versionString());
            return 0;
        }
    }
    if (!headless && !plat::sdl::hasDisplay()) {
        std::fprintf(stderr,
            "glimmora: no display found. Run it headless with `glimmora --headless --frames N "
            "--screenshot FILE`, or in a virtual display with `xvfb-run -a glimmora`.\n");
        return 1;
    }
    return 0;
}
