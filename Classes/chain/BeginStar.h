#pragma once

#include "platform/core/Sprite.h"

// A star that runs along a chain's path: the start run before the roll-in, and the
// back run while the back prop pushes the chain.
class BeginStar : public plat::Sprite {
public:
    static BeginStar* createBeginStar(plat::Texture2D* texture);

    int getPathIndex() const { return mPathIndex; }
    void setPathIndex(int index) { mPathIndex = index; }

protected:
    BeginStar() = default;

private:
    int mPathIndex = 0;
};
