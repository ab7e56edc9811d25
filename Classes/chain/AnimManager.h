#pragma once

#include "platform/core/Actions.h"
#include "platform/core/Geometry.h"

#include <cstdint>

class Ball;

namespace plat {
class Sprite;
}

// The short effects of play, added to the game scene's effect layer: the burst and
// score number of a removed ball, the combo and continuous-removal banners, a jewel's
// flight, a prop symbol's rise to the shooter, and two reusable motions. The score,
// combo and banner effects also add their points to the score.
class AnimManager {
public:
    // Effect layer z-orders.
    static constexpr int kPropRiseZ = 3;
    static constexpr int kBurstZ = 4;
    static constexpr int kScoreZ = 5;
    static constexpr int kBannerZ = 6;
    static constexpr int kJewelSparkleZ = 7;
    static constexpr int kJewelZ = 9;
    // A combo of this many closing gaps or more lights the playfield up for a moment.
    static constexpr int kBigCombo = 3;
    static constexpr int kFlashZ = 2;
    static constexpr uint8_t kFlashOpacity = 70;
    // One constant feeds both the continuous-removal banner's label and the score.
    static constexpr int kCElBonusPerCount = 10;

    static int scoreForPlace(int place) { return place * 10 + 10; }
    static int comboBonus(int combo) { return 30 * combo + 20; }
    static int celBonus(int count) { return kCElBonusPerCount * count; }
    // Where a banner of this width is put so that it stays on the canvas.
    static float bannerX(float x, float width);

    static void playDismissBallAnimation(Ball* ball);
    // Balls whose removal has been shown since the game started (matches, props,
    // meteors, arrows).
    static long removedBallCount();
    static void playScoreAnimation(int place, Ball* ball);
    static void showComboAnimation(int n, const plat::Point& at);
    static void showCElAnimation(int n, const plat::Point& at);
    static void flashPlayfield(uint8_t opacity = kFlashOpacity);
    static void jewelsMoveAnimation(const plat::Point& from, const plat::Point& to, int colour);
    // Shows the rising glow and returns the flight for the caller's trail head.
    static plat::FiniteTimeAction* propBall2BatteryAnimation(
        const plat::Point& from, const plat::Point& to, plat::FiniteTimeAction* done);
    static plat::FiniteTimeAction* bezierMoveAnimation(
        const plat::Point& from, const plat::Point& to, float dx);
    static plat::FiniteTimeAction* shakeLeftRight();

    // The jewel flight's call-backs: the icon has popped up, the sparkle has played.
    static void showJewelsShadow(plat::Node* icon, plat::Node* trail);
    static void jewelsMoveScaleCallback(plat::Node* sparkle);

private:
    static void showBanner(const char* image, int n, int bonus, const plat::Point& at);
};
