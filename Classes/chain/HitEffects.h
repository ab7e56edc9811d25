#pragma once

#include "chain/AnimManager.h"
#include "chain/HitBurst.h"

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

#include <random>

class Ball;

namespace plat {
class Node;
}

// What makes a removal feel like a hit, on top of its burst and score number: sparks in
// the ball's colour and a short light where it was; a combo adds a spray that grows
// with its count, a flash that brightens with it and, from three on, a short shake of
// the playfield. Only looks: no rule reads any of it, and its random numbers are its own.
class HitEffects {
public:
    static constexpr int kSparksPerBall = 10;
    static constexpr int kShakeFromCombo = 3;
    // The combo's flash, from three on, brightening with every further count.
    static constexpr int kFlashFromCombo = AnimManager::kBigCombo;
    static uint8_t comboFlashOpacity(int combo);
    // Sparks of a combo's spray at its count.
    static int comboSparks(int combo);
    // How far the playfield swings in a shake at a combo's count, in points.
    static float shakeAmplitude(int combo);
    // The light's and the sparks' tint for a ball colour: the tint lifted towards white.
    static plat::Color3B glowTint(int colour);
    // The sparks keep more of the colour: they are small, and light adds up where they cross.
    static plat::Color3B sparkTint(int colour);

    static void ballRemoved(const Ball* ball);
    static void comboReached(int combo, const plat::Point& at);
    // A short swing left and right and back to rest; a new shake replaces one running.
    static void shake(plat::Node* playfield, float amplitude);

private:
    static std::minstd_rand& random();
    static void addBurst(plat::Node* layer, const plat::Point& at, const HitBurst::Look& look);
};
