/*
 * Scatters a ring of additive sparks from a point and moves them by hand until their time is up.
 * Creation draws each spark's angle, speed and size from the caller's generator; after that update
 * slows, fades and shrinks them each frame. The burst then removes itself from its parent.
 */
#include "chain/HitBurst.h"

#include "common/NodeCreation.h"

#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kSparkImage = "hit_spark.png";
// The share of its speed a spark keeps after one second.
constexpr float kDrag = 0.04f;
} // namespace

HitBurst* HitBurst::create(const plat::Point& at, const Look& look, std::minstd_rand& random)
{
    return initAndAutorelease(new HitBurst(), &HitBurst::initWithLook, at, look, random);
}

bool HitBurst::initWithLook(const plat::Point& at, const Look& look, std::minstd_rand& random)
{
    if (!Node::init()) {
        return false;
    }
    setPosition(at);
    // The floor keeps the division by mLife in update away from zero.
    mLife = std::max(look.life, 0.05f);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < look.count; ++i) {
        plat::Sprite* spark = plat::Sprite::create(kSparkImage);
        // A missing image still leaves a valid burst, with a sparkCount of 0.
        if (!spark) {
            break;
        }
        // Evenly round the circle, each a little off its place and speed.
        const float angle = (static_cast<float>(i) + unit(random) * 0.8f) * 6.2831853f / static_cast<float>(look.count);
        // Between 55 and 100 percent of the look's speed.
        const float speed = look.speed * (0.55f + 0.45f * unit(random));
        const float scale = look.size * (0.6f + 0.6f * unit(random));
        spark->setColor(look.colour);
        spark->setScale(scale);
        // Light adds up where sparks cross: they glow on any ground.
        spark->setBlendAdditive(true);
        addChild(spark);
        mSparks.push_back({ spark, plat::Point(std::cos(angle) * speed, std::sin(angle) * speed), scale });
    }
    scheduleUpdate();
    return true;
}

void HitBurst::update(float dt)
{
    mAge += dt;
    if (mAge >= mLife) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
        // The removal may have freed this burst, so nothing may touch it afterwards.
        return;
    }
    const float t = mAge / mLife;
    // Raising the drag to dt makes the slowing independent of the frame rate: two steps of half a
    // second keep 0.2 each, together 0.04.
    const float keep = std::pow(kDrag, dt);
    for (Spark& spark : mSparks) {
        spark.velocity = spark.velocity * keep;
        spark.sprite->setPosition(spark.sprite->getPosition() + spark.velocity * dt);
        spark.sprite->setOpacity(static_cast<uint8_t>(255 * (1 - t * t)));
        spark.sprite->setScale(spark.scale * (1 - 0.5f * t));
    }
}
