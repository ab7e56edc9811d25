// Shots into a chain: the hit test, the side, the push, the landing, and the normal,
// colorful, magic, boom and arrow removals; prop balls appearing on the chain.

#include "ChainFixture.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace {

class ChainMatchTest : public ChainFixture {
protected:
    // Fires a ball of `colour` and `kind` into ball `index` of the chain from the
    // given side and lets it land (0.1 s).
    Ball* shoot(Chain* chain, int index, bool tailSide, int colour, int kind = 0)
    {
        Ball* fired = makeBall(colour, kind);
        const plat::Point target = chain->mBalls[static_cast<std::size_t>(index)]->getPosition();
        fired->setPosition(target + plat::Point(tailSide ? -20.0f : 20.0f, 25.0f));
        mPlayfield->addChild(fired, 4);
        chain->setCurState(chain->getCollisionState());
        chain->setReadyForShot(false);
        EXPECT_EQ(chain->computeInsertPosition(fired, index), tailSide);
        chain->pushBall(fired, index, tailSide);
        runFrames(6);
        return fired;
    }

    // A path bending left round a circle of radius 200 about (240, 300), counter-clockwise
    // from its rightmost point, one point per unit of arc: it runs up at first, and turns
    // by about 10 degrees every 36 points.
    Chain* makeArc(int points = 600)
    {
        return makeChainAlong(points, [](int i) {
            const double theta = i / 200.0;
            const double angle = std::atan2(std::cos(theta), std::sin(theta)) * 180.0 / std::numbers::pi;
            return std::make_unique<NodePoint>(static_cast<float>(240 + 200 * std::cos(theta)),
                static_cast<float>(300 + 200 * std::sin(theta)), static_cast<float>(angle));
        });
    }
};

// The ball's turn against the path's, in degrees from -180 to 180.
float turnOff(const Ball* ball, const NodePoint* point)
{
    return std::remainder(ball->getRotation() - (point->mAngle + 90.0f), 360.0f);
}

TEST_F(ChainMatchTest, HitTestTouchesOnlyUpperBallsWithinOneBall)
{
    Chain* chain = makeChain();
    std::vector<Ball*> balls = placeBalls(chain, { 100, 136, 300 });
    Ball* fired = makeBall(0);
    struct Case {
        plat::Point at;
        int hit;
    };
    for (const Case& c : std::vector<Case> { { { 336, 400 }, 2 }, { { 330, 425 }, -1 }, { { 300, 436 }, 2 },
             { { 300, 437 }, -1 }, { { 118, 400 }, 0 }, { { 500, 400 }, -1 } }) {
        fired->setPosition(c.at);
        EXPECT_EQ(chain->collisionWithBall(fired), c.hit) << c.at.x << "," << c.at.y;
    }
    // A ball under a bridge is passed over.
    mPlayfield->reorderChild(balls[0], 1);
    fired->setPosition(100, 400);
    EXPECT_EQ(chain->collisionWithBall(fired), 1);
}

TEST_F(ChainMatchTest, LandingPushesOnlyTheBallsThatWouldOverlap)
{
    struct Case {
        const char* name;
        int index;
        bool tailSide;
        std::vector<int> after; // new ball included
        int insertedAt;
    };
    for (const Case& c : std::vector<Case> {
             { "tail side", 1, true, { 100, 136, 172, 208, 260 }, 1 },
             { "head side", 1, false, { 100, 136, 172, 208, 260 }, 2 },
             { "head side of the head", 3, false, { 100, 136, 172, 260, 296 }, 4 },
             { "tail side of the tail", 0, true, { 100, 136, 172, 208, 260 }, 0 },
         }) {
        Chain* chain = makeChain();
        placeBalls(chain, { 100, 136, 172, 260 }, { 0, 1, 0, 1 });
        Ball* fired = shoot(chain, c.index, c.tailSide, 3);
        EXPECT_EQ(pathIndices(chain), c.after) << c.name;
        EXPECT_EQ(chain->mBalls[static_cast<std::size_t>(c.insertedAt)].get(), fired) << c.name;
        for (const auto& ball : chain->mBalls) {
            EXPECT_EQ(ball->getPositionX(), static_cast<float>(ball->mPathIndex)) << c.name;
            EXPECT_EQ(ball->getPositionY(), 400.0f) << c.name;
        }
        // It rolls with its segment; the segments ahead of a gap stand.
        EXPECT_NE(fired->getAnimationInfo(), nullptr) << c.name;
        EXPECT_EQ(chain->getCurState(), chain->getGameState()) << c.name;
        EXPECT_TRUE(chain->isReadyForShot()) << c.name;
        EXPECT_EQ(chain->getFirstCollisionBall(),
            chain->mBalls[static_cast<std::size_t>(c.index + (c.tailSide ? 1 : 0))].get())
            << c.name;
    }
}

// On a bend the side comes from the path's own direction at the touched ball, and every
// ball that lands or is pushed turns with the path where it comes to stand.
TEST_F(ChainMatchTest, OnABendTheSideAndTheTurnFollowThePath)
{
    struct Case {
        const char* name;
        plat::Point from; // the fired ball's offset from the touched ball, at point 36
        bool tailSide;
    };
    // At point 36 the path runs up and a little to the left. Across it, from either side,
    // a path running right would read each case the other way round.
    for (const Case& c : std::vector<Case> {
             { "from below", { 5, -30 }, true },
             { "from above", { -5, 30 }, false },
             { "from the right", { 30, 0 }, true },
             { "from the left", { -30, 0 }, false },
         }) {
        mListener.chains.clear();
        Chain* chain = makeArc();
        placeBalls(chain, { 0, 36, 72 }, { 0, 1, 0 });
        Ball* fired = makeBall(3);
        fired->setPosition(chain->mBalls[1]->getPosition() + c.from);
        fired->setRotation(0);
        mPlayfield->addChild(fired, 4);
        chain->setCurState(chain->getCollisionState());
        chain->setReadyForShot(false);
        EXPECT_EQ(chain->computeInsertPosition(fired, 1), c.tailSide) << c.name;
        chain->pushBall(fired, 1, c.tailSide);
        runFrames(6);
        EXPECT_EQ(pathIndices(chain), (std::vector<int> { 0, 36, 72, 108 })) << c.name;
        EXPECT_EQ(chain->mBalls[c.tailSide ? 1u : 2u].get(), fired) << c.name;
        for (const auto& ball : chain->mBalls) {
            const NodePoint* point = chain->mNodePoints[static_cast<std::size_t>(ball->mPathIndex)].get();
            EXPECT_NEAR(ball->getPositionX(), point->mX, 1e-3) << c.name;
            EXPECT_NEAR(ball->getPositionY(), point->mY, 1e-3) << c.name;
            EXPECT_NEAR(turnOff(ball.get(), point), 0, 1e-3) << c.name << ", ball at " << ball->mPathIndex;
        }
        chain->removeFromParentAndCleanup(true);
    }
}

TEST_F(ChainMatchTest, LandingNearThePathsEndStaysOnThePath)
{
    Chain* chain = makeChain(1000);
    placeBalls(chain, { 926, 999 }, { 0, 1 });
    // At the last point the direction comes from the point before it.
    Ball* probe = makeBall(2);
    probe->setPosition(1020, 400);
    EXPECT_FALSE(chain->computeInsertPosition(probe, 1));
    probe->setPosition(980, 400);
    EXPECT_TRUE(chain->computeInsertPosition(probe, 1));
    shoot(chain, 1, false, 2);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 926, 999, 999 }));
}

TEST_F(ChainMatchTest, RunOfThreeThroughTheNewBallIsRemoved)
{
    Chain* chain = makeChain();
    placeBalls(chain, { 100, 136, 172, 208 }, { 2, 0, 0, 3 });
    shoot(chain, 1, true, 0);
    EXPECT_EQ(colours(chain), (std::vector<int> { 2, 3 }));
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 244 }));
    EXPECT_EQ(mListener.scores, (std::vector<int> { 10, 20, 30 }));
    EXPECT_EQ(mListener.celIncreases, 1);
    EXPECT_EQ(mListener.celResets, 0);
    EXPECT_EQ(soundsPlayed("sounds/blast.mp3"), 1);
    EXPECT_EQ(mListener.willDismiss.size(), 3u);
    EXPECT_GE(mListener.taskChecks, 1);
    // The bursts, their sparks and lights, and the numbers are on the effect layer.
    EXPECT_EQ(mEffects->getChildrenCount(), 12u);
    // The blue and the green do not match, so the gap stays open.
    EXPECT_TRUE(chain->mBackArray.empty());
}

TEST_F(ChainMatchTest, RunOfTwoRemovesNothingAndResetsTheCount)
{
    Chain* chain = makeChain();
    placeBalls(chain, { 100, 136, 172 }, { 2, 0, 3 });
    shoot(chain, 1, true, 0);
    EXPECT_EQ(colours(chain), (std::vector<int> { 2, 0, 0, 3 }));
    EXPECT_TRUE(mListener.scores.empty());
    EXPECT_EQ(mListener.celResets, 1);
    EXPECT_EQ(soundsPlayed("sounds/collision.mp3"), 1);
    EXPECT_EQ(soundsPlayed("sounds/blast.mp3"), 0);
}

TEST_F(ChainMatchTest, ColorfulBallTakesTheRunOnEachSide)
{
    struct Case {
        const char* name;
        std::vector<int> indices;
        std::vector<int> colours;
        int index;
        bool tailSide;
        std::vector<int> left;
    };
    for (const Case& c : std::vector<Case> {
             { "blue pair and green triple", { 100, 136, 172, 208, 244 }, { 2, 2, 3, 3, 3 }, 1, false, {} },
             { "two singles", { 100, 136, 172, 208 }, { 0, 2, 3, 1 }, 1, false, { 0, 1 } },
             { "at the tail", { 100, 136, 172 }, { 0, 0, 2 }, 0, true, { 2 } },
             { "at the head", { 100, 136, 172 }, { 2, 1, 1 }, 2, false, { 2 } },
         }) {
        Chain* chain = makeChain();
        placeBalls(chain, c.indices, c.colours);
        mListener.scores.clear();
        mListener.celIncreases = 0;
        shoot(chain, c.index, c.tailSide, 4, 6);
        EXPECT_EQ(colours(chain), c.left) << c.name;
        EXPECT_EQ(mListener.scores.size(), c.indices.size() + 1 - c.left.size()) << c.name;
        EXPECT_EQ(mListener.celIncreases, 1) << c.name;
    }
}

TEST_F(ChainMatchTest, MagicBallTakesTheColourOfTheBallItHit)
{
    Chain* chain = makeChain();
    placeBalls(chain, { 100, 136 }, { 0, 1 });
    Ball* fired = shoot(chain, 1, false, 3, kMagicBall);
    EXPECT_EQ(mListener.magicColours, (std::vector<int> { 1 }));
    EXPECT_EQ(fired->getType(), 1);
    EXPECT_EQ(fired->getBallState(), kNormalBall);
    EXPECT_EQ(mListener.afterProp, 1);
    EXPECT_EQ(mListener.celIncreases, 1);
}

TEST_F(ChainMatchTest, ArrowTakesOneBallAndScoresNothing)
{
    struct Case {
        int kind;
        int backs, pauses;
        std::size_t reported;
    };
    for (const Case& c :
        std::vector<Case> { { kNormalBall, 0, 0, 1 }, { kLightingBall, 0, 0, 1 }, { kBackBall, 1, 0, 0 },
            { kPauseBall, 0, 1, 0 } }) {
        mListener = RecordingListener();
        mListener.effects = mEffects;
        Chain* chain = makeChain();
        mListener.chains = { chain };
        std::vector<Ball*> balls = placeBalls(chain, { 100, 136, 172 });
        balls[1]->setBallState(c.kind);
        chain->setCurState(chain->getCollisionState());
        chain->processArrowBall(1);
        EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 172 })) << "kind " << c.kind;
        EXPECT_TRUE(mListener.scores.empty());
        EXPECT_EQ(mListener.celIncreases + mListener.celResets, 0);
        EXPECT_EQ(mListener.backProps, c.backs) << "kind " << c.kind;
        EXPECT_EQ(mListener.pauseProps, c.pauses) << "kind " << c.kind;
        EXPECT_EQ(mListener.willDismiss.size(), c.reported) << "kind " << c.kind;
        EXPECT_EQ(chain->getCurState(), chain->getGameState());
    }
}

TEST_F(ChainMatchTest, RemovedPropBallsStartTheirPropOnce)
{
    struct Case {
        std::vector<int> kinds; // of the two chain balls in the run
        int props;
    };
    for (const Case& c :
        std::vector<Case> { { { kBackBall, kNormalBall }, 1 }, { { kPauseBall, kNormalBall }, 1 },
            { { kBackBall, kPauseBall }, 1 }, { { kNormalBall, kNormalBall }, 0 } }) {
        mListener.backProps = 0;
        mListener.pauseProps = 0;
        Chain* chain = makeChain();
        std::vector<Ball*> balls = placeBalls(chain, { 100, 136, 172 }, { 2, 0, 0 });
        balls[1]->setBallState(c.kinds[0]);
        balls[2]->setBallState(c.kinds[1]);
        shoot(chain, 1, true, 0);
        EXPECT_EQ(mListener.backProps + mListener.pauseProps, c.props);
        EXPECT_EQ(colours(chain), (std::vector<int> { 2 }));
    }
}

TEST_F(ChainMatchTest, PropBallsAppearAheadOfTheTailOnUpperBalls)
{
    mListener.shooterReady = true;
    mListener.propDue = true;
    mListener.propKind = kFogBall;
    struct Case {
        const char* name;
        int balls;
        std::vector<int> alreadyProps;
        int becomes; // -1: none
    };
    for (const Case& c : std::vector<Case> {
             { "one ball", 1, {}, -1 },
             { "two balls", 2, {}, 1 },
             { "every candidate is a prop", 3, { 1, 2 }, -1 },
         }) {
        Chain* chain = makeChain();
        std::vector<int> indices;
        for (int i = 0; i < c.balls; ++i) {
            indices.push_back(100 + 36 * i);
        }
        std::vector<Ball*> balls = placeBalls(chain, indices);
        for (int i : c.alreadyProps) {
            balls[static_cast<std::size_t>(i)]->setBallState(kPauseBall);
        }
        mHarness->clearLog();
        chain->randomGenPropBall(1.0f / 60);
        for (int i = 0; i < c.balls; ++i) {
            const bool isNew = i == c.becomes;
            EXPECT_EQ(balls[static_cast<std::size_t>(i)]->getBallState() == kFogBall, isNew)
                << c.name << " ball " << i;
        }
        if (c.becomes >= 0) {
            Ball* prop = balls[static_cast<std::size_t>(c.becomes)];
            EXPECT_EQ(prop->getShownFrame(), 34) << c.name;
            EXPECT_EQ(prop->getChildrenCount(), 1u) << c.name;
            EXPECT_TRUE(prop->isScheduled("propTimeUpdate")) << c.name;
            EXPECT_EQ(soundsPlayed("sounds/prop_appear.mp3"), 1) << c.name;
        }
        EXPECT_EQ(mHarness->logged("----------这次就生成不了了!!!"), c.alreadyProps.size() == 2) << c.name;
    }
    // Nothing appears while the shooter may not fire.
    mListener.shooterReady = false;
    Chain* chain = makeChain();
    std::vector<Ball*> balls = placeBalls(chain, { 100, 136, 172 });
    chain->randomGenPropBall(1.0f / 60);
    for (Ball* ball : balls) {
        EXPECT_EQ(ball->getBallState(), kNormalBall);
    }
}

} // namespace

namespace {

// Plays a seeded game: a chain rolls in and is fed, shots of random colours and kinds
// land on random balls, prop balls appear and the back and pause props fire. After every
// frame the chain must still be whole: balls in path order on the path, on the
// playfield, nothing removed left behind.
TEST_F(ChainMatchTest, SeededPlayKeepsTheChainWhole)
{
    for (long seed : { 1L, 3L, 8L }) {
        mListener = RecordingListener();
        mListener.effects = mEffects;
        mListener.shooterReady = true;
        Chain* chain = makeChain(1400);
        mListener.chains = { chain };
        chain->setInitRollInBallCount(20);
        chain->setLevelTotalBall(60);
        chain->setCurState(chain->getRollInState());
        srand48(seed);
        int shots = 0;
        for (int frame = 0; frame < 3000 && !chain->getDead(); ++frame) {
            mListener.propDue = frame % 97 == 0;
            mListener.propKind = kBackBall + frame % kPropBallKinds;
            const bool ready = chain->isReadyForShot() && chain->getCurState() != chain->getGameOverState();
            if (ready && frame % 20 == 0 && !chain->mBalls.empty()) {
                const int index = static_cast<int>(lrand48() % static_cast<long>(chain->mBalls.size()));
                const int kinds[] = { kNormalBall, kNormalBall, kNormalBall, kNormalBall, kColorfulBall, kMagicBall,
                    kArrowBall };
                const int kind = kinds[lrand48() % 7];
                if (kind == kArrowBall) {
                    chain->setCurState(chain->getCollisionState());
                    chain->processArrowBall(index);
                } else {
                    Ball* fired = makeBall(static_cast<int>(lrand48() % 5), kind);
                    fired->setPosition(chain->mBalls[static_cast<std::size_t>(index)]->getPosition());
                    mPlayfield->addChild(fired, 4);
                    chain->getCurState()->toChainCollisionState(chain->getCollisionState());
                    chain->setReadyForShot(false);
                    chain->pushBall(fired, index, lrand48() % 2 == 0);
                }
                ++shots;
            }
            runFrames(1);
            int previous = 0;
            for (const auto& ball : chain->mBalls) {
                // Balls never overlap while the level is played, except next to those
                // pushed back onto the entry and those pushed past the end point.
                ASSERT_GE(ball->mPathIndex, previous) << "seed " << seed << " frame " << frame;
                if (previous > 0 && ball->mPathIndex < chain->getEndPointIndex()
                    && chain->getCurState() != chain->getGameOverState()) {
                    ASSERT_GE(ball->mPathIndex, previous + 36) << "seed " << seed << " frame " << frame;
                }
                ASSERT_LE(ball->mPathIndex, 1399) << "seed " << seed << " frame " << frame;
                ASSERT_EQ(ball->getParent(), mPlayfield) << "seed " << seed << " frame " << frame;
                ASSERT_FALSE(ball->getDismissed() && ball->getMarkDeleted()) << "seed " << seed;
                previous = ball->mPathIndex;
            }
        }
        EXPECT_GT(shots, 20) << "seed " << seed;
        EXPECT_FALSE(mListener.scores.empty()) << "seed " << seed;
        mPlayfield->removeAllChildren();
        mListener.chains.clear();
    }
}

} // namespace
