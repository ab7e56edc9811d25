#pragma once

#include <cstddef>
#include <string>

// A level file brought into the player's levels folder from outside it (a browser's file
// picker). It is held to the rules a played file is, and only a file that passes is
// stored, under a plain name of the game's own making: the name that came with it picks
// no folder, hides no file and never replaces one of the player's levels.
class LevelImport {
public:
    enum class Result {
        Stored,
        // The same bytes are in the folder already, under `name`; nothing was written.
        AlreadyThere,
        Refused,
    };
    struct Outcome {
        Result result = Result::Refused;
        // The file's name in the folder, or the plain name a refused file would have had.
        std::string name;
        std::string path;
        // Why it was refused: the level rules' words, after the file's name.
        std::string error;
    };

    // The longest name the game gives a stored file, ".json" aside, in bytes.
    static constexpr std::size_t kMaxStem = 64;

    // A plain file name made from `offered`: its last part only, without control
    // characters, characters that mean something to a shell or another system, broken
    // UTF-8, leading dots or trailing spaces, at most kMaxStem bytes before its ".json";
    // "level.json" when nothing is left.
    static std::string plainName(const std::string& offered);

    // Checks `bytes` as a level file named `offered` and stores it in `folder` (made
    // when missing): under its plain name, or that name with " (2)", " (3)", ... when the
    // name holds another level already.
    static Outcome store(const std::string& folder, const std::string& offered, const std::string& bytes);
};
