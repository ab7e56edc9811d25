#pragma once

#include "platform/core/Color.h"
#include "platform/core/Node.h"

#include <random>
#include <vector>

namespace plat {
class Sprite;
}

// A spray of sparks in one colour flying out from a point, slowing and fading, then
// gone: what a removed ball scatters. It moves its sparks itself, one update a frame,
// rather than an action each.
class HitBurst : public plat::Node {
public:
    struct Look {
        plat::Color3B colour;
        int count = 8;
        float speed = 160; // points per second at the start
        float life = 0.45f; // seconds
        float size = 1; // scale of a spark
    };

    // Draws its scatter from `random`, which is the effects' own and never the game's.
    static HitBurst* create(const plat::Point& at, const Look& look, std::minstd_rand& random);
    void update(float dt) override;
    int sparkCount() const { return static_cast<int>(mSparks.size()); }

protected:
    HitBurst() = default;
    bool initWithLook(const plat::Point& at, const Look& look, std::minstd_rand& random);

private:
    struct Spark {
        plat::Sprite* sprite; // a child
        plat::Point velocity;
        float scale;
    };
    std::vector<Spark> mSparks;
    float mAge = 0;
    float mLife = 0;
};
