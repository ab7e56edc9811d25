/*
 * Turns the command line into a LaunchOptions in two passes: parseOptions walks the arguments and
 * checks each value by itself, then checkBotOptions checks how the options go together and
 * switches on those that others imply. The test that a headless run can end comes last, because it
 * depends on what the second pass switched on. A failure at any point returns false with one
 * message and leaves the options partly filled, so they are not to be used then. Two separate
 * functions settle the log level and the language from the environment.
 */
#include "Options.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Reads a whole decimal number within low to high, both included. On failure `out` keeps its old
// value, so a caller's default survives. Null and empty text fail at the first test, since the
// terminating zero is not a digit.
bool parseLong(const char* text, long low, long high, long& out)
{
    // Digits only: strtol would also take leading blanks and a sign (" 5", "+5").
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) {
        return false;
    }
    // strtol reports overflow only through errno, and it does not clear an old error, so errno has
    // to be zeroed first. The test of `*end` then refuses trailing characters: "12x" stops at the
    // x and fails.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

// Maps an option that takes a file name to the field that holds it, or null for any other
// argument. The pointer leads into `options`, so parseOptions can share one branch for the missing
// value, the empty name and the assignment; another such option needs just a line here and one in
// the help text.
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
    if (std::strcmp(arg, "--report") == 0) {
        return &options.report;
    }
    if (std::strcmp(arg, "--campaign") == 0) {
        return &options.campaign;
    }
    if (std::strcmp(arg, "--record") == 0) {
        return &options.record;
    }
    if (std::strcmp(arg, "--replay") == 0) {
        return &options.replay;
    }
    if (std::strcmp(arg, "--stats") == 0) {
        return &options.stats;
    }
    if (std::strcmp(arg, "--level-file") == 0) {
        return &options.levelFile;
    }
    return nullptr;
}

// --skill 1..5 (a list for a report), --levels A-B (or N), --seeds N.
bool parseBotOption(const char* arg, const char* v, LaunchOptions& options, std::string& error)
{
    const std::string name = arg;
    const std::string text = v;
    if (name == "--skill") {
        // Drops the default skill 5, or the list of an earlier --skill, so that the last one given
        // counts.
        options.skills.clear();
        std::size_t from = 0;
        // The test is <= so that an empty piece at the end is still parsed and refused: in "1,"
        // the second round starts at 2, equal to the size, and reads "". For "1,3,5" the rounds
        // start at 0, 2 and 4, and the next start, 6, ends the loop. Empty text fails in its first
        // round.
        while (from <= text.size()) {
            // Without another comma find gives npos, which min turns into the end of the text;
            // `comma + 1` then lies past the end and stops the loop rather than wrapping to 0.
            const std::size_t comma = std::min(text.find(',', from), text.size());
            long skill = 0;
            if (!parseLong(text.substr(from, comma - from).c_str(), 1, 5, skill)) {
                error = "glimmora: --skill takes 1 to 5 (or a list such as 1,3,5), not \"" + text + "\"";
                return false;
            }
            options.skills.push_back(static_cast<int>(skill));
            from = comma + 1;
        }
        return true;
    }
    // Both options share one syntax and differ in the pair of fields they fill. Since a level is
    // at least 1, a stored 0 keeps meaning that the option was not given.
    if (name == "--levels" || name == "--autoplay-levels") {
        const std::size_t dash = text.find('-');
        long a = 0;
        long b = 0;
        // A single number stands for a range of one: "7" gives a = 7, and `(b = a)` copies it and
        // counts as true because a is not 0. "3-9" is cut at the first dash into 3 and 9. "3-" and
        // "-9" fail on their empty half, and "1-2-3" fails because "2-3" is not a whole number.
        const bool ok = dash == std::string::npos
            ? parseLong(text.c_str(), 1, 100, a) && (b = a)
            : parseLong(text.substr(0, dash).c_str(), 1, 100, a) && parseLong(text.substr(dash + 1).c_str(), 1, 100, b);
        // A range that runs backwards, such as 9-3, is refused rather than swapped.
        if (!ok || a > b) {
            error = "glimmora: " + name + " takes a range of levels such as 1-10, not \"" + text + "\"";
            return false;
        }
        (name == "--levels" ? options.levelsFrom : options.chainFrom) = static_cast<int>(a);
        (name == "--levels" ? options.levelsTo : options.chainTo) = static_cast<int>(b);
        return true;
    }
    if (name == "--props") {
        if (text != "none" && text != "stock" && text != "campaign") {
            error = "glimmora: --props takes none, stock or campaign, not \"" + text + "\"";
            return false;
        }
        options.props = text;
        return true;
    }
    if (name == "--attempts") {
        long attempts = 0;
        if (!parseLong(v, 1, 100, attempts)) {
            error = "glimmora: --attempts takes a number of tries from 1 to 100, not \"" + text + "\"";
            return false;
        }
        options.attempts = static_cast<int>(attempts);
        return true;
    }
    // Whatever name was not matched above is taken as --seeds. A new option added to the caller's
    // list therefore needs its own branch before this point, or its value would be stored as a
    // number of seeds.
    long seeds = 0;
    if (!parseLong(v, 1, 100000, seeds)) {
        error = "glimmora: --seeds takes a number of seeds from 1 to 100000, not \"" + text + "\"";
        return false;
    }
    options.seeds = static_cast<int>(seeds);
    return true;
}

// Checks the combinations after the whole line has been read, so the order in which the player
// gave the options does not matter. The conflicts are tested against what was typed; most of the
// implied switches are set at the end for that reason, as autoplay set early by a report would
// look like a typed --autoplay.
bool checkBotOptions(LaunchOptions& options, std::string& error, bool attemptsGiven)
{
    if (!options.report.empty() && !options.campaign.empty()) {
        error = "glimmora: --report and --campaign are two ways of playing; give one";
        return false;
    }
    // True for the two ways of playing many runs; from here on it stands for either of them.
    const bool many = !options.report.empty() || !options.campaign.empty();
    // Ranges and seed counts start at 1, so a value above 0 shows that the option was given.
    if ((options.levelsFrom > 0 || options.seeds > 0) && !many) {
        error = "glimmora: --levels and --seeds go with --report FILE or --campaign FILE";
        return false;
    }
    if (options.oneProcess && options.report.empty()) {
        error = "glimmora: --one-process goes with --report FILE";
        return false;
    }
    // The number of attempts has a default of 5, so the field cannot show whether the player typed
    // it; the flag from parseOptions tells a typed 5 from the default.
    if (attemptsGiven && options.campaign.empty()) {
        error = "glimmora: --attempts goes with --campaign FILE";
        return false;
    }
    if (!options.replay.empty() && (options.autoplay || many || !options.script.empty())) {
        error = "glimmora: --replay plays its own input; it does not go with --autoplay, --report, --campaign or "
                "--script";
        return false;
    }
    if (options.autoplay && !options.script.empty()) {
        error = "glimmora: --autoplay plays by itself; it does not go with --script";
        return false;
    }
    if (options.chainFrom > 0 && (many || !options.replay.empty() || options.level > 0)) {
        error = "glimmora: --autoplay-levels plays its own levels; it does not go with --report, --campaign, "
                "--replay or --level";
        return false;
    }
    // --report and --seeds are left out of this list on purpose: a report can play the one file
    // with each seed and skill. It is --levels, which would name other levels, that conflicts.
    if (!options.levelFile.empty()
        && (!options.campaign.empty() || options.levelsFrom > 0 || !options.replay.empty() || options.level > 0
            || options.chainFrom > 0)) {
        error = "glimmora: --level-file plays that one level; it does not go with --level, --levels, --campaign, "
                "--replay or --autoplay-levels";
        return false;
    }
    // Set only after the tests of autoplay against --replay and --script, so those judge the typed
    // option. It also lets a headless chain pass the later test for --frames.
    if (options.chainFrom > 0) {
        options.autoplay = true;
    }
    // The list is never empty here, as it starts with one entry and a successful --skill adds at
    // least one. A single run has use for one skill, so two or more need a report or a campaign.
    if (options.skills.size() > 1 && !many) {
        error = "glimmora: a list of skills goes with --report FILE or --campaign FILE";
        return false;
    }
    if (many) {
        // A report or a campaign is the autoplayer's, headless and silent.
        options.autoplay = true;
        options.headless = true;
        options.mute = true;
    }
    return true;
}

} // namespace

// The limits and defaults written here, such as levels 1-100, scale 1 to 4 and 5 attempts, are
// plain text, not taken from the parser or from LaunchOptions, so a change there has to be
// repeated here.
std::string usageText()
{
    return "Usage: glimmora [options]\n"
           "\n"
           "Glimmora, a ball-chain shooter in a glimmering gem cavern.\n"
           "\n"
           "Options:\n"
           "  --level N          start level N (1-100) directly\n"
           "  --level-file FILE  play the level file FILE (a level of your own, or one shared\n"
           "                     with you); exit status 2 when it cannot be played. With --report,\n"
           "                     the autoplayer plays that level with each seed and skill\n"
           "  --lang en|zh       language of the game's pictures and texts (default: from the locale)\n"
           "  --data-dir DIR     keep settings, records and logs in DIR instead of\n"
           "                     $XDG_DATA_HOME/glimmora/\n"
           "  --seed S           seed the game's random numbers (two runs with one seed play alike)\n"
           "  --mute             no music and no sound effects\n"
           "  --fullscreen       start in fullscreen (F11 or Alt+Enter toggles it)\n"
           "  --headless         no window: draw offscreen (needs --frames)\n"
           "  --scale N          window (or headless picture) N times 480x854, N from 1 to 4\n"
           "  --no-aim-guide     no dotted aiming line while the mouse button or finger is down\n"
           "  --frames N         end after N frames (at 60 frames a second)\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --script FILE      play timed input from FILE, one event a line:\n"
           "                       FRAME touch-begin X Y | FRAME touch-move X Y | FRAME touch-end X Y\n"
           "                       FRAME back | FRAME close      (X, Y in design points; # starts a comment)\n"
           "                       FRAME pointer-move X Y | FRAME right-click X Y | FRAME wheel X Y NOTCHES\n"
           "                       FRAME key space|p             (the desktop mouse with no button held, keys)\n"
           "  --dump FILE        at exit, write a JSON snapshot of the game to FILE\n"
           "  --autoplay         the game plays itself, through the same touches a player uses\n"
           "  --skill N          how well it plays: 1 (beginner) to 5 (expert, the default);\n"
           "                     a report takes a list such as 1,3,5\n"
           "  --report FILE      play each level of --levels (or the --level-file) with each seed of\n"
           "                     --seeds headless, in parallel on all cores, and write the results\n"
           "                     as JSON\n"
           "  --levels A-B       the levels of a report or campaign (default: --level, or 1; a\n"
           "                     campaign 1-100)\n"
           "  --seeds N          seeds of a report or campaign: --seed (default 1) and the N-1 after it\n"
           "  --props none|stock|campaign  the props each run of a report starts with: none, a fresh\n"
           "                     folder's stock (the default), or what the skill buys with its coins\n"
           "  --campaign FILE    each seed one player from a fresh data folder through the levels in\n"
           "                     order (coins, props and upgrades carry over), headless, in parallel\n"
           "                     on all cores; the results as JSON\n"
           "  --attempts K       tries of a level in a campaign before it is a wall (default 5)\n"
           "  --one-process      play a report's runs one after another in this process, each\n"
           "                     as from a fresh data folder (the parallel report does so per seed)\n"
           "  --autoplay-levels A-B  the autoplayer plays A to B in one run, each level twice (the\n"
           "                     second through Replay), then A again, until closed; it logs the\n"
           "                     live objects, resident memory and heap as each level starts\n"
           "  --record FILE      write the run's seed, level and input to FILE, to be replayed\n"
           "  --replay FILE      play a recorded run again, headless or in a window\n"
           "  --stats FILE       write each frame's logic and draw time to FILE, with a summary at\n"
           "                     the end (median, p99, worst, frames over budget); F3 shows them\n"
           "                     in the window\n"
           "  --log-level L      log lines at L and above: debug, info (the default), warn or error;\n"
           "                     GLIMMORA_LOG_LEVEL in the environment does the same\n"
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
    // Fetches the value of the option at `i`. The index is taken by reference and moved on, so the
    // loop's own increment then skips the value. The next argument is taken as it stands, even
    // when it begins with a dash. At the end of the line it sets `error` and returns null, and the
    // callers just return false.
    auto value = [&](int& i, const char* name) -> const char* {
        if (i + 1 >= argc) {
            error = std::string("glimmora: ") + name + " needs a value (see --help)";
            return nullptr;
        }
        return argv[++i];
    };
    bool attemptsGiven = false;
    // Starts at 1 because argv[0] is the program's name. An option given twice keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Only sets a flag: the rest of the line is still parsed, and a mistake in it still
            // makes the call fail.
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--level") == 0) {
            const char* v = value(i, arg);
            long level = 0;
            if (!v) {
                return false;
            }
            // 0 is refused, since in LaunchOptions it stands for a start at the loading screen.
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
            // An empty folder name would look the same as the option not being given, because the
            // field is empty by default.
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
            // 0 is a valid seed, which is why the field is an optional: it tells seed 0 from no
            // seed. The upper bound is the largest 32-bit signed value, so it fits a long on every
            // platform.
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
        } else if (std::strcmp(arg, "--no-aim-guide") == 0) {
            options.aimGuide = false;
        } else if (std::strcmp(arg, "--log-level") == 0) {
            const char* v = value(i, arg);
            plat::Priority level = plat::Priority::Info;
            if (!v) {
                return false;
            }
            if (!plat::priorityNamed(v, level)) {
                error = std::string("glimmora: --log-level takes debug, info, warn or error, not \"") + v + "\"";
                return false;
            }
            // Stored in an optional, so that logLevelFor can tell a typed "info" from no option
            // and let it win over the environment.
            options.logLevel = level;
        } else if (std::strcmp(arg, "--scale") == 0) {
            const char* v = value(i, arg);
            long scale = 0;
            if (!v) {
                return false;
            }
            if (!parseLong(v, 1, 4, scale)) {
                error = std::string("glimmora: --scale takes a whole number from 1 to 4, not \"") + v + "\"";
                return false;
            }
            options.scale = static_cast<int>(scale);
        } else if (std::strcmp(arg, "--frames") == 0) {
            const char* v = value(i, arg);
            long frames = 0;
            if (!v) {
                return false;
            }
            // The least value is 1, so the default -1 stays free to mean that no limit was given.
            if (!parseLong(v, 1, 100000000L, frames)) {
                error = std::string("glimmora: --frames takes a positive number of frames, not \"") + v + "\"";
                return false;
            }
            options.frames = frames;
        } else if (std::strcmp(arg, "--autoplay") == 0) {
            options.autoplay = true;
        } else if (std::strcmp(arg, "--one-process") == 0) {
            options.oneProcess = true;
        } else if (std::strcmp(arg, "--skill") == 0 || std::strcmp(arg, "--levels") == 0
            || std::strcmp(arg, "--seeds") == 0 || std::strcmp(arg, "--autoplay-levels") == 0
            || std::strcmp(arg, "--props") == 0 || std::strcmp(arg, "--attempts") == 0) {
            // The `or` with the old value keeps the flag set when another option of this group
            // follows --attempts.
            attemptsGiven = attemptsGiven || std::strcmp(arg, "--attempts") == 0;
            const char* v = value(i, arg);
            if (!v) {
                return false;
            }
            // parseBotOption tells the options apart by name, so the names in this condition and
            // its branches have to be kept in step.
            if (!parseBotOption(arg, v, options, error)) {
                return false;
            }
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
            // Reached by plain words too: there are no positional arguments, so a bare file name
            // is reported as an unknown option.
            error = std::string("glimmora: unknown option \"") + arg + "\" (see --help)";
            return false;
        }
    }
    // Has to come before the headless test below. A lone --report FILE switches on headless and
    // autoplay here, and autoplay then excuses it from needing --frames.
    if (!checkBotOptions(options, error, attemptsGiven)) {
        return false;
    }
    // An autoplayed or replayed run is let through without a frame count; any other headless run
    // needs one. A negative count means that --frames was not given.
    if (options.headless && options.frames < 0 && !options.autoplay && options.replay.empty()) {
        error = "glimmora: --headless needs --frames N (a headless run has no window to close)";
        return false;
    }
    return true;
}

// The command line wins outright: with --log-level given the environment is not looked at, so a
// bad value there brings no warning.
plat::Priority logLevelFor(const LaunchOptions& options, const char* environment, std::string& warning)
{
    if (options.logLevel) {
        return *options.logLevel;
    }
    plat::Priority level = plat::Priority::Info;
    // The three tests run in order. A missing or empty variable stops at the first two and leaves
    // info without a warning; a known name fills `level` and makes the last test false; an unknown
    // one enters the block.
    if (environment && *environment && !plat::priorityNamed(environment, level)) {
        warning = std::string("glimmora: GLIMMORA_LOG_LEVEL takes debug, info, warn or error, not \"") + environment
            + "\"; logging at info";
        // Set again so that the result does not depend on what the failed lookup left in `level`.
        level = plat::Priority::Info;
    }
    return level;
}

// The first variable that is set and not empty decides alone, even when it is not Chinese:
// LC_ALL=C with LANG=zh_CN.UTF-8 gives "en". An empty variable counts as not set.
std::string languageFromEnvironment()
{
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            // Compares just the first two letters, so zh_CN.UTF-8 and zh_TW both match.
            return std::strncmp(value, "zh", 2) == 0 ? "zh" : "en";
        }
    }
    return "en";
}
