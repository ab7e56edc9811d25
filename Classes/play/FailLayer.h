#pragma once

#include "play/ResultScreen.h"
#include "shop/ShopOpener.h"

#include <json/value.h>

// The screen of a lost level. It only reports: the score against the level's best, and
// each goal with how far the player got and whether it was met. From here the player
// replays, goes back to the level table, or opens the shop's upgrade page over it.
class FailLayer : public ResultScreen, public ShopOpener {
public:
    static constexpr int kReplayTag = 0;
    static constexpr int kMenuTag = 1;
    static constexpr int kUpgradeTag = 2;
    static constexpr int kLeaderboardTag = 3;
    static constexpr float kDropTime = 1.0f;
    // The panel stands on this line once it has dropped in from above the screen.
    static constexpr float kPanelBottom = 204;
    // Goal rows, from the top one down.
    static constexpr float kRowX = 114;
    static constexpr float kFirstRowY = 138;
    static constexpr float kRowStep = 48;
    // The plate under each goal row: the HUD's counter plate, stretched along the row.
    static constexpr const char* kRowPlate = "score_back.png";
    static constexpr float kRowPlateX = 214;

    static FailLayer* create();
    bool init() override;

    // The panel has landed: the scores, the goals and the buttons go on it.
    void failBgActionCallback();
    void showSores();
    void showTaskList();
    void showTaskTimeInfo();
    void showTaskScoreInfo(float x, float y);
    void showTaskJewelsInfo(int kind, float x, float y);

    // Replay, the level table and the leaderboard are the result screens' own handlers.
    void toUpgrade();
    // The shop opened from here has closed: the screen and its buttons take touches again.
    void backFromShop() override;

    // The screen and every button on it are deaf while the shop lies over them.
    bool isShopOpen() const { return mShopOpen; }

    // Whether the panel has landed, the shop is up, and the level's record as the screen
    // read it.
    Json::Value dump() const;

protected:
    FailLayer() = default;

private:
    // A goal row: its mark (met or not), its icon and "done/asked" in the small digits.
    void addTaskRow(bool met, plat::Texture2D* icon, plat::Point iconAt, int done, int asked,
        float labelScale, plat::Point labelAt, plat::Point markAt);

    bool mLanded = false;
    bool mShopOpen = false;
};
