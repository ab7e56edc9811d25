// The forward step, the feed at the tail, the game-over run, the end test, the path's
// drawing levels, and the states that decide what a frame does.

#include "ChainFixture.h"

namespace {

using ChainMoveTest = ChainFixture;

// The step works from the front of the touching group back to the tail. With a speed of 1, a front
// at 130 goes to 131 and the ball behind it is set 36 points back, at 95, so an overlapping tail
// ball can move backwards. In the gap case 136 goes to 137, which needs the next ball at 173 or
// beyond; 200 already is, so it stands. A front already at 963 holds its whole group still.
TEST_F(ChainMoveTest, ForwardStepMovesOnlyTheGroupThatTouchesTheTail)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        std::vector<int> after;
    };
    // Paths of 1000 points end at 963.
    for (const Case& c : std::vector<Case> {
             { "touching", { 100, 136, 172 }, { 101, 137, 173 } },
             { "a gap stops the push", { 100, 136, 200 }, { 101, 137, 200 } },
             { "overlap is packed behind the front", { 100, 130 }, { 95, 131 } },
             { "front at the end point", { 891, 927, 963 }, { 891, 927, 963 } },
         }) {
        Chain* chain = makeChain();
        placeBalls(chain, c.before);
        chain->setCurSpeed(1);
        // Index 0 is the tail, as the balls are kept in path order from the entry on.
        chain->pushBallForward(0, chain->getCurSpeed());
        EXPECT_EQ(pathIndices(chain), c.after) << c.name;
        // The test path is straight and runs right, so a ball's x equals its path index. This
        // catches a step that changes the index without moving the ball.
        for (const auto& ball : chain->mBalls) {
            EXPECT_EQ(ball->getPositionX(), static_cast<float>(ball->mPathIndex)) << c.name;
        }
    }
}

// A new ball goes 36 points behind the tail when it can touch it: a tail at 50 gives 14. A tail at
// 30 would put it at -6, before the path starts, so nothing is fed. A tail at 80 is too far in to
// be touched from the entry, so the ball starts a segment of its own at 0.
TEST_F(ChainMoveTest, FeedAddsAtTheTailOnlyWhenThereIsRoom)
{
    struct Case {
        const char* name;
        std::vector<int> before;
        int toSupply;
        std::vector<int> after;
        bool othersPaused;
    };
    for (const Case& c : std::vector<Case> {
             { "touching the tail", { 50, 86 }, 5, { 14, 50, 86 }, false },
             { "no room yet", { 30, 66 }, 5, { 30, 66 }, false },
             { "far in: a new segment at 0", { 80, 116 }, 5, { 0, 80, 116 }, true },
             { "empty chain", {}, 5, { 0 }, false },
             { "nothing left to supply", { 50 }, 0, { 50 }, false },
         }) {
        Chain* chain = makeChain(1000, 1);
        std::vector<Ball*> old = placeBalls(chain, c.before);
        // The old balls must be rolling before the feed, or the check at the end could not tell a
        // paused ball from one that never started.
        for (Ball* ball : old) {
            ball->startRolling();
        }
        chain->setLevelTotalBall(c.toSupply);
        chain->feedBall();
        EXPECT_EQ(pathIndices(chain), c.after) << c.name;
        const bool fed = c.after.size() > c.before.size();
        // The supply drops by one only when a ball really joins, so a refused feed loses none of
        // the level's balls.
        EXPECT_EQ(chain->getLevelTotalBall(), fed ? c.toSupply - 1 : c.toSupply) << c.name;
        if (fed) {
            // A fed ball comes in on the entry's level and rolls.
            EXPECT_EQ(chain->mBalls.front()->getZOrder(), 1) << c.name;
            EXPECT_EQ(chain->mBalls.front()->getParent(), mPlayfield) << c.name;
            EXPECT_TRUE(chain->mBalls.front()->isAnimating()) << c.name;
        }
        // Only the new segment at 0 pauses the old balls: they no longer touch the tail, so the
        // forward step leaves them standing.
        for (Ball* ball : old) {
            EXPECT_EQ(ball->isAnimating(), !c.othersPaused) << c.name;
        }
    }
}

TEST_F(ChainMoveTest, GameOverRunTakesEveryBallIntoTheHole)
{
    Chain* chain = makeChain(1000);
    // At 10 points a frame the head goes 985, 995 and would then reach 1005, so it is held at the
    // last point, 999, and hidden. The tail is at 969 by then, only 30 points behind, so this run
    // does not pack the balls to 36 apart.
    placeBalls(chain, { 949, 985 });
    chain->enterGameOver();
    EXPECT_EQ(chain->getCurSpeed(), 10);
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 959, 995 }));
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 969, 999 }));
    EXPECT_FALSE(chain->mBalls.back()->isVisible());
    EXPECT_TRUE(chain->mBalls.front()->isVisible());
    EXPECT_FALSE(chain->getDead());
    // The tail goes 979, 989, 999. The chain counts as dead only now, when its last ball has
    // arrived, and not when the head did.
    runFrames(3);
    EXPECT_EQ(chain->mBalls.front()->mPathIndex, 999);
    EXPECT_TRUE(chain->getDead());
    runFrames(2);
    EXPECT_EQ(chain->mBalls.front()->mPathIndex, 999);

    // An emptied chain has nothing left to run in and counts as dead at once, so a
    // level with one empty chain still reaches its failure screen.
    Chain* empty = makeChain(1000);
    empty->enterGameOver();
    runFrames(1);
    EXPECT_TRUE(empty->getDead());
}

TEST_F(ChainMoveTest, HeadReachingTheEndLosesTheLevelOnce)
{
    Chain* first = makeChain(1000);
    Chain* second = makeChain(1000);
    // The head is one step short of 963, the end point of a 1000-point path, so a single frame at
    // speed 1 brings it there.
    placeBalls(first, { 926, 962 });
    placeBalls(second, { 900 });
    for (Chain* chain : { first, second }) {
        chain->setCurSpeed(1);
        chain->setCurState(chain->getGameState());
        // With no supply left, the frame cannot feed a new ball at the entry, and only the forward
        // step changes the chains.
        chain->setLevelTotalBall(0);
    }
    runFrames(1);
    // Where each head stood when its frame began, for the award of a won level.
    EXPECT_EQ(first->getSuccessLastPointIndex(), 962);
    EXPECT_EQ(second->getSuccessLastPointIndex(), 900);
    EXPECT_EQ(mListener.gameOverCalls, 1);
    EXPECT_EQ(first->getCurState(), first->getGameOverState());
    // The second chain's head is nowhere near its end, yet it goes into the game-over state too:
    // one chain at its end loses the level for both.
    EXPECT_EQ(second->getCurState(), second->getGameOverState());

    // A later chain at its end does not lose the level again.
    second->mBalls.front()->mPathIndex = 963;
    EXPECT_FALSE(second->checkGameOver());
    EXPECT_EQ(mListener.gameOverCalls, 1);
    EXPECT_FALSE(first->isPassed());
}

TEST_F(ChainMoveTest, DrawingLevelsAndTheirErrors)
{
    Chain* chain = makeChain(200, 4);
    // Clearing the levels first means that a 1 found below must have been written by markPath.
    for (const auto& point : chain->mNodePoints) {
        point->mZOrder = 0;
    }
    chain->mNodePoints[10]->setSegPoint(true);
    chain->markPath();
    // The hidden stretch is widened back to the entry, so the whole path lies under.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(chain->mNodePoints[static_cast<std::size_t>(i)]->mZOrder, 1) << "point " << i;
    }
    mHarness->clearLog();
    // Levels 1 and 4 are each other's opposites. Another value, such as 2, has none: it logs the
    // error and gives 0.
    EXPECT_EQ(Chain::oppositeZorder(2), 0);
    EXPECT_TRUE(mHarness->logged(" [Chain::oppositeZorder] Error !!!!!!"));
    EXPECT_EQ(Chain::oppositeZorder(1), 4);
    EXPECT_EQ(Chain::oppositeZorder(4), 1);
}

TEST_F(ChainMoveTest, StarsRunThePathThenTheBallsRollIn)
{
    Chain* chain = makeChain(500);
    chain->setInitRollInBallCount(15);
    chain->beginStar();
    ASSERT_EQ(chain->mBeginStars.size(), 20u);
    std::vector<int> opacities;
    for (const auto& star : chain->mBeginStars) {
        opacities.push_back(star->getOpacity());
    }
    // The first five stars are opaque, then each is 16 fainter than the one before, so the
    // twentieth has 255 - 15 * 16 = 15 and is still just visible.
    EXPECT_EQ(opacities,
        (std::vector<int> {
            255, 255, 255, 255, 255, 239, 223, 207, 191, 175, 159, 143, 127, 111, 95, 79, 63, 47, 31, 15 }));

    // A star covers 24 points a frame, so the first is at 480 after 20 frames. Its next step would
    // give 504 and is cut to 499, the last point, where it is hidden. Each star runs one frame
    // behind the one before, which puts the twentieth at 480 in frame 39.
    runFrames(20);
    EXPECT_EQ(chain->mBeginStars[0]->getPathIndex(), 480);
    runFrames(1);
    EXPECT_EQ(chain->mBeginStars[0]->getPathIndex(), 499);
    EXPECT_FALSE(chain->mBeginStars[0]->isVisible());
    EXPECT_EQ(chain->mBeginStars[1]->getPathIndex(), 480);
    runFrames(18); // frame 39: the last star is one step short
    ASSERT_EQ(chain->mBeginStars.size(), 20u);
    EXPECT_EQ(chain->mBeginStars[19]->getPathIndex(), 480);
    EXPECT_FALSE(mListener.rolling);
    runFrames(1); // frame 40: it arrives, the stars go
    EXPECT_TRUE(chain->mBeginStars.empty());
    EXPECT_EQ(chain->getCurState(), chain->getRollInState());
    EXPECT_TRUE(mListener.rolling);
    EXPECT_TRUE(chain->mBalls.empty());
    runFrames(1); // frame 41: the first ball
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 0 }));

    // Each frame moves the roll-in 8 points; a new ball joins once the tail is 36 in.
    runFrames(5);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 4, 40 }));
    while (chain->mBalls.size() < 15) {
        runFrames(1);
    }
    EXPECT_EQ(chain->getCurState(), chain->getRollInState());
    // Kept to show that the frame that switches to the game state does not also move the chain.
    const std::vector<int> full = pathIndices(chain);
    runFrames(1); // the first frame that finds the count already reached
    EXPECT_EQ(pathIndices(chain), full);
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
    EXPECT_EQ(chain->getCurSpeed(), 1);
    EXPECT_TRUE(chain->isReadyForShot());
    EXPECT_TRUE(chain->getCanUseProp());
    EXPECT_FALSE(mListener.rolling);
    EXPECT_EQ(mListener.rollInEnds, 1);
}

TEST_F(ChainMoveTest, ChainWithoutStarsWaitsInTheStartState)
{
    Chain* chain = makeChain(500);
    // beginStar was not called, so there are no stars. An empty star list must not be taken for
    // stars that have all arrived, or the roll-in would start by itself.
    runFrames(30);
    EXPECT_EQ(chain->getCurState(), chain->getBeginStarState());
    EXPECT_TRUE(chain->mBalls.empty());
}

TEST_F(ChainMoveTest, StatesRefuseTheTransitionsTheyDoNotAllow)
{
    Chain* chain = makeChain();
    DDState* beginStar = chain->getBeginStarState();
    DDState* rollIn = chain->getRollInState();
    DDState* collision = chain->getCollisionState();
    DDState* game = chain->getGameState();
    DDState* jointBack = chain->getJointBackState();
    DDState* gameOver = chain->getGameOverState();
    EXPECT_EQ(beginStar->getStateType(), 0);
    EXPECT_EQ(gameOver->getStateType(), 6);

    struct Case {
        DDState* from;
        DDState* to;
        bool allowed;
    };
    // Asks the state being left for the change, through the method that belongs to the wanted
    // state. The decision lies with the state being left, and a refusal leaves the chain as it
    // was.
    auto request = [&](DDState* from, DDState* to) {
        if (to == rollIn) {
            from->toChainRollInState(to);
        } else if (to == game) {
            from->toChainGameState(to);
        } else if (to == collision) {
            from->toChainCollisionState(to);
        } else if (to == jointBack) {
            from->toChainJointBackState(to);
        } else if (to == gameOver) {
            from->toChainGameOver(to);
        } else {
            from->toChainBeginStarState(to);
        }
    };
    for (const Case& c :
        std::vector<Case> { { beginStar, rollIn, true }, { beginStar, game, false }, { rollIn, game, true },
            { rollIn, collision, false }, { game, collision, true }, { game, jointBack, true },
            { game, rollIn, false }, { collision, game, true }, { collision, jointBack, true },
            { jointBack, game, true }, { jointBack, collision, true }, { game, gameOver, false },
            { gameOver, game, false }, { gameOver, collision, false }, { collision, beginStar, false } }) {
        // setCurState changes the state without asking, so each row starts from its own state
        // whatever the row before left behind.
        chain->setCurState(c.from);
        request(c.from, c.to);
        EXPECT_EQ(chain->getCurState(), c.allowed ? c.to : c.from)
            << "from " << c.from->getStateType() << " to " << c.to->getStateType();
    }

    // A late shot call-back sets the ready flags but cannot revive a lost chain.
    chain->enterGameOver();
    chain->changeStateAfterCollision();
    EXPECT_EQ(chain->getCurState(), gameOver);
    EXPECT_TRUE(chain->isReadyForShot());
    EXPECT_TRUE(mListener.shooterReady);
}

TEST_F(ChainMoveTest, DumpListsStateBallsAndSupply)
{
    Chain* chain = makeChain();
    placeBalls(chain, { 100, 136 }, { 2, 3 });
    chain->mBalls[1]->setBallState(kLightingBall);
    chain->setLevelTotalBall(17);
    chain->setCurState(chain->getGameState());
    const Json::Value dump = Chain::dumpChains({ chain });
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["state"].asString(), "game");
    EXPECT_EQ(dump[0]["toSupply"].asInt(), 17);
    ASSERT_EQ(dump[0]["balls"].size(), 2u);
    // The balls are listed in chain order, tail first, so entry 1 is the head at 136.
    const Json::Value& head = dump[0]["balls"][1];
    EXPECT_EQ(head["colour"].asInt(), 3);
    EXPECT_EQ(head["kind"].asInt(), kLightingBall);
    EXPECT_EQ(head["pathIndex"].asInt(), 136);
    EXPECT_EQ(head["z"].asInt(), 4);
    EXPECT_EQ(head["x"].asFloat(), 136.0f);
    EXPECT_EQ(head["y"].asFloat(), 400.0f);
}

} // namespace
