// The nine props: fired from the HUD or won from prop balls, their effects and their
// strength by upgrade level, the symbol flights and the fire's meteors.
#include "PlayfieldFixture.h"

#include "playfield/Battery.h"

#include "progress/DDConfig.h"
#include "playfield/MeteorSprite.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace {
// Each test starts a headless level, lays balls at chosen path indices, which on these straight
// paths equal their x, sets off one prop and reads back what is left with pathIndices(). A prop
// reaches the playfield in one of three ways: loaded into the shooter and fired with shootUp(),
// used from the HUD through useProp(), or called directly on the map. Tables that vary the upgrade
// level call restart() for each row and set the level before startLevel(). Time passes in frames
// of a sixtieth of a second, so a duration becomes a number of frames.
std::vector<int> pathIndices(const Chain* chain)
{
    std::vector<int> out;
    for (const auto& ball : chain->mBalls) {
        out.push_back(ball->mPathIndex);
    }
    return out;
}

// One shot straight up from the battery at (240, 100); its ball starts at (240, 155).
void shootUp(plat::HeadlessHarness& harness)
{
    // The tap lies straight above the battery, so it first turns the barrel upwards and then
    // fires.
    harness.tap(plat::Point(240, 700));
    // Two frames would carry a flying ball about 33 points, to y 188. The chains shot at here
    // start at 355, so whatever happens to them comes from the prop and not from contact.
    harness.runFrames(2);
}
} // namespace

TEST_F(PlayfieldTest, LightningTakesTheStripAlongTheBarrelAsWideAsItsLevel)
{
    struct Case {
        int level;
        int inside; // points off the barrel line
        int outside;
    };
    // The offsets sit one point either side of half the strip's width: 50 at level 0 and 100 at
    // level 5.
    for (const Case& c : { Case { 0, 49, 51 }, Case { 5, 99, 101 } }) {
        restart();
        DDConfig::shareConfig()->upgradeProp(kPropLightning, c.level);
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain(900);
        // The second chain lies 445 points from the ball's start and the first 745, so one shot
        // has to work on both.
        Chain* near = addChain(600);
        placeBalls(chain, { 240 - c.outside, 240 - c.inside, 240 + c.inside, 240 + c.outside });
        placeBalls(near, { 240 });
        mFire->changeCurBallLighting();
        shootUp(*mHarness);
        // At level 0 the balls stand at 189, 191, 289 and 291. The strip takes 191 and 289 and
        // leaves the outer two.
        EXPECT_EQ(pathIndices(chain), (std::vector<int> { 240 - c.outside, 240 + c.outside }))
            << "level " << c.level;
        EXPECT_TRUE(near->mBalls.empty());
        // The quad can still be asked after the shot. It begins at y 155 and ends at 1155, so 1154
        // is inside and 1156 is not.
        EXPECT_TRUE(mFire->pointInFireQuad(plat::Point(240 + c.inside, 155 + 999)));
        EXPECT_FALSE(mFire->pointInFireQuad(plat::Point(240, 155 + 1001))) << "1000 points long";
        EXPECT_FALSE(mFire->pointInFireQuad(plat::Point(240, 150))) << "nothing behind the shooter";
    }
}

TEST_F(PlayfieldTest, FogRecoloursTheConeAndTheNextBall)
{
    struct Case {
        int level;
        float y; // the chain's height; the cone starts at (240, 155)
        int inside;
        int outside;
    };
    // 20° at level 0: x 378 lies 19.0° off the barrel, 394 21.1°. 35° at level 5: 34.0° and 36.1°.
    for (const Case& c : { Case { 0, 555, 378, 394 }, Case { 5, 355, 375, 386 } }) {
        restart();
        DDConfig::shareConfig()->upgradeProp(kPropFog, c.level);
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain(c.y);
        // The last index mirrors the second about the barrel line, 378 becoming 102 at level 0, so
        // both halves of the cone are tried. The ball inside on the right is a prop ball, to see
        // what fog does to its kind.
        const auto balls
            = placeBalls(chain, { 240, c.inside, c.outside, 480 - c.inside }, { 0, 0, 0, 0 }, { kNormalBall, kLightingBall, kNormalBall, kNormalBall });
        // The fog spreads the colour of the ball in the barrel. It is 2 here against the chain's
        // 0, so a recoloured ball can be told from an untouched one.
        mFire->changeCurBallType(2);
        mFire->changeCurBallFog();
        shootUp(*mHarness);
        std::vector<int> colours;
        for (const Ball* ball : balls) {
            colours.push_back(ball->getType());
        }
        // The colours come in the order the balls were placed, not along the path: centre, inside
        // right, outside right, inside left. The third alone keeps its 0.
        EXPECT_EQ(colours, (std::vector<int> { 2, 2, 0, 2 })) << "level " << c.level;
        EXPECT_EQ(balls[1]->getBallState(), kNormalBall) << "a prop ball in the fog becomes a plain ball";
        EXPECT_EQ(chain->mBalls.size(), 4u) << "fog removes nothing";
        EXPECT_EQ(mFire->getCurBall()->getType(), 2) << "the shooter's new ball takes the colour too";
        EXPECT_EQ(soundsPlayed("fog"), 1);
        // Nothing was removed, so the chain has no gap to close and the next shot need not wait
        // for it.
        EXPECT_TRUE(chain->isReadyForShot());
    }
}

TEST_F(PlayfieldTest, BoomTakesEveryBallWithinItsRadius)
{
    struct Case {
        int level;
        int radius;
    };
    // A ball exactly on the radius counts as hit. At level 0 the balls stand at 199, 200, 300, 400
    // and 401, and the boom at 300 takes the middle three.
    for (const Case& c : { Case { 0, 100 }, Case { 5, 200 } }) {
        restart();
        DDConfig::shareConfig()->upgradeProp(kPropBoom, c.level);
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain();
        // This chain shares the height of the first, and its ball lies right at the boom's centre.
        // Its start z order of 1 against the usual 4 is all that can spare it.
        Chain* bridge = addChain(400, 1000, 1);
        const auto balls = placeBalls(
            chain, { 300 - c.radius - 1, 300 - c.radius, 300, 300 + c.radius, 300 + c.radius + 1 });
        placeBalls(bridge, { 300 });
        // Starting from -1 shows that the count is really written, even where it might have been
        // nought.
        int removed = -1;
        mMap->boomProcess(balls[2], &removed);
        EXPECT_EQ(removed, 3) << "level " << c.level;
        EXPECT_EQ(pathIndices(chain), (std::vector<int> { 300 - c.radius - 1, 300 + c.radius + 1 }));
        EXPECT_EQ(bridge->mBalls.size(), 1u) << "balls under a bridge are spared";
        EXPECT_EQ(soundsPlayed("bomb"), 1);
    }
}

TEST_F(PlayfieldTest, MagicTakesEveryBallOfItsColourOnTop)
{
    ASSERT_TRUE(startLevel());
    Chain* first = addChain(400);
    Chain* second = addChain(600);
    // The bridge chain holds a ball of the wanted colour, so sparing it depends on its z order and
    // not on its colour.
    Chain* bridge = addChain(200, 1000, 1);
    placeBalls(first, { 100, 136, 172, 208 }, { 0, 2, 0, 2 });
    placeBalls(second, { 100, 136 }, { 2, 3 });
    placeBalls(bridge, { 100 }, { 2 });
    int removed = -1;
    // Colour 2 stands at 136 and 208 on the first chain and at 100 on the second, which makes
    // three. The one under the bridge would make it four.
    EXPECT_TRUE(mMap->magicBallDismiss(2, &removed));
    EXPECT_EQ(removed, 3);
    EXPECT_EQ(pathIndices(first), (std::vector<int> { 100, 172 }));
    EXPECT_EQ(pathIndices(second), (std::vector<int> { 136 }));
    EXPECT_EQ(bridge->mBalls.size(), 1u);
}

TEST_F(PlayfieldTest, PropBallsTakenByABoomSetOffBackOrPauseAfterTheCleanUp)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    Chain* other = addChain(600);
    // The back ball is 36 points from the boom's centre and the last ball 72, so one boom takes
    // the whole chain. The other chain is 200 points higher and still has to go back, since the
    // prop works on the whole playfield.
    const auto balls = placeBalls(chain, { 300, 336, 372 }, { 0, 1, 0 }, { kNormalBall, kBackBall, kNormalBall });
    placeBalls(other, { 300 });
    mMap->boomProcess(balls[0], nullptr);
    EXPECT_TRUE(chain->mBalls.empty());
    EXPECT_EQ(soundsPlayed("back"), 1) << "once, though two chains tidy up";
    EXPECT_TRUE(chain->getNeedBack());
    EXPECT_TRUE(other->getNeedBack());
}

TEST_F(PlayfieldTest, FireRainsOneMeteorEveryFifteenHundredthsOnDistinctBalls)
{
    struct Case {
        int level;
        int candidates;
        int destroyed;
    };
    // The upgrade level sets how many meteors fall, 8 at level 0 and 13 at level 5, but there are
    // no more meteors than balls to hit: five candidates get five.
    for (const Case& c : { Case { 0, 30, 8 }, Case { 0, 5, 5 }, Case { 5, 30, 13 } }) {
        restart();
        DDConfig::shareConfig()->upgradeProp(kPropFire, c.level);
        ASSERT_TRUE(startLevel());
        // Thirty balls 36 apart end at 40 + 36 * 29 = 1084, past the default path of 1000 points.
        Chain* chain = addChain(400, 1400);
        std::vector<int> indices;
        for (int i = 0; i < c.candidates; ++i) {
            indices.push_back(40 + 36 * i);
        }
        placeBalls(chain, indices);
        Chain* bridge = addChain(200, 1000, 1);
        placeBalls(bridge, { 300 });
        mMap->useProp(kPropFire);
        EXPECT_TRUE(mMap->getFireRaining());
        EXPECT_FALSE(mFire->getCanShoot());
        EXPECT_FALSE(mMap->shootAble());
        // The counter holds the full number from the start, although the meteors come down one
        // after another. It is the meteors still to land, not those on the screen.
        EXPECT_EQ(mMap->getMeteorAnimCounter(), c.destroyed);
        int dismissed = 0;
        // A target is marked when it is chosen and stays in the chain until its meteor lands. Were
        // one ball chosen twice, fewer marks than meteors would be found.
        for (const auto& ball : chain->mBalls) {
            dismissed += ball->getDismissed() ? 1 : 0;
        }
        EXPECT_EQ(dismissed, c.destroyed) << "distinct targets";
        EXPECT_EQ(soundsPlayed("fire"), 1);

        std::vector<int> landings;
        int seen = 0;
        // The limit ends the test if the rain never does. The longest row needs about 48 + 12 * 9
        // = 156 frames.
        for (int frame = 1; frame <= 200 && mMap->getFireRaining(); ++frame) {
            runFrames(1);
            // Landings are read from the sound count. The inner loop catches up with it, so two
            // landings in one frame would be noted as two entries and fail the spacing check
            // below.
            for (; seen < soundsPlayed("fire_destory"); ++seen) {
                landings.push_back(frame);
            }
        }
        // This has to stop the test on failure, because front() on an empty list is undefined.
        ASSERT_EQ(static_cast<int>(landings.size()), c.destroyed);
        EXPECT_NEAR(landings.front(), 48, 1) << "0.8 s to fall";
        for (std::size_t i = 1; i < landings.size(); ++i) {
            EXPECT_NEAR(landings[i] - landings[i - 1], 9, 1) << "0.15 s apart";
        }
        EXPECT_FALSE(mMap->getFireRaining()) << "over when the last meteor has landed";
        EXPECT_EQ(static_cast<int>(chain->mBalls.size()), c.candidates - c.destroyed);
        EXPECT_EQ(bridge->mBalls.size(), 1u);
        EXPECT_TRUE(mFire->getCanShoot());
        EXPECT_TRUE(mMap->shootAble());
        EXPECT_EQ(Map::sFireEffectId, 0u) << "the loop ended with the first landing";
    }
}

TEST_F(PlayfieldTest, FireLoopsNeverPileUpOrOutliveThePlayfieldAndMeteorsKeepTheirTargets)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    placeBalls(chain, { 40, 76, 112, 148, 184, 220, 256, 292, 328, 364 });
    mMap->fireProcess();
    const unsigned first = Map::sFireEffectId;
    // An id of 0 stands for no loop playing, so the later checks mean something only if this one
    // is set.
    ASSERT_NE(first, 0u);
    runFrames(5);
    // An arrow takes a target out of its chain while its meteor falls.
    plat::RefPtr<Ball> taken = chain->mBalls.front();
    // The local reference keeps the ball alive while it leaves both the chain and the stage.
    chain->mBalls.erase(chain->mBalls.begin());
    taken->removeFromParentAndCleanup(true);
    mMap->fireProcess();
    EXPECT_EQ(mHarness->audio().count("stopEffect " + std::to_string(first)), 1u)
        << "the old loop stops first";
    // From here the test no longer holds the ball, so a meteor still heading for it has to rely on
    // its own reference.
    taken.reset();
    // Together with the five frames before, 35 have passed since the first fire. A fall takes 48,
    // so no meteor has landed and the rain must still be on.
    runFrames(30);
    EXPECT_TRUE(mMap->getFireRaining());
    const unsigned second = Map::sFireEffectId;
    mMap->removeFromParentAndCleanup(true);
    if (second != 0) {
        EXPECT_EQ(mHarness->audio().count("stopEffect " + std::to_string(second)), 1u);
    }
    // The id is static, so it can be read after the playfield has been taken off the stage.
    EXPECT_EQ(Map::sFireEffectId, 0u) << "no fire loop outlives the playfield";
}

TEST_F(PlayfieldTest, WhileMeteorsFallNothingButTheLastOneFreesTheShooter)
{
    // Every ball of the chain is a target of the first rain, so a second fire finds none.
    enum Shot { kNoShot, kLands, kFliesOff };
    struct Case {
        const char* name;
        std::vector<int> kinds;
        Shot shot;
        bool secondFireFromTheHud;
    };
    // Each row brings in one event that could end the hold on the shooter too early: a second
    // fire, a fire set off by a meteor, and the two ways a shot can finish.
    const Case cases[] = {
        { "the HUD's fire finds no targets", { 0, 0, 0 }, kNoShot, true },
        { "a meteor hits a fire prop ball", { kFireBall, kNormalBall, kNormalBall }, kNoShot, false },
        { "a shot lands in the rain", { 0, 0, 0 }, kLands, false },
        { "a shot leaves the canvas in the rain", { 0, 0, 0 }, kFliesOff, false },
    };
    for (const Case& c : cases) {
        // The order of the meteors is drawn; over a few draws the fire ball is hit early.
        bool exercised = false;
        // Further seeds are tried until the event has happened while meteors were still falling.
        // Rows without a fire ball manage it with the first seed.
        for (long seed = 1; seed <= 4 && !exercised; ++seed) {
            restart();
            srand48(seed);
            ASSERT_TRUE(startLevel());
            Chain* chain = addChain();
            const auto balls = placeBalls(chain, { 100, 136, 172 }, { 0, 1, 0 }, c.kinds);
            // The references keep both balls readable after they have left the chain or the stage.
            const plat::RefPtr<Ball> fireBall = c.kinds[0] == kFireBall ? balls[0] : nullptr;
            const plat::RefPtr<Ball> shot = c.shot == kNoShot ? nullptr : makeBall(2);
            if (shot) {
                const bool lands = c.shot == kLands;
                // The landing shot starts at rest 10 points from the ball at 172, so it touches at
                // once. The other starts at y 840 and would be near 1007 after ten frames, well
                // above the canvas. Colour 2 matches nothing in the chain, so the first joins it.
                launch(shot.get(), lands ? plat::Point(182, 400) : plat::Point(240, 840),
                    lands ? plat::Point() : plat::Point(0, 1000));
                // launch() goes round the touch handling, so the shooter is locked by hand as it
                // would be during a real flight.
                mFire->setCanShoot(false);
            }
            mMap->useProp(kPropFire);
            ASSERT_EQ(mMap->getMeteorAnimCounter(), 3) << c.name;
            runFrames(10);
            if (shot) {
                // Ten frames end either flight, yet the first meteor needs 48, so the shot
                // finishes in the middle of the rain. These checks make sure it did.
                ASSERT_EQ(chain->mBalls.size(), c.shot == kLands ? 4u : 3u) << c.name;
                ASSERT_EQ(shot->getParent() == chain->getParent(), c.shot == kLands) << c.name;
                exercised = true;
            }
            if (c.secondFireFromTheHud) {
                mMap->useProp(kPropFire);
                exercised = true;
            }
            int freedEarly = 0;
            for (int frame = 0; frame < 200 && mMap->getMeteorAnimCounter() > 0; ++frame) {
                runFrames(1);
                if (mMap->getMeteorAnimCounter() > 0) {
                    // The fire ball turning invisible while other meteors fall means its own fire
                    // started during the rain. If it is hit last, this stays false and the next
                    // seed is tried.
                    exercised = exercised || (fireBall && !fireBall->isVisible());
                    // Both locks must hold in each frame that ends with meteors in the air. The
                    // frame of the last landing is left out, since that one is allowed to free the
                    // shooter.
                    freedEarly += !mMap->getFireRaining() || mFire->getCanShoot() ? 1 : 0;
                }
            }
            EXPECT_EQ(freedEarly, 0) << c.name << ": frames with meteors falling and the shooter free";
            EXPECT_EQ(mMap->getMeteorAnimCounter(), 0) << c.name;
            EXPECT_FALSE(mMap->getFireRaining()) << c.name;
            EXPECT_TRUE(mFire->getCanShoot()) << c.name << ": the last meteor frees the shooter";
            EXPECT_TRUE(mMap->shootAble()) << c.name;
        }
        EXPECT_TRUE(exercised) << c.name;
    }
}

TEST_F(PlayfieldTest, AMeteorWhoseTargetWentUnderABridgeFallsHarmlessly)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    const auto balls = placeBalls(chain, { 300 });
    mMap->fireProcess();
    ASSERT_TRUE(balls[0]->getDismissed());
    chain->placeBall(balls[0], 300);
    // The ball is lowered after it has been chosen, so whether it can be hit has to be judged at
    // the landing and not when the meteor starts.
    mMap->reorderChild(balls[0], 1);
    runFrames(70);
    EXPECT_FALSE(mMap->getFireRaining());
    ASSERT_EQ(chain->mBalls.size(), 1u);
    // The mark is taken back, so the ball is an ordinary member of its chain again and not one
    // waiting to be destroyed.
    EXPECT_FALSE(balls[0]->getDismissed());
    EXPECT_TRUE(balls[0]->isVisible());
    EXPECT_EQ(soundsPlayed("fire_destory"), 0);
}

TEST_F(PlayfieldTest, TwoSymbolFlightsHoldTheShooterUntilBothArriveAndTheLaterWins)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    const auto balls = placeBalls(chain, { 100, 136 }, { 0, 1 }, { kMagicBall, kBoomBall });
    mMap->checkWillDismissBall(chain, balls[0]);
    // A flight lasts 54 frames. With ten between the starts, the first symbol arrives at frame 54
    // and the second at 64, and the checks below fall at 55 and 70.
    runFrames(10);
    mMap->checkWillDismissBall(chain, balls[1]);
    // Flights are counted, so the first arrival lowers the number to 1 and the shooter stays held
    // for the other.
    EXPECT_EQ(mMap->getProping(), 2);
    EXPECT_FALSE(mMap->getPropCanShoot());

    runFrames(45); // 0.9 s flight: the magic symbol has arrived, the boom has not
    EXPECT_EQ(mMap->getProping(), 1);
    EXPECT_FALSE(mMap->getPropCanShoot());
    EXPECT_EQ(mFire->getCurBall()->getBallState(), kMagicBall);
    mHarness->tap(plat::Point(240, 700));
    EXPECT_EQ(soundsPlayed("shoot"), 0) << "held while a symbol flies";

    runFrames(15);
    EXPECT_EQ(mMap->getProping(), 0);
    EXPECT_TRUE(mMap->getPropCanShoot());
    Ball* cur = mFire->getCurBall();
    EXPECT_EQ(cur->getBallState(), kBoomBall);
    EXPECT_EQ(cur->getShownFrame(), Ball::kPlainFrame);
    EXPECT_EQ(cur->getChildByTag(FireLayer::kMagicOverlayTag), nullptr)
        << "the later prop replaced the earlier";
    EXPECT_NE(cur->getChildByTag(FireLayer::kBoomOverlayTag), nullptr);
}

TEST_F(PlayfieldTest, ASecondArrowRestartsTheArrowPeriod)
{
    ASSERT_TRUE(startLevel());
    const float period = DDConfig::shareConfig()->getPropValue(kPropArrow);
    // The times below are built on five seconds, so the test stops here if the setting differs.
    ASSERT_FLOAT_EQ(period, 5);
    addChain();
    mMap->begin();
    mMap->arrowMove2BatteryCallback(nullptr);
    EXPECT_TRUE(mMap->getContinueArrow());
    EXPECT_EQ(mFire->getCurBall()->getBallState(), kArrowBall);
    runSeconds(3);
    mMap->arrowMove2BatteryCallback(nullptr);
    // This is 7.9 seconds after the first arrow and 4.9 after the second, so the period would be
    // over had it not been restarted.
    runSeconds(4.9f);
    EXPECT_TRUE(mMap->getContinueArrow()) << "five seconds from the second arrow, not the first";

    // While it lasts every refill is an arrow ball; the next ball waits.
    const Ball* next = mFire->getNextBall();
    // Straight down there is no chain, so the shot just makes room for a refill.
    mHarness->tap(plat::Point(240, 20));
    EXPECT_EQ(mFire->getCurBall()->getBallState(), kArrowBall);
    EXPECT_NE(mFire->getCurBall()->getChildByTag(FireLayer::kArrowOverlayTag), nullptr);
    EXPECT_EQ(mFire->getNextBall(), next);

    runSeconds(0.2f);
    EXPECT_FALSE(mMap->getContinueArrow());
    EXPECT_EQ(mFire->getCurBall()->getBallState(), kArrowBall) << "the loaded ball keeps its arrow";
}

TEST_F(PlayfieldTest, TheArrowPeriodStandsWhileThePlayfieldsFrameDoes)
{
    ASSERT_TRUE(startLevel());
    addChain();
    mMap->begin();
    mMap->arrowMove2BatteryCallback(nullptr);
    runSeconds(2);
    // The in-game shop stops the playfield's frame while it is open.
    mMap->unscheduleUpdate();
    // Twice the whole period passes, so a clock that went on running would have ended it.
    runSeconds(10);
    EXPECT_TRUE(mMap->getContinueArrow());
    // The tolerance is a little more than one frame, 1/60 of a second.
    EXPECT_NEAR(mMap->getPassedArrowTime(), 2, 0.02);
    mMap->scheduleUpdate();
    runSeconds(2.9f);
    EXPECT_TRUE(mMap->getContinueArrow()) << "five seconds of play, the shop's not counted";
    runSeconds(0.2f);
    EXPECT_FALSE(mMap->getContinueArrow());
}

TEST_F(PlayfieldTest, AnArrowBallTakesOnlyTheBallItTouches)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    placeBalls(chain, { 100, 136, 172 }, { 1, 1, 2 });
    Ball* arrow = makeBall(1, kArrowBall);
    // The arrow is 10.8 points from the ball at 136 and 33.5 from the one at 172, and it shares
    // its colour with those at 100 and 136. Just the nearest goes, and colour plays no part. The
    // collision is checked directly, without running a frame.
    mMap->checkCollision(arrow, launch(arrow, plat::Point(140, 410)));
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 172 }));
    EXPECT_EQ(arrow->getParent(), nullptr);
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
    EXPECT_TRUE(chain->isReadyForShot());
}

TEST_F(PlayfieldTest, HudPropsActAtOnceOrFlyToTheBattery)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    placeBalls(chain, { 100, 136 });

    mMap->useProp(kPropBack);
    EXPECT_TRUE(chain->getNeedBack());
    EXPECT_EQ(soundsPlayed("back"), 1);
    // Pause comes second on purpose: the back must still be running for the pause to end it.
    mMap->useProp(kPropPause);
    EXPECT_TRUE(chain->getNeedPause());
    EXPECT_FALSE(chain->getNeedBack()) << "a pause ends a running back";
    EXPECT_EQ(soundsPlayed("ice"), 1);

    struct Flight {
        int index;
        int kind;
    };
    for (const Flight& f :
        { Flight { kPropMagic, kMagicBall }, Flight { kPropLightning, kLightingBall }, Flight { kPropFog, kFogBall } }) {
        mMap->useProp(f.index);
        EXPECT_EQ(mMap->getProping(), 1);
        // One second covers the 0.9 s flight, so the ball is loaded before the next prop is used.
        runSeconds(1);
        EXPECT_EQ(mMap->getProping(), 0);
        EXPECT_EQ(mFire->getCurBall()->getBallState(), f.kind);
    }
    EXPECT_EQ(soundsPlayed("pro_click"), 3);

    mMap->useProp(9);
    EXPECT_TRUE(plat::logCaptured("Map::useProp() pIndex error !!!"));
}

TEST_F(PlayfieldTest, EachLoadedPropDressesTheShootersBall)
{
    ASSERT_TRUE(startLevel());
    struct Load {
        void (*load)(FireLayer*);
        int kind;
        int tag;
    };
    const Load loads[] = {
        { [](FireLayer* f) { f->changeCurBallMagic(); }, kMagicBall, FireLayer::kMagicOverlayTag },
        { [](FireLayer* f) { f->changeCurBallLighting(); }, kLightingBall, FireLayer::kLightingOverlayTag },
        { [](FireLayer* f) { f->changeCurBallFog(); }, kFogBall, FireLayer::kFogOverlayTag },
        { [](FireLayer* f) { f->changeCurBallColorFul(); }, kColorfulBall, FireLayer::kColorfulOverlayTag },
        { [](FireLayer* f) { f->changeCurBallBoom(); }, kBoomBall, FireLayer::kBoomOverlayTag },
        { [](FireLayer* f) { f->changeCurBallArrow(); }, kArrowBall, FireLayer::kArrowOverlayTag },
    };
    // The props are loaded one after another on the same shooter without a restart, so each load
    // also has to clear what the one before put on.
    for (const Load& l : loads) {
        l.load(mFire);
        Ball* cur = mFire->getCurBall();
        EXPECT_EQ(cur->getBallState(), l.kind);
        EXPECT_EQ(cur->getShownFrame(), Ball::kPlainFrame);
        int overlays = 0;
        for (const plat::Node* child : cur->getChildren()) {
            // Counting the whole tag range finds an overlay left behind by an earlier prop, which
            // a look at the new tag alone would miss.
            overlays += child->getTag() >= 114 && child->getTag() <= 120 ? 1 : 0;
        }
        EXPECT_EQ(overlays, 1) << "kind " << l.kind;
        ASSERT_NE(cur->getChildByTag(l.tag), nullptr);
        EXPECT_EQ(cur->getChildByTag(l.tag)->getPosition(), plat::Point(18, 18));
    }
    // Without a ball in the barrel there is nothing to dress, and the load ends in a log line.
    mFire->getBattery()->removeChildByTag(FireLayer::kCurBallTag);
    mFire->changeCurBallBoom();
    EXPECT_TRUE(plat::logCaptured("Classes/FireLayer function:changeCurBallBoom line:697"));
}
