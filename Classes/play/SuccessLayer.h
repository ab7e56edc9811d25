#pragma once

#include "play/ResultScreen.h"

#include <json/value.h>

#include <string>

// The screen of a won level. It pays out once, as it is built: the coins, the stars and
// the record, the next level unlocked, the new total on the leaderboard. Its animations
// (stars dropping onto their sockets, jewels flying into the coin counter) only show
// what has already been paid.
class SuccessLayer : public ResultScreen {
public:
    static constexpr int kCoinLabelTag = 0;
    static constexpr int kStarsNeedTag = 40;
    static constexpr int kJewelColours = 5; // red, yellow, blue, green, purple
    static constexpr int kCoinsPerJewel = 2;
    static constexpr int kLastLevel = 100;

    static SuccessLayer* create();
    bool init() override;

    // One star for a good score (above 4999 on the first nine levels, above 9999 from
    // level 10 on), and one or two more for five or ten jewels of any colours.
    static int computeStars(int level, int score, int jewels);
    // What the stars ask for: a star for this score, one for kStarJewels jewels and one
    // more for kStarManyJewels.
    static int starScore(int level) { return level < 10 ? 5000 : 10000; }
    static constexpr int kStarJewels = 5;
    static constexpr int kStarManyJewels = 10;
    // The line that tells it the player, in the game's language.
    static std::string starsNeedText(int level);
    // The same, short enough for a row of the level table.
    static std::string starsNeedShortText(int level);
    // The award coins of the level, and two for every jewel.
    static int computeCoins(int awardCoins, int jewels);

    // Replay, the level table and the leaderboard are the result screens' own handlers.
    void nextBtnClicked();

    // A jewel flight of that colour has reached the coin counter (node: the flying head).
    void redIncrease(plat::Node* node);
    void yellowIncrease(plat::Node* node);
    void blueIncrease(plat::Node* node);
    void greenIncrease(plat::Node* node);
    void purpleIncrease(plat::Node* node);
    // Steps of a star's drop.
    static void showNode(plat::Node* node);
    static void playSound();

    int getCoinCount() const { return mCoinCount; }
    int getStars() const { return mStars; }
    int getPayout() const { return mPayout; }
    // The best the screen shows: the record's best before this win, 0 when the level
    // had no record.
    int getShownBest() const { return mShownBest; }

    // Payout, stars, the counter and the level's record as this win left it.
    Json::Value dump() const;

protected:
    SuccessLayer() = default;

private:
    void addStars();
    void addJewelFlights();
    void jewelArrived(int colour, plat::Node* node);
    void updateCoinLabel();

    int mCoinCount = 0;
    int mStars = 0;
    int mPayout = 0;
    int mShownBest = 0;
    int mJewels[kJewelColours] = {};
};
