#pragma once

#include "common/DesignCanvas.h"

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"

#include <json/value.h>

#include <array>
#include <vector>

class Ball;
class Battery;
class Map;
class PhysicsHandler;

namespace plat {
class Touch;
}

// The player's cannon: the battery holding the current ball and showing the next one.
// It turns towards the finger, fires when the finger lifts, swaps the two balls, and
// keeps the aim of the last shot for the lightning strip and the fog cone.
class AimGuide;

class FireLayer : public plat::Layer {
public:
    static constexpr int kTouchPriority = -127;
    static constexpr int kHandlerTag = 111;
    static constexpr int kCurBallTag = 112;
    static constexpr int kNextBallTag = 113;
    static constexpr int kTailTag = 0;
    // Prop overlays of the battery's ball; removeExtraBall clears the whole range.
    static constexpr int kMagicOverlayTag = 114;
    static constexpr int kLightingOverlayTag = 115;
    static constexpr int kFogOverlayTag = 116;
    static constexpr int kColorfulOverlayTag = 118;
    static constexpr int kBoomOverlayTag = 119;
    static constexpr int kArrowOverlayTag = 120;
    static constexpr float kShotSpeed = 1000;
    static constexpr float kCanvasWidth = kDesignSize.width;
    static constexpr float kCanvasHeight = kDesignSize.height;
    static constexpr float kPlateSize = 100;

    // The shooter for `map`'s level, or nullptr when the level names no shooter place
    // or its image is not loaded (logged).
    static FireLayer* create(Map* map);
    ~FireLayer() override;

    void onEnter() override;
    void onExit() override;
    bool touchBegan(plat::Touch* touch) override;
    void touchMoved(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;
    void pointerHovered(const plat::Point& location) override;
    bool secondaryClicked(const plat::Point& location) override;
    void keyClicked(plat::Key key) override;

    void exchangeBall();
    void shootBall(float elapsed, PhysicsHandler* handler);
    void setBatteryRotation(plat::Touch* touch);
    void setBatteryRotation(const plat::Point& location);
    void updateLightingRange();

    static bool pointInQuad(const plat::Point& p, const plat::Point& a, const plat::Point& b,
        const plat::Point& c, const plat::Point& d);
    bool pointInFireQuad(const plat::Point& p) const;
    bool pointInFan(const plat::Point& direction, const plat::Point& p, float cosLimit) const;
    plat::Point shootDir() const;
    // Points per second along the barrel as it points now.
    plat::Point shotVelocity() const;

    void playLightingAnimation();
    void playFogAnimation(int colour);

    static void removeExtraBall(Ball* ball);
    void changeCurBallMagic();
    void changeCurBallColorFul();
    void changeCurBallLighting();
    void changeCurBallBoom();
    void changeCurBallFog();
    void changeCurBallArrow();
    void changeCurBallType(int colour);
    void batteryAnimationCallback(plat::Node* node);

    virtual int getBallType() const { return mBallType; }
    virtual void setBallType(int colour) { mBallType = colour; }
    bool getCanShoot() const { return mCanShoot; }
    void setCanShoot(bool can) { mCanShoot = can; }

    Battery* getBattery() const { return mBattery; }
    AimGuide* getAimGuide() const { return mAimGuide; }
    Ball* getCurBall() const;
    Ball* getNextBall() const;
    const plat::Point& getBatteryPos() const { return mBatteryPos; }
    const std::vector<plat::Rect>& getPlateRects() const { return mPlateRects; }
    const std::array<plat::Point, 4>& getLightingQuad() const { return mLightingQuad; }
    const std::array<plat::Point, 4>& getWorldLightingQuad() const { return mWorldLightingQuad; }
    const plat::Point& getShootOrigin() const { return mShootOrigin; }

    // The battery, its two balls and the balls in flight.
    Json::Value dump() const;

protected:
    FireLayer() = default;
    bool initWithMap(Map* map);

private:
    Ball* currentBall(const char* function, int line) const;
    // The strip as wide as the lightning's present strength, from the current ball.
    void buildLightingQuad(bool update);
    // Shows frame 39 under the kind's overlay; a newly loaded prop replaces an earlier one.
    void loadCurBall(int kind, const char* function, int line);
    void fire();
    // Turns the battery towards `at`, or slides it there on the sliding shooter.
    void steer(const plat::Point& at);
    bool answersDesktopInput() const;
    void newBallsAfterShot();
    Ball* makeRollingBall(Ball* ball, const plat::Point& at, int tag);
    // The aim guide shows where a shot fired now would go, while the player aims and
    // when the host shows it.
    void showAimGuide();
    void refreshAimGuide();
    void hideAimGuide();

    bool mCanShoot = true;
    Map* mMap = nullptr;
    Battery* mBattery = nullptr;
    plat::Point mBatteryPos;
    plat::Point mCurBallPos;
    plat::Point mNextBallPos;
    std::vector<plat::Rect> mPlateRects;
    std::array<plat::Point, 4> mLightingQuad {};
    std::array<plat::Point, 4> mWorldLightingQuad {};
    plat::Point mShootOrigin;
    plat::Point mAimPoint;
    plat::Point mWorldAimPoint;
    int mBallType = 0;
    AimGuide* mAimGuide = nullptr; // a child, made at the first aim
};
