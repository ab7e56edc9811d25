// What the props look like on the chains: the fog's sweep reaching the balls it changed,
// the lightning's one strike however many chains it works on, the fire's targets, the
// ice shed when a pause ends, and what moves on a won field. None of it changes a rule.
#include "PlayfieldFixture.h"

#include "chain/HitBurst.h"
#include "chain/PropMarks.h"
#include "playfield/FogSweep.h"
#include "playfield/LightningStrike.h"
#include "playfield/VictoryGlow.h"
#include "progress/DDConfig.h"

#include <algorithm>

namespace {
template <class Effect> std::vector<Effect*> effectsOf(const plat::Node* layer)
{
    std::vector<Effect*> out;
    for (plat::Node* child : layer->getChildren()) {
        if (auto* effect = dynamic_cast<Effect*>(child)) {
            out.push_back(effect);
        }
    }
    return out;
}
} // namespace

TEST_F(PlayfieldTest, TheFogSweepsOutAndEachBallShowsItsNewColourWhenTheMistReachesIt)
{
    ASSERT_TRUE(startLevel());
    // Straight up from (240, 155): a near ball and a far one in the cone, both red.
    Chain* near = addChain(300);
    Chain* far = addChain(800);
    Ball* nearBall = placeBalls(near, { 240 }, { 0 })[0];
    Ball* farBall = placeBalls(far, { 240 }, { 0 })[0];
    mFire->changeCurBallType(2);
    mFire->changeCurBallFog();
    mHarness->tap(plat::Point(240, 700));
    mHarness->runFrames(1);
    EXPECT_EQ(nearBall->getType(), 2) << "the rule: the colour changes at the shot";
    ASSERT_EQ(effectsOf<FogSweep>(mScene).size(), 1u) << "one sweep for the shot, whatever the chains";
    EXPECT_NE(nearBall->getChildByTag(FogSweep::kVeilTag), nullptr) << "the old colour shows until the mist comes";
    EXPECT_NE(farBall->getChildByTag(FogSweep::kVeilTag), nullptr);
    // 145 points away the near ball is reached after about 8 frames, the far one 645
    // points away after about 36.
    mHarness->runFrames(14);
    EXPECT_EQ(nearBall->getChildByTag(FogSweep::kVeilTag), nullptr);
    EXPECT_NE(farBall->getChildByTag(FogSweep::kVeilTag), nullptr);
    mHarness->runFrames(30);
    EXPECT_EQ(farBall->getChildByTag(FogSweep::kVeilTag), nullptr);
    mHarness->runFrames(60);
    EXPECT_TRUE(effectsOf<FogSweep>(mScene).empty()) << "gone once it has crossed the canvas";
}

TEST_F(PlayfieldTest, LightningStrikesOnceDownItsStripAndFades)
{
    ASSERT_TRUE(startLevel());
    // Two chains: the lightning works once for each, the strike shows once.
    placeBalls(addChain(400), { 240 });
    placeBalls(addChain(600), { 100 });
    mFire->changeCurBallLighting();
    mHarness->tap(plat::Point(240, 700));
    mHarness->runFrames(1);
    const auto strikes = effectsOf<LightningStrike>(mScene);
    ASSERT_EQ(strikes.size(), 1u);
    // Its up runs along the barrel, from the strip's near edge.
    EXPECT_NEAR(strikes[0]->getRotation(), 0, 1e-3f);
    EXPECT_NEAR(strikes[0]->getPositionX(), 240, 1e-3f);
    mHarness->runFrames(30);
    EXPECT_TRUE(effectsOf<LightningStrike>(mScene).empty());
}

TEST_F(PlayfieldTest, FireMarksItsTargetsUntilTheirMeteorsLandAndThePauseSheddsItsIce)
{
    ASSERT_TRUE(startLevel());
    Chain* chain = addChain(500);
    // Kept: the meteors take them off the chain.
    std::vector<plat::RefPtr<Ball>> balls;
    for (Ball* ball : placeBalls(chain, { 100, 136, 172 })) {
        balls.emplace_back(ball);
    }
    mMap->useProp(kPropFire);
    int marked = 0;
    for (const auto& ball : balls) {
        marked += ball->getChildByTag(PropMarks::kTargetTag) ? 1 : 0;
    }
    EXPECT_EQ(marked, 3) << "every target glows";
    mHarness->runFrames(120);
    for (const auto& ball : balls) {
        EXPECT_EQ(ball->getChildByTag(PropMarks::kTargetTag), nullptr) << "the glow goes as its meteor lands";
    }
    balls.clear(); // before the stage they were drawn on goes

    restart();
    ASSERT_TRUE(startLevel());
    Chain* held = addChain(500);
    placeBalls(held, { 100, 136, 172 });
    mMap->scheduleUpdate();
    mMap->useProp(kPropPause);
    mHarness->runFrames(10); // the ice has spread over the three
    EXPECT_TRUE(effectsOf<HitBurst>(mScene).empty());
    const float pause = DDConfig::shareConfig()->getPropValue(kPropPause);
    mHarness->runFrames(static_cast<int>(pause * 60.0f));
    EXPECT_FALSE(held->getNeedPause());
    EXPECT_EQ(effectsOf<HitBurst>(mScene).size(), 3u) << "each iced ball sheds its ice as the pause ends";
}

TEST_F(PlayfieldTest, OnAWonFieldLightsRunAlongTheTracksUntilTheResultScreen)
{
    ASSERT_TRUE(startLevel());
    addChain(500);
    VictoryGlow* glow = VictoryGlow::show(mScene, mMap);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(VictoryGlow::show(mScene, mMap), nullptr) << "one for the win";
    mHarness->runFrames(30);
    EXPECT_GT(glow->runners(), 0);
    EXPECT_GT(glow->getChildrenCount(), static_cast<std::size_t>(glow->runners())) << "and a glimmer round them";
    mHarness->runFrames(static_cast<int>(VictoryGlow::kLife * 60.0f));
    EXPECT_TRUE(effectsOf<VictoryGlow>(mScene).empty());
}
