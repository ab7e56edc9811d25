#pragma once

#include <optional>
#include <string>

// The game's command line.
struct LaunchOptions {
    int level = 0; // 0: start at the loading screen
    std::string language; // "en" or "zh"; empty: from the locale
    std::string dataDir;
    std::optional<long> seed;
    bool mute = false;
    bool fullscreen = false;
    bool headless = false;
    long frames = -1; // -1: run until the player quits
    std::string screenshot;
    std::string script;
    std::string dump;
    bool help = false;
    bool version = false;
};

// Parses argv. On a bad command line returns false with a message for the player
// (the caller prints it and exits with status 2).
bool parseOptions(int argc, const char* const* argv, LaunchOptions& options, std::string& error);

// The --help text.
std::string usageText();

// "zh…" in LC_ALL, else LC_MESSAGES, else LANG picks Chinese; anything else English.
std::string languageFromEnvironment();
