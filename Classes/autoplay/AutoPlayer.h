#pragma once

#include "autoplay/BotSkill.h"
#include "autoplay/ChainForecast.h"
#include "autoplay/PlayerInput.h"
#include "autoplay/ShotPlanner.h"
#include "common/PropInfo.h"

#include <json/value.h>

#include <array>
#include <deque>
#include <random>
#include <vector>

class GameScene;

// A player in the game: after every frame it looks at the level (the chains and their
// balls, the shooter's current and next ball, the balls in flight, the props) and
// answers with what a person would do next with a finger: touch to aim and lift to
// fire, touch the swap button or a plate, slide the shooter, press a prop button. It
// never calls the rules itself; what it does goes through the same input as a touch.
// When the result screen is up it closes the game.
class AutoPlayer {
public:
    // Frames the result screen stays before the game is closed.
    static constexpr int kResultFrames = 30;
    static constexpr int kResultFramesWatched = 240;

    // `seed` feeds its own random numbers (the aim's error), never the game's.
    AutoPlayer(const BotSkill& skill, unsigned long seed, bool watched = false);

    // After frame `frame` has run: the input for frame `frame` + 1.
    std::vector<PlayerInput> afterFrame(long frame);

    bool closing() const { return mClosing; }

    // The run so far: won, score, stars, frames, shots, removals, combos, jewels, coins, props
    // used and how close any chain came to its end.
    Json::Value report() const;

private:
    struct Due {
        long frame = 0;
        PlayerInput input;
    };

    void observe(GameScene& scene, long frame);
    void play(GameScene& scene, long frame);
    bool useProp(GameScene& scene, long frame, int danger, bool clearingLoses, const float* jewelWant,
        const std::vector<ChainForecast>& chains);
    void tap(long frame, const plat::Point& at, int hold);
    // Fires `shot` as a hand would: the aim strays by the skill's error (off the plates).
    void shoot(long frame, const ShotPlanner::Shot& shot, const ShotPlanner::Shooter& shooter);
    float aimNoise();

    BotSkill mSkill;
    bool mWatched = false;
    std::mt19937 mRandom;
    std::deque<Due> mDue;
    long mBusyUntil = 0;
    long mReadySince = -1;
    long mLastProp = -100000;
    long mResultSeen = -1;
    bool mClosing = false;

    // What the report tells.
    int mLevel = 0;
    bool mDecided = false;
    bool mWon = false;
    int mScore = 0;
    int mStars = 0;
    long mDecidedFrame = 0;
    long mLastFrame = 0;
    long mBeganFrame = -1;
    int mShots = 0;
    int mIntoSpace = 0;
    long mRemovedAtStart = -1;
    long mRemoved = 0;
    int mCombos = 0;
    int mBestCombo = 0;
    int mLastCombo = 0;
    int mJewels = 0;
    int mCoinsAtStart = -1;
    int mCoins = 0;
    // By prop index; the report names those on the HUD.
    std::array<int, kPropTotal> mPropsUsed {};
    int mClosest = -1;
};
