#pragma once

#include "platform/core/Sprite.h"

// One falling meteor of the fire prop. A meteor whose target slipped under a bridge
// before it set off falls on hidden and harmless.
class MeteorSprite : public plat::Sprite {
public:
    // Shows the whole texture; nullptr without one.
    static MeteorSprite* createMeteorSprite(plat::Texture2D* texture);

    virtual bool getIgnore() const { return mIgnore; }
    virtual void setIgnore(bool ignore) { mIgnore = ignore; }

protected:
    MeteorSprite() = default;

private:
    bool mIgnore = false;
};
