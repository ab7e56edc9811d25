/*
 * Finds a banner position clear of the other banners on the layer and, if possible, of balls. It
 * tries the wanted spot, then steps up and down from it, keeping x unchanged.
 */
#include "chain/BannerPlacer.h"

#include "common/DesignCanvas.h"

#include "platform/core/Node.h"

#include <algorithm>
#include <cmath>

namespace {
// Banners stay between the HUD's top bar and its prop bar.
constexpr float kLowest = 80;
constexpr float kHighest = 780;
constexpr float kGap = 6;
constexpr int kTries = 8;

// A banner at `centre` with its bonus on top.
plat::Rect around(const plat::Point& centre, const plat::Size& size, float bonusHeight)
{
    return plat::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height + bonusHeight);
}
} // namespace

plat::Point BannerPlacer::place(const plat::Node* layer, int bannerZ, const plat::Point& wanted,
    const plat::Size& size, float bonusHeight, const BallsIn& ballsIn)
{
    auto takenByBanner = [&](const plat::Point& centre) {
        // Growing the size by kGap around the same centre leaves 3 points free on each side.
        const plat::Rect rect = around(centre, plat::Size(size.width + kGap, size.height + kGap), bonusHeight);
        const auto& children = layer->getChildren();
        return std::any_of(children.begin(), children.end(), [&](const plat::Node* b) {
            return b->getZOrder() == bannerZ
                && rect.intersects(around(b->getPosition(), b->getContentSize(), bonusHeight));
        });
    };
    // The wanted spot is tested against banners alone; balls and the height limits matter just for
    // the alternatives.
    if (!takenByBanner(wanted)) {
        return wanted;
    }
    // Up first, then down, a banner's height at a time.
    const float step = size.height + bonusHeight + kGap;
    // With a height of 40 and a bonus of 26, centres may lie from 100 to 734 and the step is 72.
    const float low = kLowest + size.height / 2;
    const float high = kHighest - size.height / 2 - bonusHeight;
    plat::Point clearOfBanners = wanted;
    bool found = false;
    for (int k = 1; k <= kTries; ++k) {
        for (const float sign : { 1.0f, -1.0f }) {
            const plat::Point candidate(wanted.x, wanted.y + sign * step * static_cast<float>(k));
            if (candidate.y < low || candidate.y > high || takenByBanner(candidate)) {
                continue;
            }
            if (!ballsIn || !ballsIn(around(candidate, size, bonusHeight))) {
                return candidate;
            }
            // Remembers the first candidate that only balls spoil, which is the nearest one, as a
            // fallback.
            if (!found) {
                clearOfBanners = candidate;
                found = true;
            }
        }
    }
    // Falls back to the wanted spot, overlap included, when no candidate was clear of banners.
    return clearOfBanners;
}
