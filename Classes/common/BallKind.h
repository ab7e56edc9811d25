#pragma once

// What a ball is besides its colour (Ball::getBallState): a normal ball, or one of the nine
// prop balls. Prop balls count in the order of their effect images, so a prop ball's effect
// index is its kind − 1; the player's stock, the HUD and the shop count the same props in
// another order (PropIndex, with the map between the two in common/PropInfo.h). Dumps and
// saved runs print the numbers, so they stay as they are.
enum BallKind : int {
    kNormalBall = 0,
    kBackBall = 1,
    kPauseBall = 2,
    kMagicBall = 3,
    kLightingBall = 4,
    kFogBall = 5,
    kColorfulBall = 6,
    kBoomBall = 7,
    kArrowBall = 8,
    kFireBall = 9,
};

inline constexpr int kPropBallKinds = 9;

// The effect image's index of a prop ball's kind.
constexpr int propEffectIndex(int kind)
{
    return kind - 1;
}

// Lightning and fog act at the shooter as soon as they are fired; they never reach a chain.
constexpr bool actsAtShooter(int kind)
{
    return kind == kLightingBall || kind == kFogBall;
}
