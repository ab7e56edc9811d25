// Score numbers, banners and their bonuses, bursts, trails, jewel and prop flights, the
// end vortex and the award coins of a won level.

#include "ChainFixture.h"

#include "chain/AnimManager.h"
#include "chain/EddySprite.h"
#include "chain/HitBurst.h"
#include "chain/HitEffects.h"
#include "common/GameRes.h"
#include "chain/ShadowSprite.h"
#include "common/Util.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

// The helpers find effects by type or z-order among mEffects' children, because one animation call
// can add several nodes at once and the tests need to tell them apart.
class EffectsTest : public ChainFixture {
protected:
    // Direct children only, in child order. The banner test indexes the result: the count comes
    // first, the bonus second.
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
    // The effects but a combo's spray of sparks, which has a test of its own.
    std::size_t effectsButSprays() const
    {
        return static_cast<std::size_t>(std::count_if(mEffects->getChildren().begin(), mEffects->getChildren().end(),
            [](const plat::Node* child) { return !dynamic_cast<const HitBurst*>(child); }));
    }
    // Returns the first node at the banner z-order, or null. With two banners up it still gives
    // just the first, so the test with two looks for the other one itself.
    plat::Node* bannerShown() const
    {
        for (plat::Node* child : mEffects->getChildren()) {
            if (child->getZOrder() == AnimManager::kBannerZ) {
                return child;
            }
        }
        return nullptr;
    }
    plat::Node* onlyEffect() const
    {
        EXPECT_EQ(mEffects->getChildrenCount(), 1u);
        return mEffects->getChildren().empty() ? nullptr : mEffects->getChildren().front();
    }
};

TEST_F(EffectsTest, ScoreNumberShowsWhatItAdds)
{
    struct Case {
        int place;
        int points;
    };
    // Ten points a place, counted from 0: place 2 gives (2 + 1) * 10 = 30.
    for (const Case& c : std::vector<Case> { { 0, 10 }, { 2, 30 }, { 4, 50 } }) {
        mListener.score = 0;
        Ball* ball = makeBall(1);
        ball->setPosition(200, 300);
        AnimManager::playScoreAnimation(c.place, ball);
        // No frame has run yet, so the points have to come from the call itself and not from the
        // end of the animation.
        EXPECT_EQ(mListener.score, c.points);
        std::vector<plat::LabelAtlas*> labels = labelsOn(mEffects);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(c.points));
        EXPECT_EQ(labels[0]->getZOrder(), AnimManager::kScoreZ);
        EXPECT_EQ(labels[0]->getPosition(), plat::Point(200, 300));
        runFrames(36); // 0.6 s growing, then 0.6 s rising 20 points
        EXPECT_FLOAT_EQ(labels[0]->getScale(), 0.8f);
        runFrames(36);
        // The layer must be empty again, or the next case would find two labels where it asserts
        // one.
        EXPECT_EQ(mEffects->getChildrenCount(), 0u);
    }
}

TEST_F(EffectsTest, BannersAddTheirBonusAndShowIt)
{
    struct Case {
        bool combo;
        int n;
        int bonus;
    };
    // The combo rows fit 30 a step plus 20, so combo 3 gives 3 * 30 + 20 = 110. The others fit ten
    // each, so 4 gives 40.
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
        // Combo 3 expects the banner and the flash; the other rows expect the banner alone. Sparks
        // are left out of the count because their number of nodes is not the point here.
        EXPECT_EQ(effectsButSprays(), flash ? 2u : 1u);
        plat::Node* banner = nullptr;
        for (plat::Node* child : mEffects->getChildren()) {
            if (child->getZOrder() == AnimManager::kBannerZ) {
                // Whatever is neither the banner nor a spray has to be the flash, so a stray node
                // fails here by its z-order.
                banner = child;
            } else if (!dynamic_cast<HitBurst*>(child)) {
                EXPECT_TRUE(flash);
                EXPECT_EQ(child->getZOrder(), AnimManager::kFlashZ);
            }
        }
        ASSERT_NE(banner, nullptr);
        // The node at kBannerZ has to be a Sprite for this cast. Its texture key then tells which
        // of the two pictures was used.
        EXPECT_EQ(static_cast<plat::Sprite*>(banner)->getTexture()->getKey(), c.combo ? IMG_combo : IMG_cel);
        std::vector<plat::LabelAtlas*> labels = labelsOn(banner);
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->getString(), std::to_string(c.n));
        EXPECT_EQ(labels[0]->getPosition(), plat::Point(187, 17.5f));
        EXPECT_EQ(labels[1]->getString(), "+" + std::to_string(c.bonus));
        // The labels are children of the banner, so these places are in its own space. The bonus
        // stands at the height of the picture's top edge, 35, which is why a banner needs more
        // room than its picture when two are stacked.
        EXPECT_EQ(labels[1]->getPosition(), plat::Point(117.5f, 35));
        runFrames(30);
        EXPECT_EQ(effectsButSprays(), 1u) << "the flash is over before the banner";
        EXPECT_FLOAT_EQ(banner->getScale(), 1.0f);
        EXPECT_EQ(banner->getOpacity(), 255);
        // Drifting away, the banner and its numbers fade out together.
        runFrames(50);
        EXPECT_LT(banner->getOpacity(), 128);
        // The labels' own opacity is read, so a fade that reached the banner picture but left its
        // numbers solid would fail.
        EXPECT_LT(labels[0]->getOpacity(), 128);
        EXPECT_LT(labels[1]->getOpacity(), 128);
        // This makes 95 frames in all, about 1.6 s. At 80 the banner was still fading, and now
        // nothing may be left.
        runFrames(15);
        EXPECT_EQ(mEffects->getChildrenCount(), 0u);
    }
}

TEST_F(EffectsTest, BannersStayOnTheCanvas)
{
    struct Case {
        float at;
        float x;
    };
    // The centre is held between 117.5 and 312.5 and is otherwise kept as asked: 10 is pushed
    // right to 117.5, 312 stays, and 313 is pulled back to 312.5.
    for (const Case& c :
        std::vector<Case> { { 10, 117.5f }, { 400, 312.5f }, { 240, 240 }, { 312, 312 }, { 313, 312.5f } }) {
        AnimManager::showComboAnimation(2, plat::Point(c.at, 500));
        ASSERT_NE(bannerShown(), nullptr);
        EXPECT_EQ(bannerShown()->getPositionX(), c.x) << "at " << c.at;
        // The banner would still be up in the next case, and bannerShown() would return this old
        // one instead of the new one.
        mEffects->removeAllChildren();
    }
}

TEST_F(EffectsTest, ABannerThatWouldLandOnAnotherMovesClearOfItAndOfTheBalls)
{
    struct Case {
        const char* what;
        std::vector<plat::Point> balls;
        bool above;
    };
    const std::vector<Case> cases {
        { "nothing in the way: just above", {}, true },
        { "balls above: just below", { { 240, 470 } }, false },
    };
    for (const Case& c : cases) {
        // The 60 frames at the end of a case are too few for banners to finish, so the old ones
        // are taken away here. Otherwise they would push the new ones about.
        mEffects->removeAllChildren();
        // These are the ball positions the banner has to keep clear of. A banner moved 61 up from
        // 400 would sit near 461, on top of the ball at 470, so the second case must go down
        // instead.
        mListener.ballsAt = c.balls;
        // The combo banner and the continuous-removal banner of one removal, one spot.
        AnimManager::showComboAnimation(2, plat::Point(240, 400));
        plat::Node* first = bannerShown();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPosition(), plat::Point(240, 400)) << "the first lands where it was asked";
        AnimManager::showCElAnimation(2, plat::Point(240, 400));
        plat::Node* second = nullptr;
        // Both banners share one z-order, so the second is recognised by not being the first.
        for (plat::Node* child : mEffects->getChildren()) {
            if (child->getZOrder() == AnimManager::kBannerZ && child != first) {
                second = child;
            }
        }
        ASSERT_NE(second, nullptr) << c.what;
        // With its bonus on top, a banner is 35 + 26 points tall.
        const float apart = second->getPositionY() - first->getPositionY();
        // The centres must be at least a full height apart, 35 + 26 = 61, so that neither banner
        // covers the other's bonus. The sign of the distance then tells above from below.
        EXPECT_GE(std::fabs(apart), 61.0f) << c.what;
        EXPECT_EQ(apart > 0, c.above) << c.what;
        EXPECT_EQ(second->getPositionX(), first->getPositionX());
        runFrames(60);
    }
    mListener.ballsAt.clear();
}

TEST_F(EffectsTest, ARemovalBurstsSparksAndLightsInItsColourAndGoes)
{
    Ball* ball = makeBall(3);
    ball->setPosition(120, 240);
    AnimManager::playDismissBallAnimation(ball);
    ASSERT_EQ(mEffects->getChildrenCount(), 3u);
    AnimationSprite* burst = nullptr;
    HitBurst* sparks = nullptr;
    plat::Sprite* light = nullptr;
    // The two special types are sorted out first, so what remains must be the light. If it were
    // not a sprite, the cast would leave light null and the assertion below would stop the test.
    for (plat::Node* child : mEffects->getChildren()) {
        EXPECT_EQ(child->getPosition(), ball->getPosition());
        if (auto* s = dynamic_cast<HitBurst*>(child)) {
            sparks = s;
        } else if (auto* a = dynamic_cast<AnimationSprite*>(child)) {
            burst = a;
        } else {
            light = dynamic_cast<plat::Sprite*>(child);
        }
    }
    ASSERT_NE(burst, nullptr);
    // Colours count from 0 and the picture files from 1, so colour 3 uses number 4.
    EXPECT_EQ(burst->getTexture()->getKey(), "ball_4_animation.png");
    EXPECT_EQ(burst->getFrameCount(), 6);
    EXPECT_EQ(burst->getZOrder(), AnimManager::kBurstZ);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->sparkCount(), HitEffects::kSparksPerBall);
    for (plat::Node* spark : sparks->getChildren()) {
        EXPECT_EQ(spark->getColor(), HitEffects::sparkTint(3)) << "in the ball's colour";
    }
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->getTexture()->getKey(), "hit_light.png");
    EXPECT_EQ(light->getColor(), HitEffects::glowTint(3));

    runFrames(10);
    // The sparks fly out and fade.
    float nearest = 1e9f;
    // A spark's position is relative to its burst, so its length is the distance flown. Keeping
    // the smallest shows that even the slowest spark got more than 10 points away.
    for (plat::Node* spark : sparks->getChildren()) {
        nearest = std::min(nearest, spark->getPosition().length());
        EXPECT_LT(spark->getOpacity(), 255);
    }
    EXPECT_GT(nearest, 10.0f);
    runFrames(5); // five steps of 0.05 s: the burst's last frame shows
    // Frames count from 0, so 5 is the last of the six.
    EXPECT_EQ(burst->getShownFrame(), 5);
    runFrames(15);
    EXPECT_EQ(mEffects->getChildrenCount(), 0u) << "all gone within half a second";
}

TEST_F(EffectsTest, ABiggerComboSpraysMoreFlashesBrighterAndFromThreeShakesThePlayfield)
{
    struct Case {
        int combo;
        bool flash;
        bool shake;
    };
    int lastSparks = 0;
    uint8_t lastFlash = 0;
    // The combos must stay in rising order, because each case is compared with the figures of the
    // one before. The increase is strict, so neither the sparks nor the flash may reach a ceiling
    // before combo 6.
    for (const Case& c : std::vector<Case> { { 1, false, false }, { 2, false, false }, { 3, true, true },
             { 4, true, true }, { 6, true, true } }) {
        // The banner and its company outlast the 24 frames of a case, and leftovers could be
        // mistaken for the new spray or flash.
        mEffects->removeAllChildren();
        AnimManager::showComboAnimation(c.combo, plat::Point(240, 400));
        HitBurst* spray = nullptr;
        plat::Node* flash = nullptr;
        for (plat::Node* child : mEffects->getChildren()) {
            if (auto* s = dynamic_cast<HitBurst*>(child)) {
                spray = s;
            } else if (child->getZOrder() == AnimManager::kFlashZ) {
                flash = child;
            }
        }
        ASSERT_NE(spray, nullptr) << c.combo;
        EXPECT_GT(spray->sparkCount(), lastSparks) << "combo " << c.combo << " sprays more";
        lastSparks = spray->sparkCount();
        EXPECT_EQ(flash != nullptr, c.flash) << c.combo;
        runFrames(4); // the flash has come up; the shake is at its widest
        if (flash) {
            // Each flash is read at the same frame after its start, which makes the brightness of
            // different combos comparable.
            EXPECT_GT(flash->getOpacity(), lastFlash) << "combo " << c.combo << " flashes brighter";
            lastFlash = flash->getOpacity();
        }
        EXPECT_EQ(mPlayfield->getPosition() != plat::PointZero, c.shake) << c.combo;
        runFrames(20);
        EXPECT_EQ(mPlayfield->getPosition(), plat::PointZero) << "the shake is short and ends at rest";
    }
}

TEST_F(EffectsTest, TrailCopiesFadeAndFollowOneFrameBehind)
{
    struct Case {
        int count;
        unsigned char second;
        std::vector<int> opacities;
    };
    // The head is opaque. Copy i gets second - i * second / count: with 200 and 8 the step is 25,
    // giving 175 down to 25; with 60 and 20 it is 3, giving 57 down to 3. The value of second
    // itself does not appear.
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
        // The head has the highest count as its z-order, so it is drawn over its own trail.
        EXPECT_EQ(trail->getSprites().front()->getZOrder(), c.count);
    }

    ShadowSprite* trail = ShadowSprite::createShadowSprite(getBallTexture(0), 4, plat::Point(0, 0), 60);
    mEffects->addChild(trail);
    runFrames(3);
    // An unmoved head hides its copies under it.
    for (plat::Sprite* copy : trail->getSprites()) {
        EXPECT_EQ(copy->getPosition(), plat::Point(0, 0));
    }
    // The head is moved before each frame, so the first copy catches up with it within that frame.
    // After the third step the head is at 30, the first copy takes 30, the second takes the 20 the
    // first had, and the third takes 10.
    for (int step = 1; step <= 3; ++step) {
        trail->getHead()->setPosition(static_cast<float>(10 * step), 0);
        runFrames(1);
    }
    std::vector<float> xs;
    for (plat::Sprite* copy : trail->getSprites()) {
        xs.push_back(copy->getPositionX());
    }
    // Each copy takes the place the one ahead of it had before the frame.
    EXPECT_EQ(xs, (std::vector<float> { 30, 30, 20, 10 }));
    // This action takes the whole trail out of its parent within one frame. The trail was the
    // layer's single child, so the layer ends up empty.
    trail->runAction(trail->getShadowDefaultCallback());
    runFrames(1);
    EXPECT_EQ(mEffects->getChildrenCount(), 0u);

    mHarness->clearLog();
    // A count of 1 would be a head without a copy. The call refuses it with null and a log line,
    // so callers have to check the result.
    EXPECT_EQ(ShadowSprite::createShadowSprite(getBallTexture(0), 1, plat::Point(0, 0), 60), nullptr);
    EXPECT_TRUE(mHarness->logged("Classes/ShadowSprite function:createShadowSprite"));
}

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
    // The trail leaves the layer on arrival and could be freed with it. This reference keeps it
    // alive for the last check of where the head ended.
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
    // The flight starts at about frame 36 and takes 90 frames, so it ends near 126. This stops at
    // 123, just before, and the next step ends at 126.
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
    symbol->runAction(AnimManager::propBall2BatteryAnimation(
        plat::Point(100, 100), plat::Point(240, 60), plat::CallFunc::create([&] { arrived = true; })));
    // Building the action has already put a second node beside the symbol, before any frame ran.
    // It must be gone when the rise ends.
    EXPECT_EQ(mEffects->getChildrenCount(), 2u);
    // The rise takes 0.3 s: 30 points up and half as large again. The next 36 frames fly the
    // symbol to the shooter, shrink it back to 1 and then run the callback.
    runFrames(18);
    EXPECT_EQ(mEffects->getChildrenCount(), 1u);
    EXPECT_EQ(symbol->getPosition(), plat::Point(100, 130));
    EXPECT_FLOAT_EQ(symbol->getScale(), 1.5f);
    runFrames(36);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(symbol->getPosition(), plat::Point(240, 60));
    EXPECT_FLOAT_EQ(symbol->getScale(), 1.0f);
}

TEST_F(EffectsTest, EddySpinsAtThePathsEnd)
{
    Chain* chain = makeChain(500);
    chain->initEddy();
    EddySprite* eddy = chain->getEddy();
    ASSERT_NE(eddy, nullptr);
    // Removing the chain also drops the eddy, so a reference is held to ask for its parent
    // afterwards.
    plat::RefPtr<EddySprite> keep(eddy);
    // The eddy hangs on the playfield and not on the chain, so it does not go away with the
    // chain's children. The end of this test checks that the chain takes it along.
    EXPECT_EQ(eddy->getParent(), mPlayfield);
    EXPECT_EQ(eddy->getZOrder(), 0);
    EXPECT_EQ(eddy->getPosition(), plat::Point(499, 400));
    runFrames(90);
    // Half a turn in 90 frames is 2 degrees a frame. The tolerance is smaller than that, so a
    // single frame too many or too few shows.
    EXPECT_NEAR(eddy->getRotation(), 180.0f, 0.5f);
    chain->removeFromParent();
    mListener.chains.clear();
    EXPECT_EQ(eddy->getParent(), nullptr);
}

TEST_F(EffectsTest, WonLevelAwardsACoinPerSixtyPointsLeft)
{
    struct Case {
        int left;
        int coins;
    };
    // Whole sixties only: 130 / 60 gives 2, 59 gives none, and 250 gives 4.
    for (const Case& c : std::vector<Case> { { 130, 2 }, { 59, 0 }, { 60, 1 }, { 250, 4 } }) {
        mListener.awardCoins = 0;
        mListener.awardEnds = 0;
        mHarness->audio().clear();
        Chain* chain = makeChain(1000);
        // The path's indices run from 0 to 999. With 130 left the last index reached is 869, which
        // leaves 130 steps to the end.
        chain->setSuccessLastPointIndex(1000 - 1 - c.left);
        chain->playSuccessAwardAnimation();
        EXPECT_EQ(mListener.awardCoins, c.coins) << c.left;
        EXPECT_EQ(static_cast<int>(chain->getChildrenCount()), c.coins) << c.left;
        // Without a coin there is no animation whose end could report, so the award must be over,
        // and reported once, within the call itself.
        if (c.coins == 0) {
            EXPECT_TRUE(chain->getSucAwardAnimOvered());
            EXPECT_EQ(mListener.awardEnds, 1);
            continue;
        }
        EXPECT_FALSE(chain->getChildren().front()->isVisible());
        // The coins stand 60 points apart from the last index on: with 130 left they are at 869
        // and 929.
        EXPECT_EQ(chain->getChildren().back()->getPositionX(),
            static_cast<float>(1000 - 1 - c.left + 60 * (c.coins - 1)));
        runFrames(1);
        EXPECT_TRUE(chain->getChildren().front()->isVisible());
        // The later coins start 3 frames apart, so after one frame just the first has sounded,
        // however many there are.
        EXPECT_EQ(soundsPlayed("sounds/suc_boom.mp3"), 1);
        // The last coin starts 0.05 s after the one before and rises for a second.
        runFrames(57 + 3 * (c.coins - 1));
        EXPECT_FALSE(chain->getSucAwardAnimOvered()) << c.left;
        runFrames(4);
        EXPECT_TRUE(chain->getSucAwardAnimOvered()) << c.left;
        EXPECT_EQ(mListener.awardEnds, 1) << c.left;
        runFrames(30);
        EXPECT_EQ(chain->getChildrenCount(), 0u) << c.left;
    }
}

} // namespace
