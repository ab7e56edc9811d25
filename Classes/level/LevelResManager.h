#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace plat {
class Sprite;
class Texture2D;
}

// Remembers every image the level in play put into the texture cache, so that all of
// them leave the cache with the level. One for the whole process; main thread only.
class LevelResManager {
public:
    static LevelResManager* shareLevelResManager();

    // Loads `dir` + `name` into the cache and remembers it; nullptr when the image cannot
    // be loaded (the cache logs why). A name loaded twice is remembered twice.
    plat::Texture2D* createLevelRes(const std::string& dir, const char* name);
    // The same, but decoded on the loading workers: `sprite` shows the image from the
    // frame it arrives in (at once when it is cached already), so building a level never
    // waits for its pictures. An image that arrives after its level has left goes again.
    void createLevelRes(const std::string& dir, const char* name, plat::Sprite* sprite);
    // Drops every remembered image from the cache, in the order they were loaded.
    void removeLevelRes();
    // Forgets the remembered images from `begin` up to `end` (indexes into the list),
    // leaving the cache as it is; those after them move up.
    void forgetLevelRes(std::size_t begin, std::size_t end);
    const std::vector<std::string>& getLevelResPaths() const { return mPaths; }

private:
    LevelResManager() = default;
    std::vector<std::string> mPaths;
};
