#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"
#include "platform/core/Sprite.h"

#include <json/value.h>

#include <cstdint>

class LevelInPlay;
class TransparentButton;

namespace plat {
class LabelAtlas;
}

// What the two result screens share: the dim over the level and the panel on it, their
// digits and buttons, the handlers of the buttons both have, and the level's record as
// both read it. Each screen claims every touch, so nothing beneath it can be touched.
class ResultScreen : public plat::Layer {
public:
    static constexpr uint8_t kDimOpacity = 160;
    static constexpr uint8_t kPressedOpacity = 147;
    static constexpr const char* kRankButton = "rank_btn.png";
    static constexpr const char* kResultAtlas = "success_number.png";

    // A number in the result screens' digits; `maxWidth` > 0 shrinks a long one into its box.
    static plat::LabelAtlas* resultNumber(
        int value, float scale, plat::Point anchor, plat::Point at, float maxWidth = 0);
    // The width of the score and best boxes, which hold nine digits.
    static constexpr float kScoreBoxWidth = 118;
    // The level's number in the result digits, or the name of a level of the player's own.
    static plat::Node* levelTitle(int level, plat::Point at);
    static TransparentButton* resultButton(const char* image, float scale, plat::Point at);
    static void playClick();
    // The level's record as both screens read it. A level is only played once its record
    // exists, so a missing one is logged and read as a best of 0.
    static Json::Value readRecord(int level);

    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;

    void replayBtnClicked();
    void menuBtnClicked();
    void leaderboardBtnClicked();

    plat::Sprite* getBackground() const { return mBackground.get(); }

protected:
    ResultScreen() = default;

    // The layer claiming touches at the buttons' priority, the dim, and the panel of
    // image `background` in mBackground (not yet placed); the level in play, or nullptr
    // (logged under `screen`'s name) when there is none or the panel is missing.
    const LevelInPlay* initResultScreen(const char* screen, const char* background);
    // Its buttons lead to the level table and to the level again.
    void prefetchNextScreens();

    plat::RefPtr<plat::Sprite> mBackground;
    int mLevel = 0;
    Json::Value mRecord;
};
