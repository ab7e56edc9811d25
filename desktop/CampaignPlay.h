#pragma once

#include <json/value.h>

class DDConfig;

// One player's campaign, played in one run of the game: the levels in order from a
// fresh data folder, as the result screens lead (Next after a win, Replay after a loss),
// so that coins, props and upgrades carry from level to level. A lost level is tried
// again up to the number of attempts, and before each new try the player may shop by
// its skill's policy; a level lost every time is a wall, and the campaign goes on to
// the next level all the same, so that the later levels are still measured.
class CampaignPlay {
public:
    enum class Next {
        Replay, // the same level again
        Level, // the next level
        Done, // the campaign is over
    };

    CampaignPlay(int skill, long seed, int from, int to, int attempts);

    // The player's data as the campaign starts.
    void begin(const DDConfig& config);
    int level() const { return mLevel; }
    // The autoplayer's report of a try that has reached its result screen (or was cut
    // off); the coins it won are in `config` already. Shops before a retry.
    Next tryEnded(const Json::Value& run, DDConfig& config);

    // {"skill", "seed", "attempts", "levels": [...], and the campaign's totals}.
    Json::Value result() const;

private:
    void closeLevel(const DDConfig& config, bool wall);

    int mSkill = 5;
    long mSeed = 1;
    int mTo = 100;
    int mAttempts = 5;
    int mLevel = 1;
    int mCoinsAtStart = 0;
    Json::Value mCurrent; // the level being tried
    Json::Value mLevels { Json::arrayValue };
};
