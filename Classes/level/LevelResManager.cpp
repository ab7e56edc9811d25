/*
 * Keeps one list of texture cache keys for the level's pictures and uses it both to clear the
 * cache and to judge late arrivals. Both loaders append the path they are given. The asynchronous
 * callback looks its path up again, so emptying the list also turns a pending load into one that
 * is dropped on arrival.
 */
#include "level/LevelResManager.h"

#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>

LevelResManager* LevelResManager::shareLevelResManager()
{
    // Never destroyed: the texture cache it talks to may already be gone at exit.
    static auto* instance = new LevelResManager();
    return instance;
}

plat::Texture2D* LevelResManager::createLevelRes(const std::string& dir, const char* name)
{
    std::string path = dir + (name ? name : "");
    plat::Texture2D* texture = plat::TextureCache::getInstance()->addImage(path);
    mPaths.push_back(path);
    return texture;
}

void LevelResManager::createLevelRes(const std::string& dir, const char* name, plat::Sprite* sprite)
{
    std::string path = dir + (name ? name : "");
    // Listed before the load starts, because the callback treats an unlisted path as one whose
    // level has left.
    mPaths.push_back(path);
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    if (plat::Texture2D* cached = cache->textureForKey(path)) {
        // A replay: the level left behind is still on the stage with this picture.
        if (sprite) {
            sprite->setTexture(cached);
        }
        return;
    }
    // Holds a reference so the sprite outlives the wait for its picture.
    plat::RefPtr<plat::Sprite> target(sprite);
    cache->addImageAsync(path, [this, path, target](plat::Texture2D* texture) {
        if (std::find(mPaths.begin(), mPaths.end(), path) == mPaths.end()) {
            plat::TextureCache::getInstance()->removeTextureForKey(path);
            return;
        }
        if (texture && target) {
            target->setTexture(texture);
        }
    });
}

void LevelResManager::removeLevelRes()
{
    for (const std::string& path : mPaths) {
        plat::TextureCache::getInstance()->removeTextureForKey(path);
    }
    mPaths.clear();
}

void LevelResManager::forgetLevelRes(std::size_t begin, std::size_t end)
{
    // With 5 paths, a range of 3 to 9 is cut to 3 to 5 and erases the last two.
    end = std::min(end, mPaths.size());
    if (begin < end) {
        mPaths.erase(mPaths.begin() + static_cast<std::ptrdiff_t>(begin), mPaths.begin() + static_cast<std::ptrdiff_t>(end));
    }
}
