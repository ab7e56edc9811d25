// glimreview: photographs single screens and effects of the game on the offscreen stage,
// for a person to look at.
//
//     glimreview chain|feel|hud|play|rate|result|store ARGS...
//
// Each subcommand says what it takes when called without it.

#include "Subcommands.h"

#include <cstdio>
#include <cstring>

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int, char**);
    const char* what;
};

constexpr Subcommand kSubcommands[] = {
    { "chain", reviewChain, "a level's chains rolling in, with a removal, score numbers and a combo" },
    { "editor", reviewEditor, "the level editor: blank, a track drawn, a broken rule, its panels, My levels" },
    { "feel", reviewFeel, "frame sequences of the aim guide, a match, a combo and the props at work" },
    { "hud", reviewHud, "the start tips, the HUD in play, the pause screen and the end tips" },
    { "play", reviewPlay, "the shooter: a shot, loaded prop balls and every prop at work" },
    { "rate", reviewRate, "\"Rate\" over a screen: running, with its rating and failed" },
    { "result", reviewResult, "the success and failure screens" },
    { "store", reviewStore, "the level table and the shop's pages" },
};

int usage()
{
    std::fprintf(stderr, "usage: glimreview chain|feel|hud|play|rate|result|store ARGS...\n");
    for (const Subcommand& sub : kSubcommands) {
        std::fprintf(stderr, "  %-7s %s\n", sub.name, sub.what);
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        return usage();
    }
    for (const Subcommand& sub : kSubcommands) {
        if (std::strcmp(argv[1], sub.name) == 0) {
            return sub.run(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "glimreview: no subcommand %s\n", argv[1]);
    return usage();
}
