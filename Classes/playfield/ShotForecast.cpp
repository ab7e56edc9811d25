#include "playfield/ShotForecast.h"

#include "chain/Chain.h"
#include "common/DesignCanvas.h"
#include "playfield/Map.h"

#include <algorithm>
#include <cmath>

namespace {

// No shot flies longer: the canvas's diagonal at 1000 points a second is under 60 frames.
constexpr int kMaxSteps = 600;

// The part of the line from `from` towards `to` that lies on the canvas ends here.
plat::Point clipToCanvas(const plat::Point& from, const plat::Point& to)
{
    float t = 1;
    const plat::Point d = to - from;
    auto limit = [&t](float start, float delta, float low, float high) {
        if (delta > 0 && start + delta * t > high) {
            t = std::max(0.0f, (high - start) / delta);
        } else if (delta < 0 && start + delta * t < low) {
            t = std::max(0.0f, (low - start) / delta);
        }
    };
    limit(from.x, d.x, 0, kDesignSize.width);
    limit(from.y, d.y, 0, kDesignSize.height);
    return from + d * t;
}

} // namespace

ShotForecast ShotForecast::predict(const Map& map, const plat::Point& from, const plat::Point& velocity,
    const plat::Size& ballSize, float frameTime, bool touchesChains)
{
    ShotForecast out;
    out.mFrom = from;
    out.mEnd = from;
    if (velocity == plat::PointZero) {
        return out;
    }
    // The same sums, in the same order, as the motion node's.
    const plat::Point step = velocity * frameTime;
    plat::Point at = from;
    for (int i = 1; i <= kMaxSteps; ++i) {
        at = at + step;
        if (touchesChains) {
            // The chains move before the ball in every frame of the flight.
            if (const Map::ChainHit hit = map.chainHitAt(at, i); hit.chain) {
                out.mEnd = at;
                out.mChain = hit.chain;
                out.mIndex = hit.index;
                out.mHasSeam = hit.chain->insertSeam(at, hit.index, i, &out.mSeam, &out.mTailSide);
                return out;
            }
        }
        if (Map::offCanvas(at, ballSize)) {
            break;
        }
    }
    out.mEnd = clipToCanvas(from, at);
    return out;
}

bool ShotForecast::seam(plat::Point* at) const
{
    if (mHasSeam) {
        *at = mSeam;
    }
    return mHasSeam;
}
