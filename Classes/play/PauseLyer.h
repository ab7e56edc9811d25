#pragma once

#include "platform/core/Layer.h"

// The pause screen: it dims the level and offers resume, replay, back to the level table
// and the leaderboard. While it is up the director stands still and nothing beneath it
// takes a touch.
class PauseLyer : public plat::Layer {
public:
    static constexpr uint8_t kDimOpacity = 180;
    static constexpr uint8_t kPressedOpacity = 147;

    static PauseLyer* create();
    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    // Claims every touch, so the level beneath cannot be touched.
    bool touchBegan(plat::Touch* touch) override;

    void resumeBtnClicked();
    void replayBtnClicked();
    void menuBtnClicked();
    void leaderboardBtnClicked();

    // What resume and the back key do: the director runs again, the pause screen goes
    // and the rolling sound comes back when the chains still roll in.
    static void resumeGame();

protected:
    PauseLyer() = default;
};
