#pragma once

#include "autoplay/ChainModel.h"

#include "platform/core/Geometry.h"

#include <vector>

class Chain;

// Where each ball of one chain will stand in the coming frames, as a player who knows
// the chain's habits expects it: the tail segment rolls on, a segment ahead of a gap
// whose edges share a colour is pulled back, a frozen chain stands, a pushed-back chain
// rolls backwards. It does not foresee the balls still to be fed or the effects of the
// shot itself.
class ChainForecast {
public:
    enum class Motion { Still, Rolling, RollingIn, Frozen, Backwards };

    struct Place {
        plat::Point at;
        int index = 0;
        bool hittable = false; // on the upper drawing level
    };

    // A snapshot of `chain` with `frames` frames of forecast (0 = only now).
    ChainForecast(const Chain& chain, int frames, bool predicts);

    int ballCount() const { return static_cast<int>(mSlots.size()); }
    int frames() const { return mFrames; }
    // Ball `ball` in `frame` frames (clamped to the forecast).
    const Place& at(int ball, int frame) const;
    const ChainModel::Slot& slot(int ball) const { return mSlots[static_cast<std::size_t>(ball)]; }
    // The chain as it will stand in `frame` frames.
    ChainModel modelAt(int frame) const;
    // Direction of travel at path point `index`.
    plat::Point directionAt(int index) const;
    plat::Point pointAt(int index) const;

    int endPoint() const { return mEndPoint; }
    int lastPoint() const { return mLastPoint; }
    // Path points left between the front ball and the end now; the whole path when empty.
    int headroom() const;
    Motion motion() const { return mMotion; }

private:
    // A gap whose edges share a colour: the edge ball behind it and the segment ahead.
    struct Pull {
        int edge = 0;
        int first = 0;
        int last = 0;
        bool closed = false;
    };
    void step(std::vector<int>& index);

    const Chain* mChain = nullptr;
    std::vector<ChainModel::Slot> mSlots;
    // mPlaces[frame * balls + ball]
    std::vector<Place> mPlaces;
    int mFrames = 0;
    int mEndPoint = 0;
    int mLastPoint = 0;
    int mSpeed = 1;
    Motion mMotion = Motion::Still;
    std::vector<Pull> mPulls;
    // After a gap has closed the joined segment recoils 10 points a frame.
    int mRecoilFrames = 0;
    int mRecoilFirst = 0;
    int mRecoilLast = -1;
};
