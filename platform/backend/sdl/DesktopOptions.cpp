/*
 * Turns the command line into a DesktopOptions in one pass from left to right, starting after the
 * program name. A flag that takes a value looks at the next argument and steps past it once it has
 * proved valid, and a flag given twice keeps its later value. The first bad value ends the pass,
 * with the options and `rest` still holding what came before it.
 */
#include "platform/backend/sdl/DesktopOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat::sdl {

namespace {

bool parseNumber(const char* text, double& out)
{
    if (!text || !*text) {
        return false;
    }
    char* end = nullptr;
    out = std::strtod(text, &end);
    // The whole text must be a number: "30fps" fails because `end` stops at the "f". isfinite()
    // turns away "inf" and "nan", which strtod accepts.
    return end && *end == '\0' && std::isfinite(out);
}

} // namespace

bool parseDesktopOptions(
    int argc, char** argv, DesktopOptions& options, std::vector<std::string>& rest, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        double number = 0;
        auto wantsNumber = [&](double lowest) {
            if (!parseNumber(value, number) || number < lowest) {
                error = arg + " needs a number" + (lowest > 0 ? " above 0" : "");
                return false;
            }
            ++i;
            return true;
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--frames") {
            if (!wantsNumber(1)) {
                return false;
            }
            // A fraction is cut off, so "2.9" gives 2 frames.
            options.frames = static_cast<int>(number);
        } else if (arg == "--screenshot-frame") {
            if (!wantsNumber(1)) {
                return false;
            }
            options.screenshotFrame = static_cast<int>(number);
        } else if (arg == "--screenshot-scale") {
            if (!wantsNumber(0)) {
                return false;
            }
            options.screenshotScale = static_cast<float>(number);
        } else if (arg == "--screenshot") {
            if (!value || !*value) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = value;
            ++i;
        } else if (arg == "--window") {
            int w = 0;
            int h = 0;
            char tail = 0;
            // `tail` catches anything after the height: "720x1280" fills two fields and passes,
            // while "720x1280p" fills three and "720" one, and both are refused.
            if (!value || std::sscanf(value, "%dx%d%c", &w, &h, &tail) != 2 || w < 1 || h < 1 || w > 16384
                || h > 16384) {
                error = "--window needs a size such as 720x1280";
                return false;
            }
            options.windowSize = { static_cast<float>(w), static_cast<float>(h) };
            ++i;
        } else {
            rest.push_back(arg);
        }
    }
    return true;
}

} // namespace plat::sdl
