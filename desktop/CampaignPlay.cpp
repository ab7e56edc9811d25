/*
 * Keeps the running record of one player's campaign and decides after each try what is played
 * next. begin must come first, to note the opening coins; then each finished try goes through
 * tryEnded, which adds it to the current level's record and either shops for a retry or closes the
 * level and moves on. result sums up the closed levels only.
 */
#include "CampaignPlay.h"

#include "ShopPolicy.h"
#include "progress/DDConfig.h"

#include <algorithm>

CampaignPlay::CampaignPlay(int skill, long seed, int from, int to, int attempts)
    : mSkill(skill)
    , mSeed(seed)
    , mTo(to)
    , mAttempts(std::max(attempts, 1))
    , mLevel(from)
{
}

void CampaignPlay::begin(const DDConfig& config)
{
    mCoinsAtStart = config.getCoinNum();
    mCurrent = Json::Value(Json::objectValue);
    mCurrent["coinsBefore"] = mCoinsAtStart;
}

CampaignPlay::Next CampaignPlay::tryEnded(const Json::Value& run, DDConfig& config)
{
    Json::Value attempt(Json::objectValue);
    for (const char* key : { "won", "score", "stars", "shots", "shotsIntoSpace" }) {
        attempt[key] = run[key];
    }
    // Frames become seconds at 60 a second: 1800 frames are 30 seconds.
    attempt["seconds"] = run["frames"].asDouble() / 60;
    mCurrent["tries"].append(attempt);
    Json::Value& used = mCurrent["propsUsed"];
    // Made an object even when nothing was used, so that the level reports {} rather than null.
    if (!used.isObject()) {
        used = Json::Value(Json::objectValue);
    }
    for (const std::string& prop : run["propsUsed"].getMemberNames()) {
        if (const int n = run["propsUsed"][prop].asInt(); n > 0) {
            used[prop] = used[prop].asInt() + n;
        }
    }
    const bool won = run["won"].asBool();
    const int tries = static_cast<int>(mCurrent["tries"].size());
    // With five attempts, losses one to four lead to a replay and the fifth closes the level as a
    // wall. Shopping happens only before a replay, so the coins left after the last loss carry on
    // to the next level.
    if (!won && tries < mAttempts) {
        ShopPolicy::tally(ShopPolicy(mSkill).shop(config), mCurrent["propsBought"]);
        return Next::Replay;
    }
    // Must run before the level number and mCurrent change, as it reads both.
    closeLevel(config, !won);
    if (mLevel >= mTo) {
        return Next::Done;
    }
    ++mLevel;
    mCurrent = Json::Value(Json::objectValue);
    mCurrent["coinsBefore"] = config.getCoinNum();
    return Next::Level;
}

void CampaignPlay::closeLevel(const DDConfig& config, bool wall)
{
    // Needs at least one try on record, which tryEnded has just added. Score, stars and seconds
    // come from the last try, not the best: tries of 40, 35 and 50 seconds give "seconds" 50 and
    // "secondsAllTries" 125.
    const Json::Value& tries = mCurrent["tries"];
    const Json::Value& last = tries[tries.size() - 1];
    Json::Value level(Json::objectValue);
    level["level"] = mLevel;
    level["attempts"] = tries.size();
    level["won"] = !wall;
    level["wall"] = wall;
    level["firstTryWon"] = tries[0]["won"];
    level["score"] = last["score"];
    level["stars"] = last["stars"];
    level["seconds"] = last["seconds"];
    double all = 0;
    for (const Json::Value& each : tries) {
        all += each["seconds"].asDouble();
    }
    level["secondsAllTries"] = all;
    level["coinsBefore"] = mCurrent["coinsBefore"];
    level["coinsAfter"] = config.getCoinNum();
    // Stays null when the level had no retry, hence the empty object.
    level["propsBought"] = mCurrent["propsBought"].isObject() ? mCurrent["propsBought"] : Json::Value(Json::objectValue);
    level["propsUsed"] = mCurrent["propsUsed"];
    level["tries"] = tries;
    mLevels.append(level);
}

Json::Value CampaignPlay::result() const
{
    Json::Value out(Json::objectValue);
    out["skill"] = mSkill;
    out["seed"] = static_cast<Json::Int64>(mSeed);
    out["attempts"] = mAttempts;
    out["coinsAtStart"] = mCoinsAtStart;
    int won = 0;
    int walls = 0;
    int stars = 0;
    int tries = 0;
    for (const Json::Value& level : mLevels) {
        won += level["won"].asBool() ? 1 : 0;
        walls += level["wall"].asBool() ? 1 : 0;
        stars += level["stars"].asInt();
        tries += level["attempts"].asInt();
    }
    out["levelsPlayed"] = mLevels.size();
    out["levelsWon"] = won;
    out["walls"] = walls;
    out["stars"] = stars;
    out["tries"] = tries;
    // With no level closed yet, the player still has the opening coins.
    out["coinsAtEnd"] = mLevels.empty() ? mCoinsAtStart : mLevels[mLevels.size() - 1]["coinsAfter"].asInt();
    out["levels"] = mLevels;
    return out;
}
