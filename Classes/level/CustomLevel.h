#pragma once

#include "level/LevelFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A level file of the player's own (or one someone shared), from anywhere: read with
// the same reader and held to the same rules as the game's hundred before any of it is
// played. It plays under level number kLevel, and its records are kept by the hash of
// its bytes, so renaming or moving the file keeps them and a changed level starts anew.
//
// A level is one file, so it can be shared alone: the pictures it names are the game's
// own, by their names in the resource folder ("all_test_level/lv7/game_bg.jpg").
//
// The file is outside input: its size is checked before it is read, and its paths'
// length before they are sampled, so a hostile file costs no more than a real one.
class CustomLevel {
public:
    // The level number a custom level plays under; the hundred are 1 to 100.
    static constexpr int kLevel = 0;
    // Our level files are a few kilobytes.
    static constexpr std::size_t kFileLimit = std::size_t(1) << 20;
    // The most paths a level has, and how long all its control polygons together may be
    // (a Bezier path is never longer than its control polygon): about a hundred
    // canvases, far beyond any level that fits its 12 s margin on the screen.
    static constexpr std::size_t kMaxPaths = 8;
    static constexpr double kMaxPolygonLength = 100000;

    // Reads, parses and checks the file at `path`. Null, and in `error` what is wrong in
    // words naming the line or member ("path 1 point 40 leaves the playfield"), when it
    // cannot be played.
    static std::unique_ptr<CustomLevel> load(const std::string& path, std::string& error);
    // The same for a text already read; `path` only names it.
    static std::unique_ptr<CustomLevel> fromText(
        const std::string& path, const std::string& text, std::string& error);

    const LevelFile& file() const { return mFile; }
    const std::string& path() const { return mPath; }
    // The file's name without its folder and ".json": what the lists show.
    std::string name() const;
    // 16 hexadecimal digits of the hash of the file's bytes.
    const std::string& key() const { return mKey; }

    // The number play goes by (run lengths, prop balls, the star score) for level
    // `level`: ours their own; the player's level in play the one of ours its file
    // plays like ("like_level"), or our first when it names none.
    static int playedAs(int level);

    // The custom level in play, or nullptr when one of the hundred is (or none).
    static const CustomLevel* current();
    static void setCurrent(std::unique_ptr<CustomLevel> level);

    // The player's own levels: "levels/" in the player's folder (empty when there is
    // none), and the level files (".json") in a folder, in name order, at most kMaxListed.
    static constexpr std::size_t kMaxListed = 200;
    static std::string playerFolder();
    static std::vector<std::string> filesIn(const std::string& folder);

    // Why the file's paths are too many or too long to sample, or "" when they are not.
    static std::string sizeRefusal(const LevelFile& file);

    // The FNV-1a hash of `bytes`, as key() writes it.
    static std::string hashKey(const std::string& bytes);

private:
    LevelFile mFile;
    std::string mPath;
    std::string mKey;
};
