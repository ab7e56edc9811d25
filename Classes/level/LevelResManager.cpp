#include "level/LevelResManager.h"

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

void LevelResManager::removeLevelRes()
{
    for (const std::string& path : mPaths) {
        plat::TextureCache::getInstance()->removeTextureForKey(path);
    }
    mPaths.clear();
}

void LevelResManager::forgetLevelRes(std::size_t begin, std::size_t end)
{
    end = std::min(end, mPaths.size());
    if (begin < end) {
        mPaths.erase(mPaths.begin() + static_cast<std::ptrdiff_t>(begin), mPaths.begin() + static_cast<std::ptrdiff_t>(end));
    }
}
