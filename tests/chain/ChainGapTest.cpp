// Gaps that close when their edge balls share a colour, the recoil after a gap closed,
// combos, and the back and pause props on the chain with their stars and ice.

#include "ChainFixture.h"

#include "platform/core/Log.h"

namespace {

class ChainGapTest : public ChainFixture {
protected:
    // A chain in play that feeds nothing, with its gaps found.
    Chain* playingChain(const std::vector<int>& indices, const std::vector<int>& colours, int points = 1000)
    {
        Chain* chain = makeChain(points);
        placeBalls(chain, indices, colours);
        chain->setCurSpeed(1);
        chain->setLevelTotalBall(0);
        chain->setCurState(chain->getGameState());
        chain->checkJointBack();
        return chain;
    }

    // Frames until the chain leaves the game state (at most `limit`).
    int framesUntilJoint(Chain* chain, int limit = 100)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            runFrames(1);
            if (chain->getCurState() != chain->getGameState()) {
                return frame;
            }
        }
        return -1;
    }

    static int iced(const Chain* chain)
    {
        int n = 0;
        for (const auto& ball : chain->mBalls) {
            n += ball->getChildByTag(Chain::kIceTag) ? 1 : 0;
        }
        return n;
    }
};

TEST_F(ChainGapTest, MatchingEdgesPullTheSegmentAheadBackAndItRecoils)
{
    Chain* chain = playingChain({ 100, 136, 250, 286 }, { 0, 2, 2, 3 });
    ASSERT_EQ(chain->mBackArray.size(), 1u);
    runFrames(1);
    // The segment ahead is pulled 5 points, the tail segment rolls on by 1.
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 101, 137, 245, 281 }));
    EXPECT_FALSE(chain->mBalls[2]->getDir());

    ASSERT_GT(framesUntilJoint(chain), 0);
    EXPECT_EQ(chain->getCurState(), chain->getJointBackState());
    const std::vector<int> met = pathIndices(chain);
    EXPECT_EQ(met[2] - met[1], 36);
    // Two blues make no run: nothing is removed and the whole joined segment recoils.
    EXPECT_TRUE(mListener.scores.empty());
    EXPECT_EQ(mListener.combos, 0);
    EXPECT_EQ(chain->mJointIndex, 3);
    for (int frame = 1; frame <= 10; ++frame) {
        runFrames(1);
        const std::vector<int> now = pathIndices(chain);
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_EQ(now[i], met[i] - 10 * frame) << "frame " << frame;
        }
        EXPECT_EQ(chain->getCurState() == chain->getGameState(), frame == 10) << "frame " << frame;
    }
    EXPECT_EQ(chain->getBackDistance(), 0);
    EXPECT_TRUE(chain->mBackArray.empty());
}

TEST_F(ChainGapTest, MeetingRunIsACombo)
{
    Chain* chain = playingChain({ 64, 100, 136, 250, 286, 322 }, { 2, 0, 0, 0, 1, 3 });
    ASSERT_GT(framesUntilJoint(chain), 0);
    const plat::Point meeting = mListener.comboAt;
    EXPECT_EQ(colours(chain), (std::vector<int> { 2, 1, 3 }));
    EXPECT_EQ(mListener.jewels, (std::vector<int> { 0 }));
    EXPECT_EQ(mListener.combos, 1);
    EXPECT_EQ(mListener.scores, (std::vector<int> { 10, 20, 30 }));
    // Not a direct hit: the continuous-removal count goes back to zero.
    EXPECT_EQ(mListener.celResets, 1);
    EXPECT_EQ(mListener.celIncreases, 0);
    EXPECT_GT(meeting.x, 100.0f);
    // What is left of the segment ahead recoils 100 points into the gap; the tail stands.
    const std::vector<int> met = pathIndices(chain);
    EXPECT_EQ(chain->mJointIndex, 2);
    runFrames(10);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { met[0], met[1] - 100, met[2] - 100 }));
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
}

TEST_F(ChainGapTest, NewEdgesThatMatchAfterARemovalChainTheCombos)
{
    Chain* chain = playingChain({ 28, 64, 100, 136, 250, 286, 322, 358 }, { 3, 2, 0, 0, 0, 2, 2, 1 });
    ASSERT_GT(framesUntilJoint(chain), 0);
    EXPECT_EQ(mListener.combos, 1);
    // The two blues left on either side of the new gap are an entry already.
    ASSERT_EQ(chain->mBackArray.size(), 1u);
    runFrames(10);
    ASSERT_GT(framesUntilJoint(chain, 200), 0);
    EXPECT_EQ(mListener.combos, 2);
    EXPECT_EQ(mListener.jewels, (std::vector<int> { 0, 2 }));
    EXPECT_EQ(colours(chain), (std::vector<int> { 3, 1 }));
}

TEST_F(ChainGapTest, DifferentEdgesStayApart)
{
    Chain* chain = playingChain({ 100, 136, 250, 286 }, { 0, 2, 1, 3 });
    EXPECT_TRUE(chain->mBackArray.empty());
    runFrames(20);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 120, 156, 250, 286 }));
    // The segment ahead does not roll while it waits.
    EXPECT_FALSE(chain->mBalls[2]->isAnimating());
}

TEST_F(ChainGapTest, EdgeBeingRemovedByAPropDoesNotClose)
{
    Chain* chain = playingChain({ 100, 136, 200, 236 }, { 0, 2, 2, 3 });
    chain->mBalls[1]->setDismissed(true);
    runFrames(30);
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
    const std::vector<int> now = pathIndices(chain);
    EXPECT_EQ(now[2] - now[1], 36);
    EXPECT_TRUE(mListener.scores.empty());
}

TEST_F(ChainGapTest, EntryNamingABallGoneFromTheChainIsDroppedUntouched)
{
    Chain* chain = playingChain({ 100, 136, 250, 286 }, { 0, 2, 2, 3 });
    ASSERT_EQ(chain->mBackArray.size(), 1u);
    // A ball of the segment ahead is taken without the entries being rebuilt.
    plat::RefPtr<Ball> gone = chain->mBalls.back();
    chain->mBalls.pop_back();
    gone->removeFromParent();
    mHarness->clearLog();
    EXPECT_FALSE(chain->checkBackArray());
    EXPECT_TRUE(mHarness->logged("Classes/Chain function:checkBackArray"));
    EXPECT_EQ(gone->mPathIndex, 286);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 136, 250 }));
    // Rebuilt from the chain as it is now.
    ASSERT_EQ(chain->mBackArray.size(), 1u);
    EXPECT_EQ(chain->mBackArray[0].size(), 2u);
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
}

TEST_F(ChainGapTest, PullKeepsBallsPiledAtTheEndOnThePath)
{
    // A push near the end leaves two balls on the last point.
    Chain* chain = playingChain({ 960, 999, 999 }, { 2, 2, 3 });
    ASSERT_EQ(chain->mBackArray.size(), 1u);
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 960, 996, 999 }));
    EXPECT_EQ(chain->mBalls.back()->getPositionX(), 999.0f);
}

TEST_F(ChainGapTest, JointIndexPastTheListEndsTheRecoil)
{
    Chain* chain = playingChain({ 100, 136 }, { 0, 1 });
    chain->mJointIndex = 5;
    chain->setCurState(chain->getJointBackState());
    runFrames(1);
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 136 }));
}

TEST_F(ChainGapTest, RecoilStopsAtTheSegmentBehind)
{
    // The small gap ahead of 140 uses up six of the ten points; the four left do not
    // take in the ball at 100, which is only four points clear.
    Chain* chain = playingChain({ 100, 140, 182, 218 }, { 0, 1, 2, 3 });
    chain->mJointIndex = 3;
    chain->setCurState(chain->getJointBackState());
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 136, 178, 214 }));
    EXPECT_EQ(chain->getCurState(), chain->getGameState());
    EXPECT_EQ(chain->getBackDistance(), 0);
}

TEST_F(ChainGapTest, BackPropRollsEveryChainBackForItsLength)
{
    Chain* chain = playingChain({ 400, 436, 472 }, { 0, 1, 2 });
    Chain* near = playingChain({ 20, 56 }, { 0, 1 });
    chain->checkPauseAndBack(false, true);
    EXPECT_EQ(mListener.backProps, 1);
    EXPECT_EQ(soundsPlayed("sounds/back.mp3"), 1);
    EXPECT_TRUE(near->getNeedBack());
    runFrames(299);
    EXPECT_TRUE(chain->getNeedBack());
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 101, 137, 173 }));
    EXPECT_FALSE(chain->mBalls[0]->getDir());
    runFrames(1); // 300 frames: 5 seconds
    EXPECT_FALSE(chain->getNeedBack());
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 100, 136, 172 }));
    EXPECT_EQ(pathIndices(near), (std::vector<int> { 0, 0 }));
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 101, 137, 173 }));
    EXPECT_TRUE(chain->mBalls[0]->getDir());
}

TEST_F(ChainGapTest, PauseHoldsTheChainForItsSeconds)
{
    Chain* chain = playingChain({ 80, 116 }, { 0, 1 });
    chain->setLevelTotalBall(5);
    for (const auto& ball : chain->mBalls) {
        ball->startRolling();
    }
    chain->checkPauseAndBack(true, false);
    EXPECT_EQ(mListener.pauseProps, 1);
    EXPECT_EQ(soundsPlayed("sounds/ice.mp3"), 1);
    // The frame in which the held time, summed as the chain sums it, reaches 6 s.
    int lastHeld = 0;
    for (float t = 0; t < 6.0f; t += 1.0f / 60) {
        ++lastHeld;
    }
    runFrames(lastHeld - 1);
    EXPECT_TRUE(chain->getNeedPause());
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 80, 116 }));
    EXPECT_EQ(chain->getLevelTotalBall(), 5);
    for (const auto& ball : chain->mBalls) {
        EXPECT_FALSE(ball->isAnimating());
    }
    EXPECT_EQ(iced(chain), 2);
    runFrames(1);
    EXPECT_FALSE(chain->getNeedPause());
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 80, 116 }));
    EXPECT_EQ(iced(chain), 0);
    runFrames(1);
    EXPECT_EQ(pathIndices(chain), (std::vector<int> { 0, 81, 117 }));
}

TEST_F(ChainGapTest, IceSpreadsFromTheHeadOneBallAFrame)
{
    std::vector<int> indices;
    for (int i = 0; i < 40; ++i) {
        indices.push_back(100 + 36 * i);
    }
    Chain* chain = playingChain(indices, {}, 2000);
    chain->startPauseProp();
    for (int frame = 1; frame <= 3; ++frame) {
        runFrames(1);
        EXPECT_EQ(iced(chain), frame);
        EXPECT_NE(
            chain->mBalls[static_cast<std::size_t>(40 - frame)]->getChildByTag(Chain::kIceTag), nullptr);
    }
    runFrames(37);
    EXPECT_EQ(iced(chain), 40);
    runFrames(1);
    EXPECT_FALSE(chain->isScheduled("sequceIceAnimation"));

    // A ball at the entry stops the spreading.
    Chain* entry = playingChain({ 0, 36, 72 }, {});
    entry->startPauseProp();
    runFrames(5);
    EXPECT_EQ(iced(entry), 2);
    EXPECT_FALSE(entry->isScheduled("sequceIceAnimation"));
}

TEST_F(ChainGapTest, BackStarsRunFromTheHeadToTheEntry)
{
    Chain* chain = playingChain({ 164, 200 }, {});
    mHarness->clearLog();
    chain->playBackAnimation();
    std::vector<int> placed;
    for (const auto& star : chain->mBeginStars) {
        placed.push_back(star->getPathIndex());
    }
    EXPECT_EQ(placed, (std::vector<int> { 199, 164, 129, 94, 59, 24, 0, 0, 0, 0 }));
    int logged = 0;
    for (const plat::LogLine& line : plat::capturedLogLines()) {
        logged += line.text == "出现这种错误...." ? 1 : 0;
    }
    EXPECT_EQ(logged, 4);
    runFrames(1);
    EXPECT_TRUE(chain->mBeginStars.empty());

    Chain* longer = playingChain({ 664, 700 }, {});
    longer->playBackAnimation();
    runFrames(15);
    EXPECT_EQ(longer->mBeginStars.size(), 10u);
    runFrames(1);
    EXPECT_TRUE(longer->mBeginStars.empty());
    EXPECT_FALSE(longer->isScheduled("backBeginStarUpdate"));
}

} // namespace
