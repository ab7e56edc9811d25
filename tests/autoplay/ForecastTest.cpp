// What the autoplayer expects of a chain (where its balls will stand, what a shot into
// it will remove) against what the chain then does, and its flight of a shot.

#include "ChainFixture.h"

#include "autoplay/ChainForecast.h"
#include "autoplay/ChainModel.h"
#include "autoplay/ShotPlanner.h"

namespace {

class ForecastTest : public ChainFixture {
protected:
    Chain* playingChain(const std::vector<int>& indices, const std::vector<int>& colours)
    {
        Chain* chain = makeChain();
        placeBalls(chain, indices, colours);
        chain->setCurSpeed(1);
        chain->setLevelTotalBall(0);
        chain->setCurState(chain->getGameState());
        chain->checkJointBack();
        return chain;
    }
};

TEST_F(ForecastTest, FramesAheadMatchTheChain)
{
    struct Case {
        std::vector<int> indices;
        std::vector<int> colours;
        int frames;
    };
    const Case cases[] = {
        // The tail segment rolls; the segment beyond a gap with other colours stands.
        { { 100, 136, 172, 300, 336 }, { 0, 1, 2, 3, 4 }, 40 },
        // A segment beyond a gap whose edges match is pulled back until it meets, and
        // the joined segment recoils.
        { { 100, 136, 250, 286 }, { 0, 2, 2, 3 }, 40 },
        // The tail reaches the segment ahead and pushes it on.
        { { 100, 136, 190, 226 }, { 0, 1, 2, 3 }, 40 },
    };
    for (const Case& c : cases) {
        Chain* chain = playingChain(c.indices, c.colours);
        const ChainForecast forecast(*chain, c.frames, true);
        for (int frame = 1; frame <= c.frames; ++frame) {
            runFrames(1);
            const std::vector<int> now = pathIndices(chain);
            ASSERT_EQ(now.size(), c.indices.size());
            for (std::size_t i = 0; i < now.size(); ++i) {
                ASSERT_EQ(forecast.at(static_cast<int>(i), frame).index, now[i])
                    << "ball " << i << " in frame " << frame << " of the chain from " << c.indices[0];
            }
        }
    }
}

TEST_F(ForecastTest, AShotRemovesWhatTheModelSays)
{
    struct Case {
        std::vector<int> indices;
        std::vector<int> colours;
        int hit;
        bool tailSide;
        int colour;
        int removed;
        int combos;
        int left;
    };
    const Case cases[] = {
        // Two reds and a red: the run of three goes.
        { { 100, 136, 172, 208 }, { 1, 0, 0, 2 }, 1, true, 0, 3, 0, 2 },
        // A blue between a red pair and a red: the blues go, the reds meet and go too.
        { { 100, 136, 172, 208, 244 }, { 0, 0, 2, 2, 0 }, 2, true, 2, 3, 1, 0 },
        // A ball of another colour only makes room.
        { { 100, 136, 172 }, { 0, 1, 2 }, 1, false, 3, 0, 0, 4 },
        // Head side of a pair: a run of three and a gap whose new edges differ.
        { { 100, 136, 172, 208, 244 }, { 3, 1, 1, 4, 0 }, 2, false, 1, 3, 0, 3 },
    };
    for (const Case& c : cases) {
        Chain* chain = playingChain(c.indices, c.colours);
        const ChainModel::Outcome expected
            = ChainForecast(*chain, 0, false).modelAt(0).insert(c.hit, c.tailSide, c.colour, true);
        EXPECT_EQ(expected.removed, c.removed) << c.indices.size() << " balls, hit " << c.hit;
        EXPECT_EQ(expected.combos, c.combos) << c.indices.size() << " balls, hit " << c.hit;

        const int combosBefore = mListener.combos;
        Ball* fired = makeBall(c.colour);
        const plat::Point target = chain->mBalls[static_cast<std::size_t>(c.hit)]->getPosition();
        fired->setPosition(target + plat::Point(c.tailSide ? -20.0f : 20.0f, 25.0f));
        mPlayfield->addChild(fired, 4);
        chain->setCurState(chain->getCollisionState());
        chain->setReadyForShot(false);
        chain->pushBall(fired, c.hit, c.tailSide);
        runFrames(200);
        EXPECT_EQ(mListener.combos - combosBefore, c.combos) << c.indices.size() << " balls, hit " << c.hit;
        EXPECT_EQ(static_cast<int>(chain->mBalls.size()), c.left) << c.indices.size() << " balls, hit " << c.hit;
    }
}

TEST_F(ForecastTest, AShotFliesAlongTheBarrelIntoTheFirstBallItMeets)
{
    // The chain runs right along y 400; the shooter stands below it at x 240.
    Chain* chain = playingChain({ 100, 136, 172, 208, 244, 280 }, { 0, 1, 2, 3, 4, 0 });
    std::vector<ChainForecast> chains;
    chains.emplace_back(*chain, 60, true);
    const ShotPlanner planner(chains, BotSkill::forLevel(5), ShotPlanner::Context(), 0);
    const plat::Point pivot(240, 100);

    // Straight up: in the 15 frames a ball at 1000 points a second takes from y 130 to
    // within a ball of y 400, the ball that stood at x 208 has rolled under the barrel.
    const float up = ShotPlanner::rotationTowards(pivot, plat::Point(240, 700));
    const ShotPlanner::Hit hit = planner.fly(pivot, 30, up);
    ASSERT_EQ(hit.chain, 0);
    EXPECT_EQ(hit.ball, 3);
    EXPECT_EQ(hit.frame, 15);

    // Straight down it leaves the canvas without touching anything.
    const float down = ShotPlanner::rotationTowards(pivot, plat::Point(240, 0));
    EXPECT_EQ(planner.fly(pivot, 30, down).chain, -1);

    // Under the barrel from the left, the ball is hit on the side it comes from.
    const float right = ShotPlanner::rotationTowards(pivot, plat::Point(100, 400));
    const ShotPlanner::Hit slanted = planner.fly(pivot, 30, right);
    ASSERT_EQ(slanted.chain, 0);
    EXPECT_EQ(ShotPlanner::barrelDirection(up).y, 1.0f);
    EXPECT_LT(ShotPlanner::barrelDirection(right).x, 0.0f);
}

} // namespace
