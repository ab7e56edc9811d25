#pragma once

#include "platform/core/Geometry.h"

class Chain;
class Map;

// Where a ball fired now would go: its flight stepped frame by frame as the shot's own
// motion steps it, asking the playfield's hit test after every step as the flying ball
// does, against the chains as they stand now.
class ShotForecast {
public:
    // The flight from `from` at `velocity` (points per second) in steps of `frameTime`
    // seconds; `touchesChains` false for balls that act at the shooter and never land.
    static ShotForecast predict(const Map& map, const plat::Point& from, const plat::Point& velocity,
        const plat::Size& ballSize, float frameTime, bool touchesChains = true);

    const plat::Point& from() const { return mFrom; }
    // Where the flight ends: the ball's centre where it touches a chain, or where its
    // line leaves the canvas.
    const plat::Point& end() const { return mEnd; }
    // The chain the ball would be handed to and the ball it touches; none when it
    // leaves the canvas.
    Chain* chain() const { return mChain; }
    int index() const { return mIndex; }
    // Where it would go in, halfway between the ball it touches and that ball's
    // neighbour on its side; false when it touches nothing.
    bool seam(plat::Point* at) const;
    // Whether it would go in on the tail's side of the ball it touches.
    bool tailSide() const { return mTailSide; }

private:
    plat::Point mFrom;
    plat::Point mEnd;
    Chain* mChain = nullptr;
    int mIndex = -1;
    bool mHasSeam = false;
    bool mTailSide = false;
    plat::Point mSeam;
};
