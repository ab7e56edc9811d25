#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <random>
#include <vector>

class AnimationSprite;
class Ball;

// The fog rolling out from the shooter through its cone: a front of mist in the fog's
// colour that sweeps to the canvas's edge and reaches each ball it recoloured, which
// shows its old colour until the mist gets there. Only a look: the balls took their new
// colour when the fog was fired.
class FogSweep : public plat::Node {
public:
    static constexpr float kSpeed = 1100; // points per second
    static constexpr float kReach = 1000;
    static constexpr int kTag = 0x6f67;
    static constexpr int kVeilTag = 0x6f68;

    struct Changed {
        Ball* ball;
        int was; // its colour before the fog
    };

    // The sweep of one fog shot on `layer`. The fog works once for every chain in the
    // same frame: later calls in that frame only hand their balls to the sweep on show.
    static FogSweep* show(plat::Node* layer, const plat::Point& origin, const plat::Point& direction,
        float halfAngleDegrees, int colour, const std::vector<Changed>& changed);
    void update(float dt) override;

    float front() const { return mAge * kSpeed; }
    // Balls still showing their old colour.
    int veiled() const { return static_cast<int>(mWaiting.size()); }

protected:
    FogSweep() = default;
    bool initSweep(const plat::Point& origin, const plat::Point& direction, float halfAngleDegrees, int colour);

private:
    struct Waiting {
        plat::RefPtr<Ball> ball;
        AnimationSprite* veil; // a child of the ball
    };
    void veil(const std::vector<Changed>& changed);
    void puff(const plat::Point& at, float scale, uint8_t opacity);

    plat::Point mOrigin;
    float mAngle = 0; // of the cone's middle, radians
    float mHalfAngle = 0;
    int mColour = 0;
    float mAge = 0;
    float mPuffDue = 0;
    std::vector<Waiting> mWaiting;
    std::minstd_rand mRandom { 7331u };
};
