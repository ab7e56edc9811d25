#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// How level files travel between the player's levels folder and the world outside the
// game where the player cannot reach that folder: a web page keeps it in the browser's
// storage. The host installs one at launch; with none (the desktop, whose folder is an
// ordinary folder) "My levels" says where the folder is instead.
class LevelExchange {
public:
    // A file the player chose: its name as the outside world gave it (never a path to
    // be trusted) and its bytes, cut off after `limit` + 1 of them, so that a file too
    // large is told by its size without being read whole.
    struct Offered {
        std::string name;
        std::string bytes;
    };
    using Arrival = std::function<void(std::vector<Offered> files)>;

    virtual ~LevelExchange() = default;

    // nullptr when the host has none.
    static LevelExchange* current();
    // Not owned; nullptr removes it.
    static void setCurrent(LevelExchange* exchange);

    // Asks the player for level files. `arrived` runs later on the game's thread,
    // between frames, with what they chose; not at all when they chose nothing.
    virtual void chooseFiles(std::size_t limit, Arrival arrived) = 0;
    // Hands `bytes` to the player as a file named `name` (the browser downloads it).
    virtual void offerFile(const std::string& name, const std::string& bytes) = 0;
};
