// The playfield: its frame, the hit test of fired balls, the shooter's colour source,
// progress and the level's loops.
#include "PlayfieldFixture.h"

#include "chain/ChainListener.h"
#include "chain/states/DDState.h"
#include "level/Task.h"
#include "playfield/HoleWarning.h"
#include "playfield/PropFactory.h"

#include "platform/core/AudioEngine.h"
#include "platform/core/Log.h"

#include <cmath>

// The table keeps the two factors apart. Levels 10 and 3 both give 7 seconds a chain, so 2 chains
// make 14 and 1 makes 7, while level 11 gives 8 a chain (16) and level 31 gives 10 (20).
TEST_F(PlayfieldTest, PropTimeIsTheChainsTimesTheLevelsSpacing)
{
    struct Case {
        int level;
        int paths;
        float seconds;
    };
    for (const Case& c : { Case { 10, 2, 14 }, Case { 11, 2, 16 }, Case { 31, 2, 20 }, Case { 3, 1, 7 } }) {
        writeLevel(c.level, levelJson(0, { { 240, 100 } }, c.paths));
        Map* map = Map::create(c.level);
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(static_cast<int>(map->getChains().size()), c.paths);
        EXPECT_FLOAT_EQ(map->getPropFactory()->getPropTime(), c.seconds) << "level " << c.level;
    }
}

TEST_F(PlayfieldTest, PropFactoryAnswersOnceItsTimeHasGathered)
{
    // The factory stands alone here, without a playfield, so its clock moves only by the time
    // handed to genProp().
    PropFactory factory;
    factory.setPropTime(1.0f);
    int due = 0;
    // 180 steps of 1/60 s are nominally three periods, yet two answers are expected. An answer on
    // frame 61 instead of 60 puts the second on 122 and the third on 183, past the end of the
    // loop.
    for (int frame = 0; frame < 180; ++frame) {
        due += factory.genProp(1.0f / 60.0f) ? 1 : 0;
    }
    EXPECT_EQ(due, 2);
    // A single draw would say little about the range, so many are taken. Both ends, kBackBall and
    // kFireBall, are allowed.
    for (int i = 0; i < 200; ++i) {
        const int kind = factory.propType();
        ASSERT_GE(kind, kBackBall);
        ASSERT_LE(kind, kFireBall);
    }
}

TEST_F(PlayfieldTest, ProgressCountsTheBallsStillOnThePathsAndToCome)
{
    ASSERT_TRUE(startLevel());
    // Asked before a total is set or a chain added: an empty playfield must report 0, not a
    // finished level.
    EXPECT_EQ(mMap->computePercent(), 0.0f) << "no balls at all";
    mMap->setSumBallCount(130);
    Chain* chain = addChain();
    std::vector<int> indices;
    for (int i = 0; i < 20; ++i) {
        indices.push_back(40 + 36 * i);
    }
    placeBalls(chain, indices);
    chain->setLevelTotalBall(30);
    // 20 balls lie on the path and 30 are still to come, so 50 of 130 remain and progress is about
    // 0.615.
    EXPECT_NEAR(mMap->computePercent(), 1.0f - 50.0f / 130.0f, 1e-6f);
    // Now 20 + 120 = 140 balls remain out of 130. The plain formula would give about -0.077, so
    // the result has to be held at 0.
    chain->setLevelTotalBall(120);
    EXPECT_EQ(mMap->computePercent(), 0.0f) << "shots joining the chains never make it negative";
    chain->setLevelTotalBall(30);
    EXPECT_FALSE(mMap->nothing());
    EXPECT_FALSE(mMap->notPresentBall());
}

TEST_F(PlayfieldTest, AChainWithoutAPathIsFinishedAndHoldsNothingUp)
{
    // Path 1 has too few points to be built.
    writeLevel(2,
        R"({"batterys": [{"x": 240, "y": 100, "pic_name": "battery.png"}],
            "points": [[{"x": 0, "y": 300}, {"x": 200, "y": 300}, {"x": 400, "y": 300}],
                       [{"x": 0, "y": 500}, {"x": 5, "y": 500}, {"x": 10, "y": 500}]],
            "startzorders": [{"zorder": 4}, {"zorder": 4}], "init_ball_count": 10, "total_ball_count": 20})");
    mMap = Map::create(2);
    ASSERT_NE(mMap, nullptr);
    mScene->addChild(mMap, 1);
    // The pathless chain still takes its place in the list, so the indices of the chains match
    // those of the level's paths. The missing eddy below is what tells it apart.
    ASSERT_EQ(mMap->getChains().size(), 2u);
    Chain* good = mMap->getChains()[0];
    Chain* inert = mMap->getChains()[1];
    EXPECT_NE(good->getEddy(), nullptr);
    EXPECT_EQ(inert->getEddy(), nullptr);
    EXPECT_FLOAT_EQ(mMap->getPropFactory()->getPropTime(), 7) << "only the chain in play asks";

    mMap->begin();
    EXPECT_TRUE(inert->mBeginStars.empty());
    // The good chain is emptied by hand, with no balls to come and ready for a shot. If one of the
    // checks below still fails, the pathless chain is what holds it up.
    good->mBalls.clear();
    good->setLevelTotalBall(0);
    good->setReadyForShot(true);
    EXPECT_TRUE(mMap->nothing());
    EXPECT_TRUE(mMap->shootAble());
    EXPECT_TRUE(mMap->notPresentBall());
    EXPECT_FLOAT_EQ(mMap->computePercent(), 1.0f) << "the balls of the pathless chain never count";
}

TEST_F(PlayfieldTest, FrameRunsTheChainsThenOpensThePropsOrWaitsForTheDead)
{
    for (const bool over : { false, true }) {
        restart();
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain();
        placeBalls(chain, { 100 });
        if (over) {
            // The level is ended before begin(), so the first frame already runs with the chain in
            // its game over state and at speed 10.
            mMap->gameOver();
            EXPECT_EQ(chain->getCurState(), chain->getGameOverState());
            EXPECT_EQ(chain->getCurSpeed(), 10);
        }
        mMap->begin();
        EXPECT_TRUE(mMap->getGameBegin());
        EXPECT_EQ(soundsPlayed("pathhint"), 1);
        runFrames(1);
        // The single ball starts at index 100 and one frame moves it by the chain's speed: 1 in
        // play gives 101, 10 after the game is over gives 110.
        EXPECT_EQ(chain->mBalls.front()->mPathIndex, over ? 110 : 101) << "the chain ran in the frame";
        EXPECT_EQ(mMap->getCanUseProp(), !over) << "props open only while the level is still on";
    }
}

TEST_F(PlayfieldTest, TheTrackByTheHoleGlowsRedWhileAChainIsAboutToFallIn)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain(400, 1000);
    // The head 300 points from the hole: far enough.
    placeBalls(chain, { 663, 699 });
    mMap->begin();
    runFrames(1);
    // The warning is found by its type among the playfield's children. With one chain on the
    // field, the first match is the one wanted.
    auto warningOf = [this]() -> HoleWarning* {
        for (plat::Node* child : mMap->getChildren()) {
            if (auto* warning = dynamic_cast<HoleWarning*>(child)) {
                return warning;
            }
        }
        return nullptr;
    };
    HoleWarning* warning = warningOf();
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isWarning());
    EXPECT_FALSE(warning->isVisible());
    // Six balls from the hole it starts to pulse, brighter and dimmer in turn.
    chain->placeBall(chain->mBalls.back().get(), 999 - HoleWarning::kWarnDistance);
    // Moving the ball alone changes nothing on the warning; a frame has to run before it answers
    // to the head's new place. The same holds when the head is put back to 500.
    runFrames(1);
    EXPECT_TRUE(warning->isWarning());
    EXPECT_TRUE(warning->isVisible());
    ASSERT_FALSE(warning->getChildren().empty());
    plat::Node* glow = warning->getChildren().front();
    // The opacity is sampled while the warning is already on, so a difference 15 frames later
    // comes from the pulse and not from the switching on. Either direction of change will do.
    const uint8_t before = glow->getOpacity();
    runFrames(15);
    EXPECT_NE(glow->getOpacity(), before);
    // A chain pushed back far enough puts it out.
    chain->placeBall(chain->mBalls.back().get(), 500);
    runFrames(1);
    EXPECT_FALSE(warning->isWarning());
    EXPECT_FALSE(warning->isVisible());
}

TEST_F(PlayfieldTest, AFiredBallGoesIntoTheFirstChainItTouches)
{
    // Offset of the fired ball from the chain's only ball, which sits at (200, 400).
    struct Case {
        float dx;
        float dy;
        int startZOrder;
        bool hit;
    };
    // Two balls touch up to 36 points between centres, with 36 itself a hit and 37 a miss. The
    // offset (30, 25) is under 36 on each axis but about 39 in a straight line, so it tells a
    // round test from a square one.
    const Case cases[] = {
        { 36, 0, 4, true }, { 0, -36, 4, true }, { 0, 0, 4, true }, { 30, 25, 4, false }, { 37, 0, 4, false },
        { 0, 0, 1, false }, // under a bridge
    };
    for (const Case& c : cases) {
        restart();
        ASSERT_TRUE(startLevel());
        Chain* chain = addChain(400, 1000, c.startZOrder);
        placeBalls(chain, { 200 });
        Ball* fired = makeBall(2);
        PhysicsHandler* handler = launch(fired, plat::Point(200 + c.dx, 400 + c.dy));
        // The hit test is called directly, without a frame, so neither the ball nor the chain has
        // moved from the distance in the table.
        mMap->checkCollision(fired, handler);
        // The handler hangs on the ball as a tagged child while it flies. A hit takes it off, so
        // its absence shows that the ball was handed over.
        const bool flying = fired->getChildByTag(FireLayer::kHandlerTag) != nullptr;
        EXPECT_EQ(flying, !c.hit) << c.dx << "," << c.dy << " z " << c.startZOrder;
        EXPECT_EQ(chain->getCurState() == chain->getCollisionState(), c.hit);
        // A chain that has taken a ball is not ready for another shot until it has dealt with this
        // one.
        EXPECT_EQ(chain->isReadyForShot(), !c.hit);
        if (c.hit) {
            runFrames(10);
            EXPECT_EQ(chain->mBalls.size(), 2u) << "the ball landed in the chain";
        }
    }

    // Touching two chains at once: the first in the list takes it, the other is not asked.
    restart();
    ASSERT_TRUE(startLevel());
    // The chains lie at y 400 and 420 and the ball at 410, so it is 10 points from a ball of each.
    // Only their order in the list can decide.
    Chain* first = addChain(400);
    Chain* second = addChain(420);
    placeBalls(first, { 200 });
    placeBalls(second, { 200 });
    Ball* fired = makeBall(3);
    mMap->checkCollision(fired, launch(fired, plat::Point(200, 410)));
    EXPECT_EQ(first->getCurState(), first->getCollisionState());
    EXPECT_EQ(second->getCurState(), second->getGameState());
    EXPECT_TRUE(second->isReadyForShot());
}

TEST_F(PlayfieldTest, ABallWhollyOffTheCanvasIsRemovedAndTheShooterFreed)
{
    struct Case {
        plat::Point at;
        bool removed;
    };
    // A ball reaches 18 points from its centre and the canvas is 480 by 854. Just touching the
    // border from outside counts as off: at x -18 the right edge is at 0, and at y 872 the lower
    // edge is at 854. One point further in, at x -17, the ball stays.
    const Case cases[] = {
        { { 500, 400 }, true }, // left edge 482
        { { 497, 400 }, false }, // left edge 479
        { { -18, 400 }, true },
        { { -17, 400 }, false },
        { { 240, 872 }, true },
        { { 240, -18 }, true },
    };
    ASSERT_TRUE(startLevel());
    for (const Case& c : cases) {
        // Each case starts as if a shot were on its way. Without this, a removal in an earlier
        // case would leave the shooter free and hide a wrong answer in the next.
        mFire->setCanShoot(false);
        Ball* fired = makeBall(0);
        // This reference keeps the ball alive once the playfield drops it, so its parent can still
        // be read below.
        plat::RefPtr<Ball> keep(fired);
        mMap->checkCollision(fired, launch(fired, c.at));
        EXPECT_EQ(fired->getParent() == nullptr, c.removed) << c.at.x << "," << c.at.y;
        EXPECT_EQ(mFire->getCanShoot(), c.removed);
        // Takes away the balls that were meant to stay, so that none is left on the playfield for
        // the next case.
        fired->removeFromParentAndCleanup(true);
    }
}

TEST_F(PlayfieldTest, ALightingBallActsOncePerChainInChainOrder)
{
    ASSERT_TRUE(startLevel());
    Chain* low = addChain(400);
    Chain* high = addChain(600);
    // The battery at (240, 100) will point straight up: the strip is x 190 to 290.
    placeBalls(low, { 240, 300 });
    placeBalls(high, { 200, 340 });
    // The loaded ball is turned into a lighting ball before the touch, so the shot goes through
    // the shooter as in play.
    mFire->changeCurBallLighting();
    mHarness->touchBegin(plat::Point(240, 700));
    mHarness->touchEnd(plat::Point(240, 700));
    runFrames(2);

    // The second chain's lightning sounds a moment after the first.
    plat::AudioEngine::getInstance()->update(plat::AudioEngine::kStartSpacing);
    EXPECT_EQ(soundsPlayed("lighting"), 2) << "one lightning per chain";
    // Path indices equal x on these straight paths. Balls at 240 and 200 lie inside the strip and
    // go; those at 300 and 340 lie outside and stay.
    ASSERT_EQ(low->mBalls.size(), 1u);
    EXPECT_EQ(low->mBalls[0]->mPathIndex, 300);
    ASSERT_EQ(high->mBalls.size(), 1u);
    EXPECT_EQ(high->mBalls[0]->mPathIndex, 340);
    for (Chain* chain : { low, high }) {
        EXPECT_EQ(chain->getCurState(), chain->getGameState());
        EXPECT_TRUE(chain->isReadyForShot());
    }
    EXPECT_TRUE(mFire->getCanShoot());
}

// In the first case the ten balls of colour 3 decide; in the second the first chain is empty, so
// colour 1 comes from the next; with both empty, a colour from 0 to 4 will do.
TEST_F(PlayfieldTest, ShooterColoursComeFromTheFirstChainWithBalls)
{
    struct Case {
        int firstBalls;
        int secondBalls;
        int colour; // -1: any colour
    };
    for (const Case& c : { Case { 10, 0, 3 }, Case { 0, 5, 1 }, Case { 0, 0, -1 } }) {
        restart();
        ASSERT_TRUE(startLevel());
        Chain* first = addChain(400);
        Chain* second = addChain(600);
        for (int i = 0; i < c.firstBalls; ++i) {
            placeBalls(first, { 40 + 36 * i }, { 3 });
        }
        for (int i = 0; i < c.secondBalls; ++i) {
            placeBalls(second, { 40 + 36 * i }, { 1 });
        }
        // The draw is repeated because one ball of the right colour could be chance.
        for (int draw = 0; draw < 20; ++draw) {
            plat::RefPtr<Ball> ball(mMap->genBallInGame());
            ASSERT_TRUE(ball);
            if (c.colour >= 0) {
                EXPECT_EQ(ball->getType(), c.colour);
            } else {
                EXPECT_GE(ball->getType(), 0);
                EXPECT_LE(ball->getType(), 4);
            }
            EXPECT_EQ(ball->getBallState(), kNormalBall);
        }
    }
}

TEST_F(PlayfieldTest, RollingLoopPlaysAgainOnResumeOnlyDuringRollInAndStopsWithThePlayfield)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    // Resuming starts the loop again only if a chain is rolling in, so the state is set by hand
    // before the sound is tried.
    chain->setCurState(chain->getRollInState());
    mMap->playRollingSound();
    mMap->stopRollingSound();
    EXPECT_FALSE(mMap->isRollingSoundPlaying());
    mMap->mapResume();
    // Started again in the same moment, the loop waits its turn.
    plat::AudioEngine::getInstance()->update(plat::AudioEngine::kStartSpacing);
    // One start from playRollingSound() and one from mapResume().
    EXPECT_EQ(soundsPlayed("rolling"), 2);
    chain->setCurState(chain->getGameState());
    mMap->stopRollingSound();
    mMap->mapResume();
    // The count stays at 2, since the chain has gone over to its game state and nothing is rolling
    // in.
    EXPECT_EQ(soundsPlayed("rolling"), 2);

    chain->setCurState(chain->getRollInState());
    mMap->mapResume();
    // Earlier steps have already stopped sounds, so the removal is measured against the count
    // taken just before it.
    const int stopped = soundsStopped();
    mMap->removeFromParentAndCleanup(true);
    EXPECT_EQ(soundsStopped(), stopped + 1) << "the loop ends with the playfield";
    EXPECT_FALSE(mMap->isRollingSoundPlaying());
}

TEST_F(PlayfieldTest, TheChainsRunStartsOneLoopThenTheClocksAndLosesOnce)
{
    for (const bool survive : { false, true }) {
        restart();
        ASSERT_TRUE(startLevel());
        mMap->getTask()->setCurTotalTask(survive ? Task::kSurvive : Task::kScore);
        const std::vector<Chain*> chains { addChain(300), addChain(500) };
        for (Chain* chain : chains) {
            chain->setCurState(chain->getBeginStarState());
            chain->setInitRollInBallCount(2);
            chain->setCurSpeed(8);
        }
        mMap->begin();
        // The frame limit keeps a chain that never reaches the state from hanging the test; the
        // checks after the loop then fail instead.
        for (int frame = 0; frame < 600 && chains[0]->getCurState() != chains[0]->getRollInState(); ++frame) {
            runFrames(1);
        }
        EXPECT_TRUE(mMap->isRollingSoundPlaying());
        EXPECT_FALSE(mMap->getUpdateGameProgress());
        for (int frame = 0; frame < 600 && chains[1]->getCurState() != chains[1]->getGameState(); ++frame) {
            runFrames(1);
        }
        // The loop above watched only the second chain. The first must be in play too, because the
        // rolling sound ends and progress starts once both have rolled in.
        ASSERT_EQ(chains[0]->getCurState(), chains[0]->getGameState());
        EXPECT_EQ(soundsPlayed("rolling"), 1) << "both chains start rolling on one loop";
        EXPECT_FALSE(mMap->isRollingSoundPlaying());
        EXPECT_TRUE(mMap->getUpdateGameProgress());
        EXPECT_EQ(mMap->getUpdateTaskTime(), survive) << "the clock runs only for a survive goal";

        // The second chain's head one step short of its end point.
        Chain* losing = chains[1];
        const int end = losing->getEndPointIndex();
        // The two balls go to end - 37 and end - 1, touching each other with the head last, so the
        // next frame carries the head onto the end point.
        for (int i = 0; i < 2; ++i) {
            losing->placeBall(losing->mBalls[static_cast<std::size_t>(i)].get(), end - 1 - 36 * (1 - i));
        }
        runFrames(1);
        EXPECT_TRUE(mMap->getGameOver());
        EXPECT_FALSE(mMap->getUpdateTaskTime());
        // Only the second chain reached its end, yet the loss sends both into the game over state.
        for (Chain* chain : chains) {
            EXPECT_EQ(chain->getCurState(), chain->getGameOverState());
            EXPECT_EQ(chain->getCurSpeed(), 10);
        }
    }
}

TEST_F(PlayfieldTest, ALevelWithoutAShooterIsRefused)
{
    struct Case {
        int level;
        const char* json;
        const char* logLine;
    };
    const Case cases[] = {
        { 4, R"({"gametype": 0})", "level 4 has no shooter place" },
        { 5, R"({"batterys": [{"x": 240, "y": 100, "pic_name": "cannon.png"}]})",
            "shooter image \"cannon.png\" is not loaded" },
        { 6, "", "level 6 has no shooter place" }, // no level file at all
    };
    for (const Case& c : cases) {
        // An empty text means that no file is written, which makes level 6 the case of a missing
        // level.
        if (*c.json) {
            writeLevel(c.level, c.json);
        }
        // The map itself is still created; it is the shooter's create() that refuses, logs the
        // reason and leaves the map without a fire layer.
        plat::RefPtr<Map> map(Map::create(c.level));
        ASSERT_TRUE(map);
        EXPECT_EQ(FireLayer::create(map.get()), nullptr);
        EXPECT_TRUE(plat::logCaptured(c.logLine)) << c.logLine;
        EXPECT_EQ(map->getFireLayer(), nullptr);
    }
}

TEST_F(PlayfieldTest, ChainsMakePropBallsOnThePlayfieldsClockOnlyWhileTheShooterIsReady)
{
    ASSERT_TRUE(startLevel());
    EXPECT_EQ(ChainListener::current(), static_cast<ChainListener*>(mMap))
        << "the chains report to the playfield";
    Chain* chain = addChain();
    placeBalls(chain, { 100, 136, 172, 208, 244, 280 });
    // Just under two seconds, so that summing 120 frames in single precision reaches it.
    mMap->getPropFactory()->setPropTime(1.99f);
    // Counts the balls in any state but the normal one, whatever kind of prop they turned into.
    auto propBalls = [chain] {
        int n = 0;
        for (const auto& ball : chain->mBalls) {
            n += ball->getBallState() != kNormalBall ? 1 : 0;
        }
        return n;
    };
    mMap->begin();
    // 119 frames come to about 1.983 s, short of 1.99; the 120th brings the sum to about 2 s and
    // the first prop ball.
    runFrames(119);
    EXPECT_EQ(propBalls(), 0);
    runFrames(1);
    EXPECT_EQ(propBalls(), 1);

    mFire->setCanShoot(false);
    // 180 frames are three seconds, more than a whole period, so a clock still running would have
    // made a second prop ball.
    runFrames(180);
    EXPECT_EQ(propBalls(), 1) << "no clock while a shot is on its way";

    mMap->removeFromParentAndCleanup(true);
    // Once removed, the playfield must no longer be the listener, or chains would go on reporting
    // to it.
    EXPECT_NE(ChainListener::current(), static_cast<ChainListener*>(mMap));
}

TEST_F(PlayfieldTest, ARemovedFirePropBallStartsTheRainAndOthersFlyToTheShooter)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain();
    const auto balls = placeBalls(chain, { 100, 136, 172, 208 }, {}, { kFireBall, kNormalBall, kBackBall, kColorfulBall });
    // The balls are handed over directly and stay in the chain, so each call shows the effect of
    // one kind alone. The fire ball comes last, after the count of flying props has been checked.
    mMap->checkWillDismissBall(chain, balls[1]);
    mMap->checkWillDismissBall(chain, balls[2]);
    EXPECT_EQ(mMap->getProping(), 0) << "plain balls and back balls send nothing";
    mMap->checkWillDismissBall(chain, balls[3]);
    EXPECT_EQ(mMap->getProping(), 1);
    mMap->checkWillDismissBall(chain, balls[0]);
    EXPECT_TRUE(mMap->getFireRaining());
}
