#pragma once

#include "chain/AnimationSprite.h"

// The shooter sprite: a sheet whose first frame is the battery at rest and whose four
// frames play once on every shot. Its barrel is its local −y.
class Battery : public AnimationSprite {
public:
    static Battery* createBattery(plat::Texture2D* texture, int columns, int rows, int count);

protected:
    Battery() = default;
};
