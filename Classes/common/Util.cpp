/*
 * Finds cached textures by ball colour, prop effect or goal kind, and adds prefetching and small
 * number and layout helpers. The texture lookups end in getTexture2DFromCache, and an index or
 * kind outside their tables is logged and answered with null.
 */
#include "common/Util.h"

#include "common/PropInfo.h"

#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

namespace {

// The assertion lines of these lookups have always named these lines of Classes/Util;
// bug reports and log filters rely on them, so they stay fixed whatever the layout here.
constexpr int kBallTextureAssertLine = 117;
constexpr int kBallAnimationAssertLine = 123;
constexpr int kPropEffectAssertLine = 140;

} // namespace

plat::Texture2D* getTexture2DFromCache(const char* name)
{
    // Names from the tables can be null, as PropInfo::icon is for the colorful prop.
    if (!name) {
        return nullptr;
    }
    return plat::TextureCache::getInstance()->textureForKey(name);
}

plat::Texture2D* getBallTexture(int colour)
{
    // Tested unsigned, so a negative colour fails too.
    if (static_cast<unsigned>(colour) >= kBallColorCount) {
        // Execution goes on after the log line, so callers have to cope with the null.
        plat::logAssert("Classes/Util", "getBallTexture", kBallTextureAssertLine);
        return nullptr;
    }
    return getTexture2DFromCache(kBallTextureNames[colour]);
}

plat::Texture2D* getBallAnimationTexture(int colour)
{
    if (static_cast<unsigned>(colour) >= kBallColorCount) {
        plat::logAssert("Classes/Util", "getBallAnimationTexture", kBallAnimationAssertLine);
        return nullptr;
    }
    return getTexture2DFromCache(kBallAnimationNames[colour]);
}

plat::Texture2D* getPropEffectTexture(int index)
{
    // Tested unsigned, so a negative index fails too.
    const int prop = static_cast<unsigned>(index) < static_cast<unsigned>(kPropBallKinds)
        ? propIndexOfKind(index + 1)
        : -1;
    // An index out of range and a kind no row holds both arrive as -1, which must not index
    // kPropInfos.
    if (prop < 0) {
        plat::logAssert("Classes/Util", "getPropEffectTexture", kPropEffectAssertLine);
        return nullptr;
    }
    return getTexture2DFromCache(kPropInfos[prop].effectImage);
}

plat::Texture2D* getTaskIconTexture(int goalKind)
{
    if (goalKind == 2) {
        return getTexture2DFromCache("mix_jewels.png");
    }
    // The kinds must match exactly: 16 finds entry 2, the blue jewel, while a sum such as 12
    // matches none and is logged.
    for (int c = 0; c < kBallColorCount; ++c) {
        if (goalKind == kJewelGoalKinds[c]) {
            return getTexture2DFromCache(kJewelImageNames[c]);
        }
    }
    plat::log(
        plat::Priority::Error, "pTaskIndex : %d, [getTaskIconTexture] the pTaskIndex error !!!!", goalKind);
    return nullptr;
}

void prefetchImages(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        plat::TextureCache::getInstance()->prefetch(name);
    }
}

void cancelPrefetchedImages(const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        plat::TextureCache::getInstance()->cancelPrefetch(name);
    }
}

float absFloat(float x)
{
    return x > 0 ? x : -x;
}

float lengthSquare(const plat::Point& a, const plat::Point& b)
{
    // Compare the result with a squared limit: (0, 0) to (3, 4) gives 25, not 5.
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    return dx * dx + dy * dy;
}

void fitToWidth(plat::Node* label, float scale, float maxWidth)
{
    if (!label) {
        return;
    }
    const float width = label->getContentSize().width;
    // A width of 200 at scale 1 with a maxWidth of 150 gives 0.75. The width > 0 test guards the
    // division.
    label->setScale(width * scale > maxWidth && width > 0 ? maxWidth / width : scale);
}
