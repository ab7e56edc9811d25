#pragma once

#include "platform/core/Log.h"

#include <optional>
#include <string>
#include <vector>

// The game's command line.
struct LaunchOptions {
    int level = 0; // 0: start at the loading screen
    std::string levelFile; // --level-file FILE: a level file of anyone's, played directly
    std::string language; // "en" or "zh"; empty: from the locale
    std::string dataDir;
    std::optional<long> seed;
    bool mute = false;
    bool fullscreen = false;
    bool headless = false;
    int scale = 0; // window (or headless canvas) this many times the design size; 0: fit the screen
    bool aimGuide = true;
    long frames = -1; // -1: run until the player quits
    std::string screenshot;
    std::string script;
    std::string dump;
    // The autoplayer, its reports and replays.
    bool autoplay = false;
    std::vector<int> skills { 5 }; // --skill N or, for a report, a list such as 1,3,5
    int levelsFrom = 0; // --levels A-B: 0 when not given
    int levelsTo = 0;
    int seeds = 0; // --seeds N: 0 when not given
    int chainFrom = 0; // --autoplay-levels A-B: 0 when not given
    int chainTo = 0;
    // The props a played run starts with: "stock" (a fresh data folder's two of each),
    // "none", or "campaign" (none, and what the skill's shopping buys with the coins).
    std::string props = "stock";
    // A campaign: each seed one player through the levels in order.
    std::string campaign;
    int attempts = 5; // --attempts K: tries of a level before it is a wall
    bool oneProcess = false; // a report's runs one after another here, not in child processes
    std::string report;
    std::string record;
    std::string replay;
    std::string stats; // per-frame logic and draw time, with a summary, at exit
    std::optional<plat::Priority> logLevel; // --log-level: the lowest priority logged
    bool help = false;
    bool version = false;
};

// Parses argv. On a bad command line returns false with a message for the player
// (the caller prints it and exits with status 2).
bool parseOptions(int argc, const char* const* argv, LaunchOptions& options, std::string& error);

// The lowest priority the log keeps: --log-level, else the value of GLIMMORA_LOG_LEVEL
// given in `environment` (may be null), else info, so that the game's debug lines appear
// only when asked for. A value in the environment that names no level is left out, with
// a line for the player in `warning`.
plat::Priority logLevelFor(const LaunchOptions& options, const char* environment, std::string& warning);

// The --help text.
std::string usageText();

// "zh…" in LC_ALL, else LC_MESSAGES, else LANG picks Chinese; anything else English.
std::string languageFromEnvironment();
