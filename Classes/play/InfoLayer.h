#pragma once

#include <string>
#include <vector>

#include "common/PropInfo.h"

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"

class GameProgress;

namespace plat {
class LabelAtlas;
}

// The HUD over the playfield: the score, the level badge with its progress bar, the
// goals with their counters or the survive clock, the pause button, and the prop
// buttons with the player's stock. It shows and forwards; the two things it owns are
// the survive clock, whose end decides the level, and the prop buttons' cooldowns.
class InfoLayer : public plat::Layer {
public:
    static constexpr int kSurviveClockTag = 1;
    static constexpr int kStockLabelTag = 300;
    static constexpr int kCooldownTag = 129;
    // The met mark of a jewel goal: this plus the goal kind.
    static constexpr int kMetMarkTag = 1000;
    // The "+" after a stock too large for its badge, which then shows this.
    static constexpr int kStockPlusTag = 310;
    static constexpr int kStockShownMax = 99;
    // The score on its plate, from x 52 to the plate's rim: nine digits fit.
    static constexpr float kScoreScale = 0.45f;
    static constexpr float kScoreBoxWidth = 70;
    // The props with a place on the HUD (PropInfo::onHud), each with its stock counter
    // tagged kStockLabelTag + its prop index.
    static constexpr int kPropButtonCount = kHudPropCount;
    static constexpr float kCooldownTime = 3;
    static constexpr float kGoalRowY = 755;
    static constexpr uint8_t kPressedOpacity = 147;

    static InfoLayer* create();
    // The number fonts the HUD loads for itself.
    static std::vector<std::string> images();
    ~InfoLayer() override;
    bool init() override;
    void keyBackClicked() override;
    void keyClicked(plat::Key key) override;

    void updateScore();
    void updateJewelsCount(int kind, const plat::Point& from, int colour);
    // The counter's text alone, without a flight (nothing when the kind has no counter).
    void showJewelsCount(int kind);
    void updateGameProgress();
    void setFullPercent();
    void updateRestTime(float dt);
    // "mm:ss", each part at least two digits.
    static void timeFormat(char* buffer, int seconds);

    void showTaskInfo();
    void showJewelTaskInfo(int kind, float x, float y);
    void showTimeTaskInfo(float x, float y);
    void createPropButton();
    void updatePropsCount();

    void propBtnClicked(plat::Node* button);
    void cdCallback(plat::Node* timer);
    void pauseBtnClicked();

    virtual float getPassedTime() const { return mPassedTime; }
    virtual void setPassedTime(float seconds) { mPassedTime = seconds; }

    GameProgress* getProgress() const { return mProgress; }
    plat::LabelAtlas* getScoreLabel() const { return mScoreLabel; }

protected:
    InfoLayer() = default;

private:
    // Neither won nor lost, and no result on its way.
    bool levelUndecided() const;
    // The pause button's work once it is allowed.
    void pauseGame();
    void setLabel(int tag, const char* text);
    // A prop's stock label shows `count`, fitted to its badge.
    void showStock(int index, int count);
    static void fitStock(plat::Node* label);

    // The stock digits' scale, and the width on the prop bar's badge they may fill.
    static constexpr float kStockScale = 0.28f;
    static constexpr float kStockBadgeTextWidth = 22;

    GameProgress* mProgress = nullptr;
    plat::LabelAtlas* mScoreLabel = nullptr;
    float mPassedTime = 0;
};
