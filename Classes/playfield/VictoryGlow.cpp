/*
 * Plays a timed glow over a won level: lights run along the chains' tracks while sparks glimmer
 * across the canvas. show puts at most one glow on a layer, and initWithMap copies the track
 * points it needs, so later frames do not read the map. From then on update does all the work: it
 * ages the glow, starts lights and sparks, moves the lights, fades them near the end and finally
 * removes the node. Each runner refers to its track by index, so mTracks must not change while
 * lights are running.
 */
#include "playfield/VictoryGlow.h"

#include "chain/AnimManager.h"
#include "chain/Chain.h"
#include "chain/HitBurst.h"
#include "common/DesignCanvas.h"
#include "common/NodeCreation.h"
#include "playfield/Map.h"

#include "platform/core/Actions.h"
#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kLightImage = "hit_light.png";
constexpr const char* kSparkImage = "hit_spark.png";
constexpr plat::Color3B kGold { 255, 214, 110 };
constexpr plat::Color3B kPale { 255, 244, 210 };
// One sample of a track every so many path points (about as many design points).
constexpr int kTrackStep = 6;
constexpr float kRunnerEvery = 0.45f; // seconds between lights on a track
constexpr float kGlimmerPerSecond = 28;
constexpr float kFadeOut = 0.6f;
} // namespace

VictoryGlow* VictoryGlow::show(plat::Node* layer, const Map* map)
{
    // The tag doubles as the guard against a second glow; once update has removed the first, show
    // can add another.
    if (!layer || !map || layer->getChildByTag(kTag)) {
        return nullptr;
    }
    VictoryGlow* glow = initAndAutorelease(new VictoryGlow(), &VictoryGlow::initWithMap, map);
    if (glow) {
        // Over the playfield and its coins, under the banners, the tips and the result.
        layer->addChild(glow, AnimManager::kBurstZ, kTag);
    }
    return glow;
}

bool VictoryGlow::initWithMap(const Map* map)
{
    if (!Node::init()) {
        return false;
    }
    for (const Chain* chain : map->getChains()) {
        Track track;
        for (std::size_t i = 0; i < chain->mNodePoints.size(); i += kTrackStep) {
            const NodePoint& point = *chain->mNodePoints[i];
            // Only where the track is seen: not under a bridge, and on the canvas.
            if (point.mZOrder == 4 && point.mX >= 0 && point.mX <= kDesignSize.width && point.mY >= 0
                && point.mY <= kDesignSize.height) {
                track.points.emplace_back(point.mX, point.mY);
            } else if (!track.points.empty()) {
                // Only the unseen lead-in is trimmed. After the first seen point hidden ones are
                // kept too, because update turns distance into an index by assuming evenly spaced
                // samples; leaving them out would make a light leap across the gap.
                track.points.emplace_back(point.mX, point.mY);
            }
        }
        // A runner moves between two neighbouring samples, so a track with a single point has
        // nowhere to run.
        if (track.points.size() > 1) {
            mTracks.push_back(std::move(track));
        }
    }
    scheduleUpdate();
    return true;
}

// No position is set here: update starts its runners before the loop that moves them, so a new
// light is placed within the same frame.
void VictoryGlow::startRunner(std::size_t track, float along)
{
    plat::Sprite* light = plat::Sprite::create(kLightImage);
    if (!light) {
        return;
    }
    light->setColor(kGold);
    light->setBlendAdditive(true);
    light->setScale(0.55f);
    addChild(light);
    mRunners.push_back({ light, track, along });
}

void VictoryGlow::glimmer()
{
    plat::Sprite* spark = plat::Sprite::create(kSparkImage);
    if (!spark) {
        return;
    }
    std::uniform_real_distribution<float> x(10, kDesignSize.width - 10);
    std::uniform_real_distribution<float> y(90, kDesignSize.height - 120);
    std::uniform_real_distribution<float> unit(0, 1);
    spark->setPosition(x(mRandom), y(mRandom));
    spark->setColor(unit(mRandom) < 0.5f ? kGold : kPale);
    spark->setBlendAdditive(true);
    // Sizes run from 0.8 to 2 and lives from 0.8 to 1.6 seconds. The spark begins invisible at 0.3
    // of its size.
    const float size = 0.8f + 1.2f * unit(mRandom);
    spark->setScale(size * 0.3f);
    spark->setOpacity(0);
    addChild(spark);
    const float life = 0.8f + 0.8f * unit(mRandom);
    // Drift and twinkle run side by side for the same time. A life of 1 second means 0.3 seconds
    // of growing and brightening, then 0.7 of shrinking and fading, during a rise of 40 to 90
    // points; after that the spark removes itself.
    spark->runAction(plat::Sequence::create({
        plat::Spawn::create({ plat::MoveBy::create(life, plat::Point(0, 40 + 50 * unit(mRandom))),
            plat::Sequence::create({ plat::Spawn::create({ plat::FadeTo::create(life * 0.3f, 255),
                                         plat::ScaleTo::create(life * 0.3f, size) }),
                plat::Spawn::create({ plat::FadeOut::create(life * 0.7f), plat::ScaleTo::create(life * 0.7f, size * 0.3f) }) }) }),
        plat::RemoveSelf::create(),
    }));
}

void VictoryGlow::update(float dt)
{
    mAge += dt;
    if (mAge >= kLife) {
        unscheduleUpdate();
        // Leaving the parent may release the last reference to this node, so no member is touched
        // afterwards.
        removeFromParentAndCleanup(true);
        return;
    }
    const bool fading = mAge > kLife - kFadeOut;
    if (fading) {
        // Stays within 0 to 255, as the time left here is above 0 and below kFadeOut. With 0.3
        // seconds left it is 255 * 0.3 / 0.6, about 127.
        setOpacity(static_cast<uint8_t>(255 * (kLife - mAge) / kFadeOut));
    } else {
        // Fractions carry over between frames. At 60 frames a second each adds about 0.47, giving
        // a spark roughly every second frame; a slow frame can owe several at once.
        for (mGlimmerDue += kGlimmerPerSecond * dt; mGlimmerDue >= 1; mGlimmerDue -= 1) {
            glimmer();
        }
        // The interval is added rather than assigned, so a late frame does not shift the rhythm of
        // the lights that follow.
        for (mRunnerDue -= dt; mRunnerDue <= 0; mRunnerDue += kRunnerEvery) {
            for (std::size_t t = 0; t < mTracks.size(); ++t) {
                startRunner(t, 0);
            }
        }
    }
    std::uniform_real_distribution<float> unit(0, 1);
    for (auto it = mRunners.begin(); it != mRunners.end();) {
        const Track& track = mTracks[it->track];
        it->along += kRunSpeed * dt;
        // With `along` at 15, `at` is 2.5: the light sits halfway between samples 2 and 3.
        const float at = it->along / static_cast<float>(kTrackStep);
        const std::size_t i = static_cast<std::size_t>(at);
        // Sample i + 1 is read below, so a light that reaches the last sample is finished. Its
        // sprite is removed before the entry that points to it, and erase already yields the next
        // runner, hence no increment.
        if (i + 1 >= track.points.size()) {
            it->light->removeFromParentAndCleanup(true);
            it = mRunners.erase(it);
            continue;
        }
        const float f = at - static_cast<float>(i);
        const plat::Point place = track.points[i] + (track.points[i + 1] - track.points[i]) * f;
        it->light->setPosition(place);
        it->light->setOpacity(fading ? getOpacity() : 255);
        // Now and then a spark falls off behind it.
        if (!fading && unit(mRandom) < 0.25f) {
            // The chance is drawn once a frame for each light, about 15 bursts a second at 60
            // frames. A burst that came out without sparks is not added.
            if (HitBurst* trail = HitBurst::create(place, { kPale, 2, 60, 0.35f, 0.8f }, mRandom);
                trail && trail->sparkCount() > 0) {
                addChild(trail);
            }
        }
        ++it;
    }
}
