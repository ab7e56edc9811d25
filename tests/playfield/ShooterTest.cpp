// The shooter: aiming, firing and its conditions, the flight, swapping, the three
// shooter kinds and the balls it refills with.
#include "PlayfieldFixture.h"

#include "playfield/AimGuide.h"
#include "playfield/Battery.h"
#include "progress/DDConfig.h"

#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/KeypadDispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/TouchDispatcher.h"

#include <cmath>

namespace {
// Input goes in as touches, pointer moves and keys, and the outcome is read from the battery's
// angle, the shooter's two balls and the number of sounds played. A touch going down aims and its
// release fires. The shot then leaves the battery for the map, where a handler attached to it
// moves it frame by frame. Until that flight ends getCanShoot() stays false, so tests that fire
// again first run enough frames. flyingBalls() finds the shots by that handler, which leaves out
// the balls resting on chains.
std::vector<Ball*> flyingBalls(const Map* map)
{
    std::vector<Ball*> out;
    for (const plat::Node* child : map->getChildren()) {
        if (child->getChildByTag(FireLayer::kHandlerTag)) {
            out.push_back(dynamic_cast<Ball*>(const_cast<plat::Node*>(child)));
        }
    }
    return out;
}
} // namespace

TEST_F(PlayfieldTest, TheBarrelTurnsTowardsTheFinger)
{
    ASSERT_TRUE(startLevel());
    struct Case {
        plat::Point touch;
        float rotation;
    };
    // A rotation of 0 points down, and the angle grows through left at 90 and up at 180 to right
    // at 270.
    const Case cases[] = {
        { { 240, 20 }, 0 }, // straight down
        { { 240, 700 }, 180 }, // straight up
        { { 400, 100 }, 270 }, // right
        { { 80, 100 }, 90 }, // left
        { { 340, 200 }, 225 }, // up and right
        { { 140, 0 }, 45 }, // down and left
    };
    for (const Case& c : cases) {
        mHarness->touchBegin(c.touch);
        // Cancelling lifts the finger without firing, so each row starts with a free shooter.
        mHarness->touchCancel(c.touch);
        EXPECT_NEAR(mFire->getBattery()->getRotation(), c.rotation, 1e-3f) << c.touch.x << "," << c.touch.y;
    }
    // A touch right on the battery gives no direction: the barrel stays where it was.
    mHarness->touchBegin(plat::Point(240, 100));
    // The 45 is left over from the last row of the table.
    EXPECT_NEAR(mFire->getBattery()->getRotation(), 45, 1e-3f);
    EXPECT_FALSE(std::isnan(mFire->getBattery()->getRotation()));
    // Touches off the canvas are not the shooter's.
    mHarness->touchBegin(plat::Point(-5, 300), 1);
    // This is a second finger, because the one on the battery is still down.
    mHarness->touchEnd(plat::Point(-5, 300), 1);
    EXPECT_NEAR(mFire->getBattery()->getRotation(), 45, 1e-3f);
}

TEST_F(PlayfieldTest, TheAimGuideShowsOnlyWhileTheFingerIsDown)
{
    ASSERT_TRUE(startLevel());
    // Off unless the host turns it on: nothing is made for it.
    mHarness->touchBegin(plat::Point(240, 700));
    mHarness->touchCancel(plat::Point(240, 700));
    EXPECT_EQ(mFire->getAimGuide(), nullptr);

    // The switch is static and outlives this level, so it is turned off again at the end for the
    // tests that follow.
    AimGuide::setEnabled(true);
    mHarness->touchBegin(plat::Point(240, 400));
    AimGuide* guide = mFire->getAimGuide();
    ASSERT_NE(guide, nullptr);
    // From the ball in the barrel (240, 155) to the top of the empty field, 699 points:
    // a dot 30 out and then every 22 points.
    EXPECT_EQ(guide->shownDots(), 31);
    mHarness->touchMove(plat::Point(400, 100));
    // The ball turns with the barrel to (295, 100), which leaves 480 - 295 = 185 points. Dots at
    // 30, 52 and so on up to 184 make eight.
    EXPECT_EQ(guide->shownDots(), 8) << "it turns with the barrel: 185 points to the right edge";
    const int shots = soundsPlayed("shoot");
    mHarness->touchEnd(plat::Point(400, 100));
    EXPECT_EQ(guide->shownDots(), 0);
    EXPECT_EQ(soundsPlayed("shoot"), shots + 1) << "the shot is fired as ever";
    AimGuide::setEnabled(false);
}

TEST_F(PlayfieldTest, AShotFliesAThousandPointsASecondAndFreesTheShooterOffTheCanvas)
{
    ASSERT_TRUE(startLevel());
    // Both colours are noted before the shot, because firing moves the next ball into the barrel
    // and draws a new one behind it.
    const int colour = mFire->getCurBall()->getType();
    const int next = mFire->getNextBall()->getType();
    mHarness->touchBegin(plat::Point(240, 700));
    mHarness->touchEnd(plat::Point(240, 700));
    EXPECT_FALSE(mFire->getCanShoot());
    EXPECT_EQ(soundsPlayed("shoot"), 1);
    ASSERT_EQ(flyingBalls(mMap).size(), 1u);
    Ball* ball = flyingBalls(mMap)[0];
    EXPECT_EQ(ball->getType(), colour);
    EXPECT_EQ(ball->getZOrder(), Map::kFiredBallZOrder);
    const plat::Point origin = mFire->getShootOrigin();
    EXPECT_NEAR(origin.x, 240, 1e-3f);
    // The ball sits 55 points out from the battery's centre at y 100, whichever way the barrel
    // points.
    EXPECT_NEAR(origin.y, 155, 1e-3f) << "the current ball sits 5 below the battery's barrel end";

    // The next ball moved up, hidden until the battery's firing frames have played.
    Ball* cur = mFire->getCurBall();
    ASSERT_NE(cur, nullptr);
    EXPECT_EQ(cur->getType(), next);
    EXPECT_EQ(mFire->getBallType(), next);
    EXPECT_FALSE(cur->isVisible());
    ASSERT_NE(mFire->getNextBall(), nullptr);

    // A second touch while the ball flies fires nothing.
    mHarness->touchBegin(plat::Point(240, 700));
    mHarness->touchEnd(plat::Point(240, 700));
    EXPECT_EQ(soundsPlayed("shoot"), 1);
    EXPECT_EQ(flyingBalls(mMap).size(), 1u);

    // The reference keeps the ball readable after it has left the stage, for the check of its
    // parent at the end.
    plat::RefPtr<Ball> keep(ball);
    const plat::Node* tail = ball->getChildByTag(FireLayer::kTailTag);
    ASSERT_NE(tail, nullptr);
    float lastScale = 1;
    for (int frame = 1; frame <= 30; ++frame) {
        runFrames(1);
        const float travelled = ball->getPositionY() - origin.y;
        // A frame is worth 16.67 points, counted from the shoot origin, so frame 30 stands at 500.
        EXPECT_NEAR(travelled, 1000.0f * frame / 60.0f, 0.05f) << "frame " << frame;
        EXPECT_NEAR(ball->getPositionX(), 240, 1e-3f);
        if (travelled <= 100) {
            EXPECT_FLOAT_EQ(tail->getScaleY(), 1) << "unstretched for the first 100 points";
        } else {
            // At frame 30 the tail is stretched to (500 - 100) / 380 + 1, about 2.05. Both
            // branches give 1 at 100 points, which is reached at frame 6.
            EXPECT_NEAR(tail->getScaleY(), (travelled - 100) / 380 + 1, 1e-3f);
        }
        lastScale = tail->getScaleY();
    }
    EXPECT_GT(lastScale, 1.9f);
    EXPECT_TRUE(cur->isVisible()) << "shown again once the firing frames played";
    EXPECT_EQ(mFire->getBattery()->getShownFrame(), 0) << "the battery is back at rest";

    // The top of the canvas is at 854, which the ball's centre passes at about frame 42, so 90
    // frames in all are plenty.
    runFrames(60);
    EXPECT_EQ(ball->getParent(), nullptr) << "gone once wholly above the canvas";
    EXPECT_TRUE(mFire->getCanShoot());
}

TEST_F(PlayfieldTest, NothingIsFiredWhileThePlayfieldHoldsTheShooter)
{
    struct Case {
        const char* hold;
        void (*apply)(Map*, Chain*, FireLayer*);
    };
    // Each row sets one hold and leaves the rest open, so a refusal can come from that hold alone.
    const Case cases[] = {
        { "chain busy", [](Map*, Chain* c, FireLayer*) { c->setReadyForShot(false); } },
        { "game over", [](Map* m, Chain*, FireLayer*) { m->setGameOver(true); } },
        { "ball in flight", [](Map*, Chain*, FireLayer* f) { f->setCanShoot(false); } },
        { "won", [](Map* m, Chain*, FireLayer*) { m->setSuccess(true); } },
        { "prop flying", [](Map* m, Chain*, FireLayer*) { m->setPropCanShoot(false); } },
        { "fire raining", [](Map* m, Chain*, FireLayer*) { m->setFireRaining(true); } },
    };
    for (const Case& c : cases) {
        restart();
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain();
        // The text is compared through std::string, since == on two char pointers would compare
        // addresses. A refused tap must leave the flag as it was, so it is false just where the
        // row itself cleared it.
        const bool canShoot = c.hold != std::string("ball in flight");
        c.apply(mMap, chain, mFire);
        mHarness->tap(plat::Point(240, 700));
        EXPECT_EQ(soundsPlayed("shoot"), 0) << c.hold;
        EXPECT_TRUE(flyingBalls(mMap).empty()) << c.hold;
        EXPECT_EQ(mFire->getCanShoot(), canShoot) << c.hold;
    }
}

TEST_F(PlayfieldTest, AShotOrFlightWithoutItsBallDoesNotLockTheShooter)
{
    ASSERT_TRUE(startLevel());
    mFire->getBattery()->removeChildByTag(FireLayer::kCurBallTag);
    mHarness->tap(plat::Point(240, 700));
    EXPECT_TRUE(plat::logCaptured("Classes/FireLayer function:touchEnded line:378"));
    // With no ball sent off, no flight would come to an end and give the flag back, so the failed
    // shot must not take it.
    EXPECT_TRUE(mFire->getCanShoot());
    EXPECT_EQ(soundsPlayed("shoot"), 0);

    Ball* ball = makeBall(1);
    PhysicsHandler* handler = launch(ball, plat::Point(240, 300), plat::Point(0, 1000));
    // The handler loses its ball in mid-flight, with the shooter locked as during a real one.
    handler->mNode = nullptr;
    mFire->setCanShoot(false);
    runFrames(2);
    EXPECT_TRUE(plat::logCaptured("Classes/FireLayer function:shootBall line:579"));
    // The handler stops its own updates, so the failure is met once and not in each later frame.
    EXPECT_FALSE(handler->hasUpdateHandler());
    EXPECT_TRUE(mFire->getCanShoot());
}

TEST_F(PlayfieldTest, SwappingTradesTheTwoBallsButNeverAPropBall)
{
    ASSERT_TRUE(startLevel());
    Ball* cur = mFire->getCurBall();
    Ball* next = mFire->getNextBall();
    mFire->exchangeBall();
    EXPECT_EQ(soundsPlayed("changeball"), 0) << "not before the level has begun";

    mMap->setGameBegin(true);
    mFire->exchangeBall();
    EXPECT_EQ(soundsPlayed("changeball"), 1);
    EXPECT_EQ(mFire->getCurBall(), next);
    EXPECT_EQ(mFire->getNextBall(), cur);
    // The balls trade places as well as roles: (40, -5) is the seat in the barrel and (40, 40) the
    // waiting one, measured on the battery.
    EXPECT_EQ(next->getPosition(), plat::Point(40, -5));
    EXPECT_EQ(cur->getPosition(), plat::Point(40, 40));

    mFire->changeCurBallMagic();
    mFire->exchangeBall();
    EXPECT_EQ(soundsPlayed("changeball"), 1) << "a loaded ball stays, silently";
    // Loading a prop changes the ball in place, so the pointer from before still names the current
    // ball.
    EXPECT_EQ(mFire->getCurBall(), next);
}

TEST_F(PlayfieldTest, TheMouseSteersWithoutAPressAndItsRightButtonOrSpaceSwaps)
{
    plat::TouchDispatcher* pointer = plat::TouchDispatcher::getInstance();
    // It reports a change of angle, so a point in the direction the barrel already has would read
    // as no reaction. The points used below are chosen to differ from the current aim.
    auto hoverTurns = [&](const plat::Point& at) {
        const float before = mFire->getBattery()->getRotation();
        pointer->pointerHovered(at);
        return mFire->getBattery()->getRotation() != before;
    };
    ASSERT_TRUE(startLevel());
    mMap->setGameBegin(true);
    Ball* cur = mFire->getCurBall();
    Ball* next = mFire->getNextBall();

    // The pointer aims as a dragged finger does, and fires nothing.
    pointer->pointerHovered(plat::Point(340, 200));
    EXPECT_NEAR(mFire->getBattery()->getRotation(), 225, 1e-3f);
    EXPECT_FALSE(hoverTurns(plat::Point(-5, 300))) << "off the canvas";
    EXPECT_TRUE(pointer->secondaryClicked(plat::Point(100, 600)));
    EXPECT_EQ(mFire->getCurBall(), next);
    plat::KeypadDispatcher::getInstance()->dispatchKeyClicked(plat::Key::Space);
    EXPECT_EQ(mFire->getCurBall(), cur);
    plat::KeypadDispatcher::getInstance()->dispatchKeyClicked(plat::Key::P);
    EXPECT_EQ(mFire->getCurBall(), cur) << "P is not the shooter's";
    // The two swaps came without a frame between them. The second sound is held back for a moment
    // and needs these frames to start.
    runFrames(3);
    EXPECT_EQ(soundsPlayed("shoot"), 0);
    EXPECT_EQ(soundsPlayed("changeball"), 2) << "the second swap's sound a moment after the first";
    EXPECT_TRUE(mFire->getCanShoot());

    // Nothing reaches the shooter where a touch would not: under the standing director
    // (the pause screen), with its touches taken away (the in-game shop), once the
    // level is decided.
    const std::function<void(bool)> blocks[] = {
        [](bool on) {
            // Each block takes true to set its obstacle and false to lift it, so the same loop can
            // check both sides.
            on ? plat::Director::getInstance()->pause() : plat::Director::getInstance()->resume();
        },
        [&](bool on) {
            // Putting the shooter back needs the same priority it had, or its place among the
            // touch receivers would change.
            on ? pointer->removeDelegate(mFire)
               : pointer->addTargetedDelegate(mFire, FireLayer::kTouchPriority);
        },
        [&](bool on) { mMap->setGameOver(on); },
        [&](bool on) { mMap->setSuccess(on); },
    };
    for (const auto& block : blocks) {
        block(true);
        // The barrel stands at 225 and this point would turn it to 90, so an unchanged angle means
        // that the pointer was ignored.
        EXPECT_FALSE(hoverTurns(plat::Point(80, 100)));
        EXPECT_FALSE(pointer->secondaryClicked(plat::Point(80, 100)));
        plat::KeypadDispatcher::getInstance()->dispatchKeyClicked(plat::Key::Space);
        EXPECT_EQ(mFire->getCurBall(), cur);
        block(false);
        EXPECT_TRUE(hoverTurns(plat::Point(80, 100)));
        // The barrel goes back to 225 for the next block. Left at 90, the same hover would change
        // nothing and the check after lifting would fail.
        pointer->pointerHovered(plat::Point(340, 200));
    }

    // The sliding shooter slides after the pointer, whole on the canvas.
    restart();
    ASSERT_TRUE(startLevel(1, 2));
    plat::TouchDispatcher::getInstance()->pointerHovered(plat::Point(5, 300));
    // Half of the 80-point width is 40, the nearest the battery's centre may come to the edge.
    EXPECT_FLOAT_EQ(mFire->getBattery()->getPositionX(), 40);
    EXPECT_FLOAT_EQ(mFire->getBattery()->getRotation(), 0);
}

TEST_F(PlayfieldTest, PlatesSwapOnTheBatterysOwnPlateAndMoveItOnAnother)
{
    ASSERT_TRUE(startLevel(1, 1, { { 100, 100 }, { 380, 100 } }));
    mMap->setGameBegin(true);
    ASSERT_EQ(mFire->getPlateRects().size(), 2u);
    Chain* chain = addChain();
    (void)chain;
    Ball* cur = mFire->getCurBall();

    // The touch is 30 points right and 20 above the battery's place at (100, 100), which is still
    // on its plate.
    mHarness->tap(plat::Point(130, 120));
    EXPECT_EQ(mFire->getNextBall(), cur) << "the battery's own plate swaps";
    EXPECT_EQ(soundsPlayed("shoot"), 0);

    mHarness->tap(plat::Point(360, 70));
    // The battery goes to the plate's own place and not to the touched point (360, 70).
    EXPECT_EQ(mFire->getBattery()->getPosition(), plat::Point(380, 100));
    EXPECT_EQ(mFire->getBatteryPos(), plat::Point(380, 100));
    // Equal sounds that follow closely are spaced out, so the engine's clock is moved on by that
    // spacing for the second to be counted.
    plat::AudioEngine::getInstance()->update(plat::AudioEngine::kStartSpacing);
    EXPECT_EQ(soundsPlayed("changeball"), 2);
    EXPECT_EQ(soundsPlayed("shoot"), 0) << "a plate never fires";

    mHarness->tap(plat::Point(380, 700));
    EXPECT_EQ(soundsPlayed("shoot"), 1) << "a touch off the plates aims and fires";
    EXPECT_NEAR(mFire->getBattery()->getRotation(), 180, 1e-3f);
}

TEST_F(PlayfieldTest, TheSlidingShooterFollowsTheFingerWithinTheCanvas)
{
    ASSERT_TRUE(startLevel(1, 2));
    Battery* battery = mFire->getBattery();
    struct Step {
        bool begin;
        float x;
        float expected;
    };
    // The battery is 80 wide: a move keeps it whole on the canvas, a touch begin does not.
    const Step steps[] = { { true, 10, 10 }, { false, 5, 40 }, { false, 300, 300 }, { false, 470, 440 },
        { true, 480, 480 }, { false, 41, 41 } };
    for (const Step& s : steps) {
        if (s.begin) {
            // The finger is lifted first, so that the next call counts as a new touch and not a
            // further one.
            mHarness->touchCancel(plat::Point(0, 0));
            mHarness->touchBegin(plat::Point(s.x, 300));
        } else {
            mHarness->touchMove(plat::Point(s.x, 300));
        }
        // Moves are held between 40 and 440, so 5 gives 40 and 470 gives 440, while a begin at 10
        // or 480 is taken as it is.
        EXPECT_FLOAT_EQ(battery->getPositionX(), s.expected) << s.x;
        EXPECT_FLOAT_EQ(battery->getRotation(), 0) << "it never turns";
    }
    // Sliding moves the node alone. The stored place stays the one from the level file.
    EXPECT_EQ(mFire->getBatteryPos(), plat::Point(240, 100));
}

TEST_F(PlayfieldTest, RefillsCopyTheFieldsColoursOnceNothingIsLeftToRollIn)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    for (int i = 0; i < 6; ++i) {
        // One colour on the whole field leaves the draw no choice, so the test needs no seed.
        placeBalls(chain, { 40 + 36 * i }, { 4 });
    }
    // Copying the field's colours depends on this, so it is checked before the shots.
    ASSERT_TRUE(mMap->notPresentBall());
    for (int shot = 0; shot < 3; ++shot) {
        mHarness->tap(plat::Point(240, 20));
        runFrames(30);
        ASSERT_TRUE(mFire->getCanShoot()) << "the ball went off the bottom";
        // The next ball is looked at after the shot, because the one waiting before it was drawn
        // while the field was still empty.
        EXPECT_EQ(mFire->getNextBall()->getType(), 4);
    }
}

TEST_F(PlayfieldTest, DumpShowsTheShootersBallsTheFlightsAndThePropsInPlay)
{
    ASSERT_TRUE(startLevel());
    addChain();
    mMap->setGameBegin(true);
    const int next = mFire->getNextBall()->getType();
    mHarness->tap(plat::Point(240, 700));
    // The prop comes after the shot, since a flying symbol would have kept the shooter from
    // firing.
    mMap->useProp(kPropMagic);
    runFrames(1);

    const Json::Value shooter = mFire->dump();
    EXPECT_FLOAT_EQ(shooter["rotation"].asFloat(), 180);
    EXPECT_FALSE(shooter["canShoot"].asBool());
    // The ball that was waiting is now the current one, still hidden while the firing frames play.
    EXPECT_EQ(shooter["current"]["colour"].asInt(), next);
    EXPECT_FALSE(shooter["current"]["visible"].asBool());
    EXPECT_TRUE(shooter["next"].isObject());
    ASSERT_EQ(shooter["flying"].size(), 1u);
    EXPECT_FLOAT_EQ(shooter["flying"][0]["vy"].asFloat(), 1000);
    // One frame has passed, so the shot has risen 16.67 points from 155.
    EXPECT_NEAR(shooter["flying"][0]["y"].asFloat(), 155 + 1000.0f / 60, 0.05f);

    const Json::Value playfield = mMap->dump();
    EXPECT_EQ(playfield["symbolsFlying"].asInt(), 1);
    EXPECT_FALSE(playfield["propCanShoot"].asBool());
    EXPECT_FALSE(playfield["fireRaining"].asBool());
    EXPECT_EQ(playfield["meteorsFalling"].asInt(), 0);
    EXPECT_FALSE(playfield["continueArrow"].asBool());
}
