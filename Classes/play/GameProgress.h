#pragma once

#include "platform/core/Node.h"

// The level badge of the HUD: the level number on its cap and the bar of the balls
// already removed. The bar stays hidden until a fair share of the level is gone, and it
// never shrinks.
class GameProgress : public plat::Node {
public:
    static constexpr int kBarTag = 0;
    static constexpr float kBarWidth = 143;
    static constexpr float kBarHeight = 25;
    // Below 3/44 the bar would be narrower than its two end caps.
    static constexpr float kMinShown = 0.06818182f;

    static GameProgress* create();
    bool init() override;

    void updateProgress(float fraction);

    virtual float getPercent() const { return mPercent; }
    virtual void setPercent(float percent) { mPercent = percent; }

protected:
    GameProgress() = default;

    float mPercent = 0;
};
