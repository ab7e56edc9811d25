#include "Options.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool parseLong(const char* text, long low, long high, long& out)
{
    // Digits only: strtol would also take leading blanks and a sign (" 5", "+5").
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

std::string* fileOption(LaunchOptions& options, const char* arg)
{
    if (std::strcmp(arg, "--screenshot") == 0) {
        return &options.screenshot;
    }
    if (std::strcmp(arg, "--script") == 0) {
        return &options.script;
    }
    if (std::strcmp(arg, "--dump") == 0) {
        return &options.dump;
    }
    return nullptr;
}

} // namespace

std::string usageText()
{
    return "Usage: glimmora [options]\n"
           "\n"
           "Glimmora, a ball-chain shooter in a glimmering gem cavern.\n"
           "\n"
           "Options:\n"
           "  --level N          start level N (1-100) directly\n"
           "  --lang en|zh       language of the game's pictures and texts (default: from the locale)\n"
           "  --data-dir DIR     keep settings, records and logs in DIR instead of\n"
           "                     $XDG_DATA_HOME/glimmora/\n"
           "  --seed S           seed the game's random numbers (two runs with one seed play alike)\n"
           "  --mute             no music and no sound effects\n"
           "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --headless         no window: draw offscreen (needs --frames)\n"
           "  --frames N         end after N frames (at 60 frames a second)\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --script FILE      play timed input from FILE, one event a line:\n"
           "                       FRAME touch-begin X Y | FRAME touch-move X Y | FRAME touch-end X Y\n"
           "                       FRAME back | FRAME close      (X, Y in design points; # starts a comment)\n"
           "                       FRAME pointer-move X Y | FRAME right-click X Y | FRAME wheel X Y NOTCHES\n"
           "                       FRAME key space|p             (the desktop mouse with no button held, keys)\n"
           "  --dump FILE        at exit, write a JSON snapshot of the game to FILE\n"
           "  --help             show this text\n"
           "  --version          show the version\n"
           "\n"
           "Controls: the shooter follows the mouse, a left click fires, the right button or Space\n"
           "swaps the balls, P pauses, the wheel scrolls the lists; Escape or Backspace is the back key,\n"
           "F11 or Alt+Enter toggles fullscreen.\n"
           "\n"
           "Without a display: glimmora --headless --frames 300 --screenshot shot.png, or xvfb-run -a glimmora\n";
}

bool parseOptions(int argc, const char* const* argv, LaunchOptions& options, std::string& error)
{
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = std::string("glimmora: ") + name + " needs a value (see --help)";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--level") == 0) {
            const char* v = value(i, arg);
            long level = 0;
            if (!v) {
                return false;
            }
            if (!parseLong(v, 1, 100, level)) {
                error = std::string("glimmora: --level takes a level number from 1 to 100, not \"") + v + "\"";
                return false;
            }
            options.level = static_cast<int>(level);
        } else if (std::strcmp(arg, "--lang") == 0) {
            const char* v = value(i, arg);
            if (!v) {
                return false;
            }
            if (std::strcmp(v, "en") != 0 && std::strcmp(v, "zh") != 0) {
                error = std::string("glimmora: --lang takes en or zh, not \"") + v + "\"";
                return false;
            }
            options.language = v;
        } else if (std::strcmp(arg, "--data-dir") == 0) {
            const char* v = value(i, arg);
            if (!v) {
                return false;
            }
            if (!*v) {
                error = "glimmora: --data-dir needs a folder";
                return false;
            }
            options.dataDir = v;
        } else if (std::strcmp(arg, "--seed") == 0) {
            const char* v = value(i, arg);
            long seed = 0;
            if (!v) {
                return false;
            }
            if (!parseLong(v, 0, 0x7fffffffL, seed)) {
                error = std::string("glimmora: --seed takes a whole number from 0 to 2147483647, not \"") + v + "\"";
                return false;
            }
            options.seed = seed;
        } else if (std::strcmp(arg, "--mute") == 0) {
            options.mute = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            options.fullscreen = true;
        } else if (std::strcmp(arg, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(arg, "--frames") == 0) {
            const char* v = value(i, arg);
            long frames = 0;
            if (!v) {
                return false;
            }
            if (!parseLong(v, 1, 100000000L, frames)) {
                error = std::string("glimmora: --frames takes a positive number of frames, not \"") + v + "\"";
                return false;
            }
            options.frames = frames;
        } else if (std::string* file = fileOption(options, arg)) {
            const char* v = value(i, arg);
            if (!v) {
                return false;
            }
            if (!*v) {
                error = std::string("glimmora: ") + arg + " needs a file name";
                return false;
            }
            *file = v;
        } else {
            error = std::string("glimmora: unknown option \"") + arg + "\" (see --help)";
            return false;
        }
    }
    if (options.headless && options.frames < 0) {
        error = "glimmora: --headless needs --frames N (a headless run has no window to close)";
        return false;
    }
    return true;
}

std::string languageFromEnvironment()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            return std::strncmp(value, "zh", 2) == 0 ? "zh" : "en";
        }
    }
    return "en";
}
