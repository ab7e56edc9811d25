/*
 * Holds the player's coins, switches and props in one object that is made on first use, filled
 * from the preference store, changed in memory and written back whole by save(). The kPropInfos
 * table drives both the loading and the storing of props, and a prop's index there is also its
 * position in mProps. A save that reached the store ends with the hook, through which WinJournal
 * learns that its copy of the settings is old. Effects and music are started from here too, behind
 * their two switches.
 */
#include "progress/DDConfig.h"

#include "progress/SaveNotice.h"

#include "platform/core/AudioEngine.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefault.h"

#include "common/Tally.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kBgMusic = "sounds/bgMusic.mp3";
constexpr int kDefaultStock = 2;

// `type` must be a valid index into kPropInfos. Level kMaxPropLevel is itself allowed, so a
// strength row holds kMaxPropLevel + 1 values.
float valueFor(int type, int level)
{
    if (kPropInfos[type].upgradeRow < 0 || level < 0 || level > kMaxPropLevel) {
        return 0;
    }
    return kPropInfos[type].strength[level];
}

} // namespace

DDConfig* DDConfig::mConfig = nullptr;

DDConfig* DDConfig::shareConfig()
{
    if (!mConfig) {
        // Set before init() runs, so anything reached from init() that asks for the instance gets
        // this one instead of making another.
        mConfig = new DDConfig();
        mConfig->init();
    }
    return mConfig;
}

// Saves nothing: changes since the last save() are lost, and pointers taken from shareConfig() are
// no longer valid.
void DDConfig::purgeConfig()
{
    delete mConfig;
    mConfig = nullptr;
}

void DDConfig::init()
{
    plat::UserDefault* store = plat::UserDefault::getInstance();
    // A balance or stock outside 0 … the ceiling (an edited or damaged store) is brought
    // back into range.
    mCoinNum = std::clamp(store->getIntegerForKey("kPerference_coin", 200), 0, kTallyCeiling);
    initProps();
    mSound = store->getBoolForKey("kPerference_sound", true);
    mMusic = store->getBoolForKey("kPerference_music", true);
    mAimGuide = store->getBoolForKey("kPerference_aim_guide", true);
    if (store->repaired()) {
        SaveNotice::post(SaveNotice::Kind::SettingsRepaired);
    }
}

void DDConfig::initProps()
{
    plat::UserDefault* store = plat::UserDefault::getInstance();
    mProps.clear();
    for (int type = 0; type < kPropTotal; ++type) {
        const PropInfo& info = kPropInfos[type];
        // A prop without a stock key starts at 0 on each load, because putProps() has no key to
        // store its count under.
        int count = info.stockKey
            ? std::clamp(store->getIntegerForKey(info.stockKey, kDefaultStock), 0, kTallyCeiling)
            : 0;
        int level = info.levelKey ? store->getIntegerForKey(info.levelKey, 0) : 0;
        // A level outside the table (an edited or damaged store) would read past the
        // strength rows; it is brought back into range.
        if (level < 0 || level > kMaxPropLevel) {
            int clamped = std::clamp(level, 0, kMaxPropLevel);
            plat::log(plat::Priority::Warn, "DDConfig: stored level %d of prop %d is out of range, using %d", level,
                type, clamped);
            // A stored -3 becomes 0 here; the store keeps the old number until the props are next
            // put into it.
            level = clamped;
        }
        mProps.push_back(std::make_unique<Prop>(type, count, level, valueFor(type, level)));
    }
    if (mProps.size() != kPropTotal) {
        plat::logAssert("Classes/DDConfig", "initProps", __LINE__);
    }
}

namespace {
DDConfig::SavedHook gSavedHook = nullptr;
}

void DDConfig::setSavedHook(SavedHook hook)
{
    gSavedHook = hook;
}

bool DDConfig::save()
{
    plat::UserDefault* store = plat::UserDefault::getInstance();
    store->setIntegerForKey("kPerference_coin", mCoinNum);
    store->setBoolForKey("kPerference_sound", mSound);
    store->setBoolForKey("kPerference_music", mMusic);
    store->setBoolForKey("kPerference_aim_guide", mAimGuide);
    // The props go into the store before its first write: a game killed between the two
    // writes must not keep the coins of a purchase without the prop bought with them.
    putProps();
    bool stored = store->flush();
    // The call stands left of && so that it runs even when the first flush failed; the result is
    // true only when both flushes succeeded.
    stored = saveProps() && stored;
    if (stored && gSavedHook) {
        gSavedHook();
    }
    return stored;
}

bool DDConfig::saveProps()
{
    putProps();
    return plat::UserDefault::getInstance()->flush();
}

void DDConfig::putProps() const
{
    plat::UserDefault* store = plat::UserDefault::getInstance();
    for (const auto& prop : mProps) {
        const PropInfo& info = kPropInfos[prop->type];
        if (info.stockKey) {
            store->setIntegerForKey(info.stockKey, prop->count);
        }
        if (info.levelKey) {
            store->setIntegerForKey(info.levelKey, prop->level);
        }
    }
}

void DDConfig::addCoins(int amount)
{
    setCoinNum(addTally(getCoinNum(), amount));
}

int DDConfig::getPropCount(int index) const
{
    return mProps[index]->count;
}

// Returns the new stock, which addTally() may have limited, so the change can be smaller than `n`.
int DDConfig::addPropCount(int index, int n)
{
    return mProps[index]->count = addTally(mProps[index]->count, n);
}

int DDConfig::reducePropCount(int index, int n)
{
    return mProps[index]->count = addTally(mProps[index]->count, -n);
}

int DDConfig::getPropLevel(int index) const
{
    return mProps[index]->level;
}

float DDConfig::getPropValue(int index) const
{
    return mProps[index]->value;
}

// `level` is the new level itself, not a step. It is set before the row check, so a prop without
// an upgrade row takes the level but keeps its value.
void DDConfig::upgradeProp(int index, int level)
{
    Prop* prop = mProps[index].get();
    prop->level = level;
    if (kPropInfos[prop->type].upgradeRow < 0) {
        plat::log(plat::Priority::Info, " [DDConfig::upgradeProp]  无效的 propIndex ");
        return;
    }
    prop->value = valueFor(prop->type, level);
}

float DDConfig::computePercentIncrease(int row, int level) const
{
    const int prop = propOfUpgradeRow(row);
    if (prop < 0) {
        return 0;
    }
    // The top level has no next one: v[level + 1] would read past the row.
    if (level < 0 || level > kMaxPropLevel - 1) {
        plat::logAssert("Classes/DDConfig", "computePercentIncrease", __LINE__);
        return 0;
    }
    const float* v = kPropInfos[prop].strength;
    // Strengths of 10 and then 12 give (12 / 10 - 1) * 100 = 20 percent.
    return (v[level + 1] / v[level] - 1.0f) * 100.0f;
}

void DDConfig::preLoadEffect(const char* path)
{
    plat::AudioEngine::getInstance()->preloadEffect(path);
}

unsigned DDConfig::playEffect(const char* path, bool loop)
{
    if (!mSound) {
        return 0;
    }
    return plat::AudioEngine::getInstance()->playEffect(path, loop);
}

// Not tied to mSound, so an effect started before the switch went off can still be stopped.
void DDConfig::stopEffect(unsigned id)
{
    plat::AudioEngine::getInstance()->stopEffect(id);
}

void DDConfig::playBgMusic()
{
    plat::AudioEngine* audio = plat::AudioEngine::getInstance();
    if (mMusic && !audio->isBackgroundMusicPlaying()) {
        audio->playBackgroundMusic(kBgMusic, true);
    }
}

void DDConfig::toggleMusic()
{
    plat::AudioEngine* audio = plat::AudioEngine::getInstance();
    if (mMusic) {
        mMusic = false;
        audio->pauseBackgroundMusic();
    } else {
        // Must come before playBgMusic(), which does nothing while mMusic is false.
        mMusic = true;
        playBgMusic();
    }
}

void DDConfig::toggleSound()
{
    mSound = !mSound;
}

// The pause leaves mMusic true, since it is the player's choice and enterForeground() reads it to
// decide whether to play again.
void DDConfig::enterBackground()
{
    plat::AudioEngine* audio = plat::AudioEngine::getInstance();
    if (mMusic && audio->isBackgroundMusicPlaying()) {
        audio->pauseBackgroundMusic();
    }
    save();
}

void DDConfig::enterForeground()
{
    if (mMusic) {
        playBgMusic();
    }
}
