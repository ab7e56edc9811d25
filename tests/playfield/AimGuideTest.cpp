// The aim guide's forecast against the shot itself: each aimed shot is fired where the
// guide shows it landing, and the ball it hits must be the ball the guide named.
#include "PlayfieldFixture.h"

#include "playfield/AimGuide.h"
#include "playfield/ShotForecast.h"
#include "progress/DDConfig.h"

#include <cmath>

namespace {

// Two chains across the field at y 400 and 600. The lower one runs under a bridge from
// x 200 to 300: its tail rolls on and soon pushes the three balls under the bridge, and
// two balls stand beyond a gap; the upper one rolls on at one point a frame.
struct Field {
    Chain* lower = nullptr;
    Chain* upper = nullptr;
};

} // namespace

class AimGuideTest : public PlayfieldTest {
protected:
    Field layField(int lowerSpeed)
    {
        Field field;
        field.lower = addChain(400);
        for (int i = 200; i <= 300; ++i) {
            field.lower->mNodePoints[static_cast<std::size_t>(i)]->mZOrder = 1;
        }
        placeBalls(field.lower, { 20, 56, 92, 128, 164, 212, 248, 284, 420, 456 });
        field.lower->setCurSpeed(lowerSpeed);
        field.upper = addChain(600);
        placeBalls(field.upper, { 40, 76, 112, 148, 184, 220, 256, 292, 328, 364, 400, 436 });
        // The playfield's frame runs the chains, as in play.
        mMap->scheduleUpdate();
        return field;
    }
    // The ball the chain was handed after the shot flew, or none when it left the canvas.
    Ball* fireAndSeeWhatIsHit(const plat::Point& touch, const Field& field)
    {
        mHarness->touchEnd(touch);
        for (int frame = 0; frame < 120; ++frame) {
            runFrames(1);
            for (Chain* chain : { field.lower, field.upper }) {
                if (Ball* hit = chain->getFirstCollisionBall()) {
                    return hit;
                }
            }
            if (mFire->getCanShoot()) {
                return nullptr;
            }
        }
        ADD_FAILURE() << "the shot neither landed nor left";
        return nullptr;
    }
};

TEST_F(AimGuideTest, TheShotHitsTheBallTheGuideShows)
{
    struct Case {
        const char* what;
        plat::Point touch;
        int lowerSpeed;
        bool upperHit; // which chain the guide should name; neither when both false
        bool lowerHit;
    };
    const Case cases[] = {
        { "straight up, over the bridge to the upper chain", { 240, 700 }, 1, true, false },
        { "at the lower chain's left, rolling", { 100, 400 }, 1, false, true },
        { "at the lower chain's left, rolling fast", { 60, 400 }, 3, false, true },
        { "between the two chains, through the gap", { 330, 400 }, 1, true, false },
        { "at the first ball after the gap, grazing it", { 390, 400 }, 1, false, true },
        { "at the edge, clear of both chains", { 480, 170 }, 1, false, false },
        { "down and away", { 20, 20 }, 1, false, false },
    };
    for (const Case& c : cases) {
        restart();
        ASSERT_TRUE(startLevel());
        const Field field = layField(c.lowerSpeed);
        AimGuide::setEnabled(true);
        mHarness->touchBegin(c.touch);
        // The finger rests while the chains roll on; the guide follows them.
        runFrames(5);
        const AimGuide* guide = mFire->getAimGuide();
        ASSERT_NE(guide, nullptr) << c.what;
        const ShotForecast& forecast = guide->forecast();
        EXPECT_EQ(forecast.chain() == field.upper, c.upperHit) << c.what;
        EXPECT_EQ(forecast.chain() == field.lower, c.lowerHit) << c.what;
        Ball* shown = forecast.chain() ? forecast.chain()->mBalls[static_cast<std::size_t>(forecast.index())].get()
                                       : nullptr;
        EXPECT_EQ(guide->shownGhost() != nullptr, shown != nullptr) << c.what;
        EXPECT_GT(guide->shownDots(), 0) << c.what;
        EXPECT_EQ(fireAndSeeWhatIsHit(c.touch, field), shown) << c.what;
        AimGuide::setEnabled(false);
    }
}

TEST_F(AimGuideTest, TheLineRunsToTheEdgeInTheLoadedBallsColour)
{
    ASSERT_TRUE(startLevel());
    AimGuide::setEnabled(true);
    const int colour = mFire->getCurBall()->getType();
    struct Case {
        plat::Point touch; // the battery stands at (240, 100)
        plat::Point end; // where the line leaves the canvas, whatever the finger's distance
    };
    const Case cases[] = {
        { { 240, 300 }, { 240, 854 } },
        { { 240, 800 }, { 240, 854 } },
        { { 400, 100 }, { 480, 100 } },
        { { 140, 200 }, { 0, 340 } },
    };
    for (const Case& c : cases) {
        mHarness->touchBegin(c.touch);
        const AimGuide* guide = mFire->getAimGuide();
        ASSERT_NE(guide, nullptr);
        const ShotForecast& forecast = guide->forecast();
        EXPECT_NEAR(forecast.end().x, c.end.x, 0.5f) << c.touch.x << "," << c.touch.y;
        EXPECT_NEAR(forecast.end().y, c.end.y, 0.5f) << c.touch.x << "," << c.touch.y;
        const float length = std::hypot(c.end.x - forecast.from().x, c.end.y - forecast.from().y);
        EXPECT_EQ(guide->shownDots(), static_cast<int>((length - AimGuide::kFirstDot) / AimGuide::kDotSpacing) + 1);
        EXPECT_EQ(guide->shownGhost(), nullptr) << "nothing to land on";
        EXPECT_EQ(guide->dotColour(), AimGuide::dotTint(colour));
        mHarness->touchCancel(c.touch);
        EXPECT_EQ(guide->shownDots(), 0);
    }
    AimGuide::setEnabled(false);
}

TEST_F(AimGuideTest, ThePlayersSwitchTurnsTheGuideOff)
{
    ASSERT_TRUE(startLevel());
    AimGuide::setEnabled(true);
    DDConfig::shareConfig()->setAimGuide(false);
    mHarness->touchBegin(plat::Point(240, 700));
    EXPECT_TRUE(mFire->getAimGuide() == nullptr || mFire->getAimGuide()->shownDots() == 0);
    mHarness->touchCancel(plat::Point(240, 700));
    DDConfig::shareConfig()->setAimGuide(true);
    mHarness->touchBegin(plat::Point(240, 700));
    ASSERT_NE(mFire->getAimGuide(), nullptr);
    EXPECT_GT(mFire->getAimGuide()->shownDots(), 0);
    AimGuide::setEnabled(false);
}
