// Frame sheets, frame sequences, prop-ball life and the run generator.

#include "ChainFixture.h"

#include "chain/AnimationSprite.h"
#include "chain/BallFactory.h"
#include "common/Util.h"

#include <cstdlib>

namespace {

// Tests that wait for a sequence or a timer first add the ball to mPlayfield, which belongs to the
// running scene, and then let time pass through runFrames. Tests of the sheet itself set the frame
// by hand and need no time at all.
class BallTest : public ChainFixture {
protected:
    // Runs timer ticks of 0.1 s (six frames each) and notes the frame shown after each.
    std::vector<int> framesShown(AnimationSprite* sprite, int ticks)
    {
        std::vector<int> shown;
        for (int i = 0; i < ticks; ++i) {
            // Six frames at 60 a second make one 0.1 s step, the interval the sequences here are
            // started with, so each entry in the result is one step of the sequence.
            runFrames(6);
            shown.push_back(sprite->getShownFrame());
        }
        return shown;
    }
};

TEST_F(BallTest, BallSheetIsCutRowByRowIntoFortyFrames)
{
    Ball* ball = makeBall(2);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getType(), 2);
    EXPECT_EQ(ball->getFrameCount(), 40);
    EXPECT_EQ(ball->getContentSize().width, 36.0f);
    mPlayfield->addChild(ball);

    struct Case {
        int frame;
        float x, y;
    };
    // Frames count along a row first: with five columns of 36, frame 5 starts the second row at
    // (0, 36), and frame 39 is row 7, column 4, at (144, 252).
    for (const Case& c : std::vector<Case> { { 0, 0, 0 }, { 4, 144, 0 }, { 5, 0, 36 }, { 39, 144, 252 } }) {
        ball->setCurrentIndex(c.frame);
        EXPECT_EQ(ball->getTextureRect().origin.x, c.x) << "frame " << c.frame;
        EXPECT_EQ(ball->getTextureRect().origin.y, c.y) << "frame " << c.frame;
    }

    // A sheet cut into fewer frames than its grid holds stops early.
    AnimationSprite* fog = AnimationSprite::createAnimationSprite(getBallTexture(0), 3, 2, 5);
    ASSERT_NE(fog, nullptr);
    EXPECT_EQ(fog->getFrameCount(), 5);
    EXPECT_EQ(AnimationSprite::createAnimationSprite(nullptr, 5, 8, 40), nullptr);
}

TEST_F(BallTest, NewSheetKeepsTheGridTheTypeAndTheFrameNumber)
{
    Ball* ball = makeBall(1);
    ball->setCurrentIndex(12);
    ball->updateTexture(getBallTexture(4));
    EXPECT_EQ(ball->getTexture(), getBallTexture(4));
    EXPECT_EQ(ball->getType(), 1);
    EXPECT_EQ(ball->getFrameCount(), 40);
    // The new sheet shows its first frame while the stored index stays 12, so the two getters
    // disagree until the next setCurrentIndex.
    EXPECT_EQ(ball->getShownFrame(), 0);
    EXPECT_EQ(ball->getCurrentIndex(), 12);
    ball->setCurrentIndex(39);
    EXPECT_EQ(ball->getTextureRect().origin, plat::Point(144, 252));
}

TEST_F(BallTest, FrameOutsideTheSheetIsLoggedAndIgnored)
{
    Ball* ball = makeBall(0);
    // Starting from the last frame makes a wrong fallback visible: if -1 were turned into 0, the
    // shown frame would change from 39.
    ball->setCurrentIndex(39);
    EXPECT_EQ(ball->getShownFrame(), 39);
    mHarness->clearLog();
    for (int bad : { 40, -1 }) {
        ball->setCurrentIndex(bad);
        EXPECT_EQ(ball->getShownFrame(), 39);
        EXPECT_EQ(ball->getCurrentIndex(), 39);
    }
    EXPECT_TRUE(mHarness->logged("您输出的 pIndex  不正确"));
}

TEST_F(BallTest, LoopingSequencesWrapInBothDirections)
{
    static const int frames[] = { 3, 4, 5 };
    struct Case {
        bool forward;
        std::vector<int> shown;
    };
    // The start frame is not among the expected values, as these are read after each step.
    // Backward from 3 the sequence wraps straight to 5, then runs 4, 3 and 5 again.
    for (const Case& c : std::vector<Case> { { true, { 4, 5, 3, 4 } }, { false, { 5, 4, 3, 5 } } }) {
        Ball* ball = makeBall(1);
        mPlayfield->addChild(ball);
        ball->setDir(c.forward);
        ball->animation(frames, 3, 0.1f, -1);
        // The first frame of the array shows at once, in either direction, before a tick has
        // passed.
        EXPECT_EQ(ball->getShownFrame(), 3);
        EXPECT_TRUE(ball->isAnimating());
        EXPECT_EQ(framesShown(ball, 4), c.shown) << (c.forward ? "forward" : "backward");
        ball->removeFromParent();
    }
}

TEST_F(BallTest, PlayOnceCallsBackOnTheTickAfterItsLastFrame)
{
    static const int frames[] = { 7, 8, 9 };
    Ball* ball = makeBall(1);
    mPlayfield->addChild(ball);
    int calls = 0;
    plat::Node* calledWith = nullptr;
    ball->animation(frames, 3, 0.1f, [&](plat::Node* node) {
        ++calls;
        calledWith = node;
    });
    // Frame 7 shows from the start, so two ticks reach 9, the last frame. The callback waits for a
    // third tick, which gives the last frame its full 0.1 s on screen.
    EXPECT_EQ(framesShown(ball, 2), (std::vector<int> { 8, 9 }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ball->isAnimating());
    framesShown(ball, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledWith, ball);
    EXPECT_FALSE(ball->isAnimating());
    // The end of the sequence leaves the last frame standing instead of going back to the first.
    EXPECT_EQ(ball->getShownFrame(), 9);
    // Nothing is left to resume.
    ball->resumeAnimation(0.1f);
    EXPECT_FALSE(ball->isAnimating());
    framesShown(ball, 3);
    EXPECT_EQ(calls, 1);

    // Played backward, a play-once sequence ends at its first step.
    ball->setDir(false);
    // It starts on 7, the first array entry, and a step backward from there already leaves the
    // array. One tick therefore brings the second call, with 7 still shown.
    ball->animation(frames, 3, 0.1f, [&](plat::Node*) { ++calls; });
    framesShown(ball, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ball->getShownFrame(), 7);
}

TEST_F(BallTest, PausedSequenceStandsAndResumes)
{
    Ball* ball = makeBall(3);
    mPlayfield->addChild(ball);
    ball->startRolling();
    framesShown(ball, 2);
    ball->pauseAnimation();
    EXPECT_FALSE(ball->isAnimating());
    const int stood = ball->getShownFrame();
    framesShown(ball, 3);
    EXPECT_EQ(ball->getShownFrame(), stood);
    ball->resumeAnimation(0.1f);
    EXPECT_TRUE(ball->isAnimating());
    // The sequence goes on from where it stood instead of starting over. Expecting exactly one
    // more also relies on the two ticks before the pause not having reached the point where
    // rolling wraps.
    EXPECT_EQ(framesShown(ball, 1).back(), stood + 1);
}

TEST_F(BallTest, PropBallBlinksAtTenSecondsAndIsNormalAgainAtTwelve)
{
    Ball* ball = makeBall(4, kMagicBall);
    mPlayfield->addChild(ball);
    // A frame other than 0 is set so that the return to frame 0 at the end is a visible change.
    ball->setCurrentIndex(Ball::kPropFrameBase + 2);
    ball->startPropTimer();
    // The checks sit 0.1 s either side of each limit: 594 and 606 frames around ten seconds, 714
    // and 726 around twelve. Rounding in the summed frame times then cannot decide the result.
    runFrames(594); // 9.9 s
    EXPECT_EQ(ball->getActionByTag(Ball::kBlinkActionTag), nullptr);
    runFrames(12); // 10.1 s
    EXPECT_NE(ball->getActionByTag(Ball::kBlinkActionTag), nullptr);
    EXPECT_EQ(ball->getBallState(), kMagicBall);
    runFrames(108); // 11.9 s
    EXPECT_EQ(ball->getBallState(), kMagicBall);
    runFrames(12); // 12.1 s
    EXPECT_EQ(ball->getBallState(), kNormalBall);
    EXPECT_EQ(ball->getShownFrame(), 0);
    // Blinking switches visibility on and off, so a ball whose blink ends in a hidden phase would
    // stay unseen unless it is shown again.
    EXPECT_TRUE(ball->isVisible());
}

TEST_F(BallTest, PropBallDoesNotBlinkOnceItsLevelOrItsRemovalHasCome)
{
    struct Case {
        const char* name;
        bool dismissed, invisible, gameOver, success;
    };
    // The first two cases are states of the ball itself; the last two reach it through the
    // listener, whose isLevelOver is true for either flag. Both flags are set anew in each pass,
    // so no case inherits from the one before.
    for (const Case& c : std::vector<Case> { { "dismissed", true, false, false, false },
             { "invisible", false, true, false, false }, { "game over", false, false, true, false },
             { "success", false, false, false, true } }) {
        mListener.gameIsOver = c.gameOver;
        mListener.success = c.success;
        Ball* ball = makeBall(0, kBackBall);
        mPlayfield->addChild(ball);
        ball->setDismissed(c.dismissed);
        ball->setVisible(!c.invisible);
        ball->startPropTimer();
        // 750 frames are 12.5 s, past both the blink and the change back. The ball must keep its
        // kind and its timer must be gone.
        runFrames(750);
        EXPECT_EQ(ball->getBallState(), kBackBall) << c.name;
        EXPECT_FALSE(ball->isScheduled("propTimeUpdate")) << c.name;
        ball->removeFromParent();
    }
}

TEST_F(BallTest, RunLengthsFollowTheLevelInSinglePrecision)
{
    // Run length for each draw value r = a mod 11, by level.
    struct Case {
        int level;
        const char* lengths; // r = 0 … 10
    };
    // The position in each string is r, so at level 1 draws 0 to 2 give one ball, 3 to 7 two and 8
    // to 10 three. The levels chosen lie on the edges of the bands, and from 41 on runs of two no
    // longer occur.
    for (const Case& c : std::vector<Case> { { 1, "11122222333" }, { 3, "11122222333" }, { 4, "11111122333" },
             { 10, "11111122333" }, { 11, "11111112233" }, { 21, "11111111223" }, { 31, "11111111123" },
             { 40, "11111111123" }, { 41, "11111111113" }, { 100, "11111111113" } }) {
        BallFactory factory(c.level);
        std::string got;
        for (int r = 0; r <= 10; ++r) {
            got += static_cast<char>('0' + factory.computeCount(static_cast<float>(r) / 10.0f));
        }
        EXPECT_EQ(got, c.lengths) << "level " << c.level;
    }
    // Draws 7 then 12: at level 1 a run of two of colour 2 (three, were it summed in
    // double precision); at level 45 a run of one.
    EXPECT_EQ(BallFactory(1).computeCount(static_cast<float>(7 % 11) / 10.0f), 2);
    // In double the sum is not above 0.7, so a draw of 7 would fall beyond the runs of two. In
    // float 0.3f + 0.4f rounds to just above 0.7f, which keeps it inside.
    EXPECT_GE(7 % 11 / 10.0, 0.3 + 0.4);
    EXPECT_EQ(BallFactory(45).computeCount(static_cast<float>(7 % 11) / 10.0f), 1);
    EXPECT_EQ(12 % 5, 2);
}

TEST_F(BallTest, FactoryDrawsTheCountBeforeTheColour)
{
    for (int level : { 1, 15, 45 }) {
        srand48(99 + level);
        const long a = lrand48();
        const long b = lrand48();
        BallFactory factory(level);
        const int expectedCount = factory.computeCount(static_cast<float>(a % 11) / 10.0f);
        // Seeding again after the factory is built replays a and b as its next two draws. Were the
        // colour drawn first, it would be a % 5.
        srand48(99 + level);
        Ball* first = factory.genBallOnChain();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getType(), b % 5);
        EXPECT_EQ(factory.remainingInRun(), expectedCount - 1);
        for (int i = 1; i < expectedCount; ++i) {
            // The rest of the run repeats the colour of its first ball, and the count falls to
            // zero with the last one.
            EXPECT_EQ(factory.genBallOnChain()->getType(), b % 5);
        }
        EXPECT_EQ(factory.remainingInRun(), 0);
    }
}

} // namespace
