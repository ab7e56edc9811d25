#pragma once

#include "platform/core/Geometry.h"

#include <functional>

namespace plat {
class Node;
}

// Where a combo or continuous-removal banner lands: where it was asked for, unless a
// banner still on show holds that place; then the nearest place up or down the canvas
// that is clear of every banner on show and, where there is one, of the chain's balls,
// so neither the banners nor the balls and their score numbers hide one another.
class BannerPlacer {
public:
    // Whether any ball of the level stands in a rectangle; the chains are the level's.
    using BallsIn = std::function<bool(const plat::Rect&)>;

    // The centre for a banner of `size` (at its full scale) whose bonus stands
    // `bonusHeight` above its top edge, asked for at `wanted` on `layer`, whose banners on
    // show are its children at `bannerZ`.
    static plat::Point place(const plat::Node* layer, int bannerZ, const plat::Point& wanted, const plat::Size& size,
        float bonusHeight, const BallsIn& ballsIn);
};
