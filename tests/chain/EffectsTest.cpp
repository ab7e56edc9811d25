// Score numbers, banners and their bonuses, bursts, trails, jewel and prop flights, the
// end vortex and the award coins of a won level.

#include "ChainFixture.h"

#include "chain/AnimManager.h"
#include "chain/EddySprite.h"
#include "common/GameRes.h"
#include "chain/ShadowSprite.h"
#include "common/Util.h"

#include "platform/core/LabelAtlas.h"

namespace {

// Adds lookups on the effects layer, where the animations under test put their nodes, since most
// of the calls hand back no node to inspect.
class EffectsTest : public ChainFixture {
protected:
    // Looks at direct children only, so labels inside a banner are not found from the layer and
    // have to be asked for on the banner. The result keeps the child order, which the banner test
    // relies on.
    std::vector<plat::LabelAtlas*> labelsOn(plat::Node* node) const
    {
        std::vector<plat::LabelAtlas*> labels;
        for (plat::Node* child : node->getChildren()) {
            if (auto* label = dynamic_cast<plat::LabelAtlas*>(child)) {
                labels.push_back(label);
            }
        }
        return labels;
    }
    // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value. The
    // check therefore does not stop the helper, and an empty layer gives nullptr instead of a call
    // to front() on an empty list.
    plat::Node* onlyEffect() const
    {
        EXPECT_EQ(mEffects->getChildrenCount(), 1u);
        return mEffects->getChildren().empty() ? nullptr : mEffects->getChildren().front();
    }
};

// The place counts from 0, so the points are 10 * (place + 1): place 2 gives 30. The score is
// added at the call, before a frame has run, and the label only shows it.
TEST_F(EffectsTest, ScoreNumberShowsWhatItAdds)
{
    struct Case {
        int place;
        int points;
    };
    for (const Case& c : std::vector<Case> { { 0, 10 }, { 2, 30 }, { 4, 50 } }) {
        mListener.score = 0;
        Ball* ball = makeBall(1);
        ball->setPosition(200, 300);
        AnimManager::playScoreAnimation(c.place, ball);
        EXPECT_EQ(mListener.score, c.points);
        std::vector<plat::LabelAtlas*> labels = labelsOn(mEffects);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(c.points));
        EXPECT_EQ(labels[0]->getZOrder(), AnimManager::kScoreZ);
        EXPECT_EQ(labels[0]->getPosition(), plat::Point(200, 300));
        runFrames(36); // 0.6 s growing, then 0.6 s rising 20 points
        EXPECT_FLOAT_EQ(labels[0]->getScale(), 0.8f);
        // After 72 frames the label has removed itself. The next case needs that, as it expects to
        // find exactly one label.
        runFrames(36);
        EXPECT_EQ(mEffects->getChildrenCount(), 0u);
    }
}

// The combo rows fit 50 plus 30 for every step above 1, so 3 gives 50 + 60 = 110; the other banner
// gives 10 per unit, so 4 gives 40. As with the score numbers, the bonus is added at the call.
TEST_F(EffectsTest, BannersAddTheirBonusAndShowIt)
{
    struct Case {
        bool combo;
        int n;
        int bonus;
    };
    for (const Case& c :
        std::vector<Case> { { true, 1, 50 }, { true, 3, 110 }, { false, 1, 10 }, { false, 4, 40 } }) {
        mListener.score = 0;
        if (c.combo) {
            AnimManager::showComboAnimation(c.n, plat::Point(240, 400));
        } else {
            AnimManager::showCElAnimation(c.n, plat::Point(240, 400));
        }
        EXPECT_EQ(mListener.score, c.bonus);
        // A big combo also lights the playfield up for a moment, under the banner.
        const bool flash = c.combo && c.n >= AnimManager::kBigCombo;
        EXPECT_EQ(mEffects->getChildrenCount(), flash ? 2u : 1u);
        plat::Node* banner = nullptr;
        for (plat::Node* child : mEffects->getChildren()) {
            // The flash shares the layer with the banner, so the banner is found by its drawing
            // level and not by its place in the list. Whatever else is there has to be the flash.
            if (child->getZOrder() == AnimManager::kBannerZ) {
                banner = child;
            } else {
                EXPECT_TRUE(flash);
                EXPECT_EQ(child->getZOrder(), AnimManager::kFlashZ);
            }
        }
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(static_cast<plat::Sprite*>(banner)->getTexture()->getKey(), c.combo ? IMG_combo : IMG_cel);
        // Label 0 is the count and label 1 the bonus with its plus sign. Their positions are
        // relative to the banner, so they move along with it.
        std::vector<plat::LabelAtlas*> labels = labelsOn(banner);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(c.n));
        EXPECT_EQ(labels[0]->getPosition(), plat::Point(187, 17.5f));
        EXPECT_EQ(labels[1]->getString(), "+" + std::to_string(c.bonus));
        EXPECT_EQ(labels[1]->getPosition(), plat::Point(117.5f, 35));
        runFrames(30);
        EXPECT_EQ(mEffects->getChildrenCount(), 1u) << "the flash is over before the banner";
        EXPECT_FLOAT_EQ(banner->getScale(), 1.0f);
        EXPECT_EQ(banner->getOpacity(), 255);
        // Drifting away, the banner and its numbers fade out together.
        runFrames(50);
        // The labels are nodes with opacities of their own, so they are read one by one; a fade
        // that reached only the banner would leave its numbers standing.
        EXPECT_LT(banner->getOpacity(), 128);
        EXPECT_LT(labels[0]->getOpacity(), 128);
        EXPECT_LT(labels[1]->getOpacity(), 128);
        runFrames(15);
        EXPECT_EQ(mEffects->getChildrenCount(), 0u);
    }
}

// The banner's x is held between 117.5 and 312.5: 10 is raised, 400 is lowered and 240 stays. The
// rows 312 and 313 lie on either side of the upper limit.
TEST_F(EffectsTest, BannersStayOnTheCanvas)
{
    struct Case {
        float at;
        float x;
    };
    for (const Case& c :
        std::vector<Case> { { 10, 117.5f }, { 400, 312.5f }, { 240, 240 }, { 312, 312 }, { 313, 312.5f } }) {
        // A combo of 2 stays below the flash threshold; with a flash there would be two effects
        // and onlyEffect would fail.
        AnimManager::showComboAnimation(2, plat::Point(c.at, 500));
        EXPECT_EQ(onlyEffect()->getPositionX(), c.x) << "at " << c.at;
        // No frame runs here, so the banner would still be there and the next case would count
        // two.
        mEffects->removeAllChildren();
    }
}

TEST_F(EffectsTest, BurstPlaysOnceAtTheBallAndGoes)
{
    Ball* ball = makeBall(3);
    ball->setPosition(120, 240);
    AnimManager::playDismissBallAnimation(ball);
    auto* burst = dynamic_cast<AnimationSprite*>(onlyEffect());
    ASSERT_NE(burst, nullptr);
    // The picture's number is the colour plus one, so colour 3 uses number 4.
    EXPECT_EQ(burst->getTexture()->getKey(), "ball_4_animation.png");
    EXPECT_EQ(burst->getFrameCount(), 6);
    EXPECT_EQ(burst->getZOrder(), AnimManager::kBurstZ);
    EXPECT_EQ(burst->getPosition(), ball->getPosition());
    // At 60 frames a second a step of 0.05 s takes 3 frames, so 15 frames lead to picture 5, the
    // last of six counted from 0. It stays for 3 more frames, then the burst is removed.
    runFrames(15); // five steps of 0.05 s: the last frame shows
    EXPECT_EQ(burst->getShownFrame(), 5);
    runFrames(3);
    EXPECT_EQ(mEffects->getChildrenCount(), 0u);
}

// The head is always opaque, and the copies start one step below the given value, the step being
// that value divided by the count. For 8 and 200 it is 25, so the first copy has 175 and the last
// 25; for 20 and 60 it is 3, from 57 down to 3.
TEST_F(EffectsTest, TrailCopiesFadeAndFollowOneFrameBehind)
{
    struct Case {
        int count;
        unsigned char second;
        std::vector<int> opacities;
    };
    for (const Case& c : std::vector<Case> { { 8, 200, { 255, 175, 150, 125, 100, 75, 50, 25 } },
             { 20, 60, { 255, 57, 54, 51, 48, 45, 42, 39, 36, 33, 30, 27, 24, 21, 18, 15, 12, 9, 6, 3 } } }) {
        ShadowSprite* trail
            = ShadowSprite::createShadowSprite(getBallTexture(0), c.count, plat::Point(50, 60), c.second);
        ASSERT_NE(trail, nullptr);
        std::vector<int> opacities;
        for (plat::Sprite* copy : trail->getSprites()) {
            opacities.push_back(copy->getOpacity());
        }
        EXPECT_EQ(opacities, c.opacities);
        EXPECT_EQ(trail->getSprites().front()->getZOrder(), c.count);
    }

    ShadowSprite* trail = ShadowSprite::createShadowSprite(getBallTexture(0), 4, plat::Point(0, 0), 60);
    mEffects->addChild(trail);
    runFrames(3);
    // An unmoved head hides its copies under it.
    for (plat::Sprite* copy : trail->getSprites()) {
        EXPECT_EQ(copy->getPosition(), plat::Point(0, 0));
    }
    for (int step = 1; step <= 3; ++step) {
        // The head is moved before the frame, so the first copy catches up with it in that frame.
        // The copies' places go 10, 0, 0, then 20, 10, 0, then 30, 20, 10; a copy that read its
        // neighbour's new place would collapse the trail onto the head.
        trail->getHead()->setPosition(static_cast<float>(10 * step), 0);
        runFrames(1);
    }
    std::vector<float> xs;
    for (plat::Sprite* copy : trail->getSprites()) {
        xs.push_back(copy->getPositionX());
    }
    // Each copy takes the place the one ahead of it had before the frame.
    EXPECT_EQ(xs, (std::vector<float> { 30, 30, 20, 10 }));
    // The callback is run as an action on the trail itself and takes it off its parent, so a
    // flight can end with it.
    trail->runAction(trail->getShadowDefaultCallback());
    runFrames(1);
    EXPECT_EQ(mEffects->getChildrenCount(), 0u);

    mHarness->clearLog();
    // The count includes the head, so 1 would leave no copy; the request is refused with nullptr
    // and a log entry.
    EXPECT_EQ(ShadowSprite::createShadowSprite(getBallTexture(0), 1, plat::Point(0, 0), 60), nullptr);
    EXPECT_TRUE(mHarness->logged("Classes/ShadowSprite function:createShadowSprite"));
}

// The stages follow one another: the pop-up ends by frame 6, the sparkle at about frame 36, and
// the flight takes 90 more, up to 126. The checks at 35 and 37, and at 123 and 126, sit on both
// sides of a change to allow for rounding of the frame times.
TEST_F(EffectsTest, JewelPopsUpSparklesAndFliesToItsPlace)
{
    const plat::Point from(100, 300);
    const plat::Point to(28, 828);
    AnimManager::jewelsMoveAnimation(from, to, 2);
    // The trail (hidden), the pop-up icon and the sparkle.
    ASSERT_EQ(mEffects->getChildrenCount(), 3u);
    ShadowSprite* trail = nullptr;
    for (plat::Node* child : mEffects->getChildren()) {
        if (auto* found = dynamic_cast<ShadowSprite*>(child)) {
            trail = found;
        }
    }
    ASSERT_NE(trail, nullptr);
    // The trail is removed from the layer on arrival. This reference keeps it alive so that the
    // head's final place can still be read.
    plat::RefPtr<ShadowSprite> keep(trail);
    EXPECT_FALSE(trail->isVisible());
    EXPECT_EQ(trail->getZOrder(), AnimManager::kJewelZ);
    EXPECT_EQ(trail->getHead()->getTexture()->getKey(), "blue_jewels.png");
    runFrames(6); // the icon has popped up and given way to the trail
    EXPECT_TRUE(trail->isVisible());
    EXPECT_EQ(mEffects->getChildrenCount(), 2u);
    runFrames(29); // the sparkle's last frame
    EXPECT_EQ(mEffects->getChildrenCount(), 2u);
    EXPECT_EQ(trail->getHead()->getPosition(), from);
    runFrames(2); // it has played: the jewel is on its way
    EXPECT_EQ(mEffects->getChildrenCount(), 1u);
    EXPECT_NE(trail->getHead()->getPosition(), from);
    runFrames(86);
    EXPECT_EQ(mEffects->getChildrenCount(), 1u);
    runFrames(3); // 1.5 s of flight: arrived, and the trail is gone
    EXPECT_EQ(mEffects->getChildrenCount(), 0u);
    EXPECT_TRUE(trail->getHead()->getPosition().fuzzyEquals(to, 0.01f));
}

TEST_F(EffectsTest, PropSymbolRisesThenFliesToTheShooter)
{
    bool arrived = false;
    plat::Sprite* symbol = plat::Sprite::createWithTexture(getBallTexture(1));
    symbol->setPosition(100, 100);
    mEffects->addChild(symbol);
    // The call does two things: it returns the action for the symbol and puts a second node on the
    // layer at once, which is why two children are counted before a frame has run. That node is
    // gone after 18 frames.
    symbol->runAction(AnimManager::propBall2BatteryAnimation(
        plat::Point(100, 100), plat::Point(240, 60), plat::CallFunc::create([&] { arrived = true; })));
    EXPECT_EQ(mEffects->getChildrenCount(), 2u);
    runFrames(18);
    EXPECT_EQ(mEffects->getChildrenCount(), 1u);
    EXPECT_EQ(symbol->getPosition(), plat::Point(100, 130));
    EXPECT_FLOAT_EQ(symbol->getScale(), 1.5f);
    // After the rise of 30 points the symbol has 36 frames, or 0.6 s, to reach the target and
    // shrink back to normal size. The callback passed in reports the arrival.
    runFrames(36);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(symbol->getPosition(), plat::Point(240, 60));
    EXPECT_FLOAT_EQ(symbol->getScale(), 1.0f);
}

// The eddy sits on the path's last point, index 499, and turns 2 degrees a frame, so 90 frames
// give 180.
TEST_F(EffectsTest, EddySpinsAtThePathsEnd)
{
    Chain* chain = makeChain(500);
    chain->initEddy();
    EddySprite* eddy = chain->getEddy();
    ASSERT_NE(eddy, nullptr);
    plat::RefPtr<EddySprite> keep(eddy);
    EXPECT_EQ(eddy->getParent(), mPlayfield);
    EXPECT_EQ(eddy->getZOrder(), 0);
    EXPECT_EQ(eddy->getPosition(), plat::Point(499, 400));
    runFrames(90);
    EXPECT_NEAR(eddy->getRotation(), 180.0f, 0.5f);
    // The eddy hangs on the playfield and not under the chain, so it does not go with the chain by
    // itself and has to be detached. The reference held above keeps it readable afterwards.
    chain->removeFromParent();
    mListener.chains.clear();
    EXPECT_EQ(eddy->getParent(), nullptr);
}

// The points left are divided by 60 and rounded down: 130 gives 2, 59 gives 0. The coins start at
// the head's last index and stand 60 apart, so with 130 left they are at 869 and 929.
TEST_F(EffectsTest, WonLevelAwardsACoinPerSixtyPointsLeft)
{
    struct Case {
        int left;
        int coins;
    };
    for (const Case& c : std::vector<Case> { { 130, 2 }, { 59, 0 }, { 60, 1 }, { 250, 4 } }) {
        mListener.awardCoins = 0;
        mListener.awardEnds = 0;
        // Sounds are counted over the whole log, so those of the earlier case must go before this
        // one expects exactly one.
        mHarness->audio().clear();
        Chain* chain = makeChain(1000);
        chain->setSuccessLastPointIndex(1000 - 1 - c.left);
        chain->playSuccessAwardAnimation();
        EXPECT_EQ(mListener.awardCoins, c.coins) << c.left;
        EXPECT_EQ(static_cast<int>(chain->getChildrenCount()), c.coins) << c.left;
        // Without a coin there is no animation to wait for, so the end has to be reported within
        // the call; otherwise the level would wait for it forever.
        if (c.coins == 0) {
            EXPECT_TRUE(chain->getSucAwardAnimOvered());
            EXPECT_EQ(mListener.awardEnds, 1);
            continue;
        }
        EXPECT_FALSE(chain->getChildren().front()->isVisible());
        EXPECT_EQ(chain->getChildren().back()->getPositionX(),
            static_cast<float>(1000 - 1 - c.left + 60 * (c.coins - 1)));
        runFrames(1);
        EXPECT_TRUE(chain->getChildren().front()->isVisible());
        EXPECT_EQ(soundsPlayed("sounds/suc_boom.mp3"), 1);
        // The last coin starts 0.05 s after the one before and rises for a second.
        runFrames(57 + 3 * (c.coins - 1));
        EXPECT_FALSE(chain->getSucAwardAnimOvered()) << c.left;
        runFrames(4);
        EXPECT_TRUE(chain->getSucAwardAnimOvered()) << c.left;
        EXPECT_EQ(mListener.awardEnds, 1) << c.left;
        // The award is reported as over before the coins are gone; they get another 30 frames to
        // leave the chain.
        runFrames(30);
        EXPECT_EQ(chain->getChildrenCount(), 0u) << c.left;
    }
}

} // namespace
