#pragma once

#include "platform/core/Sprite.h"

// The vortex at the end of a chain's path.
class EddySprite : public plat::Sprite {
public:
    static constexpr int kSpinActionTag = 1;

    static EddySprite* createEddySprite(plat::Texture2D* texture);
    // One turn every three seconds, for ever.
    void startAnimation();

protected:
    EddySprite() = default;
};
