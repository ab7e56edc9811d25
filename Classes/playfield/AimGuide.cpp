/*
 * Draws a predicted shot as a row of dots with a ghost ball at its landing place. init() makes a
 * fixed pool of dots, and each showForecast() call moves, tints or hides them instead of creating
 * new ones. Ghosts are made on demand by showGhost() and kept for reuse. The queries for shown
 * parts check the guide's own visibility first, because hide() leaves the children's flags as they
 * were.
 */
#include "playfield/AimGuide.h"

#include "chain/AnimationSprite.h"
#include "chain/Ball.h"
#include "common/NodeCreation.h"
#include "common/Util.h"
#include "playfield/ShotForecast.h"

#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDotImage = "aim_dot.png";
constexpr uint8_t kNearOpacity = 235;
constexpr uint8_t kFarOpacity = 150;
// A dot never sits on the ball it leads to.
constexpr float kStopShort = 14;

} // namespace

bool AimGuide::sEnabled = false;

AimGuide* AimGuide::create()
{
    return initAndAutorelease(new AimGuide(), &AimGuide::init);
}

bool AimGuide::init()
{
    if (!Node::init()) {
        return false;
    }
    setVisible(false);
    // A missing image ends the loop with fewer dots or none, and init() still succeeds.
    for (int i = 0; i < kMaxDots; ++i) {
        plat::Sprite* dot = plat::Sprite::create(kDotImage);
        if (!dot) {
            break;
        }
        dot->setVisible(false);
        addChild(dot, 1);
        mDots.push_back(dot);
    }
    return true;
}

plat::Color3B AimGuide::dotTint(int colour)
{
    return liftedBallTint(colour, 35);
}

void AimGuide::showForecast(const ShotForecast& forecast, int colour)
{
    mForecast = forecast;
    const plat::Point offset = forecast.end() - forecast.from();
    const float length = std::sqrt(offset.lengthSquared());
    // With a chain hit at length 100 the reach is 86, and floor(56 / 22) + 1 gives 3 dots, at 30,
    // 52 and 74.
    const float reach = forecast.chain() ? length - kStopShort : length;
    int count = 0;
    if (reach >= kFirstDot) {
        count = std::min(static_cast<int>(mDots.size()),
            static_cast<int>(std::floor((reach - kFirstDot) / kDotSpacing)) + 1);
    }
    {
        // A count above 0 means the length is at least kFirstDot, so the division never meets
        // zero.
        const plat::Point step = count > 0 ? offset * (1.0f / length) : plat::PointZero;
        const plat::Color3B tint = dotTint(colour);
        for (int i = 0; i < static_cast<int>(mDots.size()); ++i) {
            plat::Sprite* dot = mDots[i];
            dot->setVisible(i < count);
            if (i >= count) {
                continue;
            }
            const float along = kFirstDot + kDotSpacing * static_cast<float>(i);
            dot->setPosition(forecast.from() + step * along);
            dot->setColor(tint);
            // Fading a little with the distance, so the line leads the eye to the end.
            const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
            // Three dots get 235, 192 and 150; a lone dot keeps the near value.
            dot->setOpacity(static_cast<uint8_t>(kNearOpacity + (kFarOpacity - kNearOpacity) * t));
        }
    }
    // Called outside the condition below so that it runs even when there are dots.
    const bool ghost = showGhost(forecast, colour);
    setVisible(count > 0 || ghost);
}

bool AimGuide::showGhost(const ShotForecast& forecast, int colour)
{
    const int shown = std::clamp(colour, 0, kBallColorCount - 1);
    plat::Point seam;
    const bool lands = forecast.seam(&seam);
    // All ghosts are hidden first, so at most one is visible and shownGhost() can return the first
    // it finds.
    for (int c = 0; c < kBallColorCount; ++c) {
        if (mGhosts[c]) {
            mGhosts[c]->setVisible(false);
        }
    }
    if (!lands) {
        return false;
    }
    if (!mGhosts[shown]) {
        mGhosts[shown]
            = AnimationSprite::createAnimationSprite(getBallTexture(shown), Ball::kColumns, Ball::kRows, Ball::kFrames);
        if (!mGhosts[shown]) {
            return false;
        }
        mGhosts[shown]->setCurrentIndex(Ball::kPlainFrame);
        mGhosts[shown]->setOpacity(kGhostOpacity);
        addChild(mGhosts[shown], 0);
    }
    mGhosts[shown]->setPosition(seam);
    mGhosts[shown]->setVisible(true);
    return true;
}

int AimGuide::shownDots() const
{
    if (!isVisible()) {
        return 0;
    }
    return static_cast<int>(std::count_if(mDots.begin(), mDots.end(), [](const plat::Sprite* d) {
        return d->isVisible();
    }));
}

const plat::Node* AimGuide::shownGhost() const
{
    if (!isVisible()) {
        return nullptr;
    }
    for (const AnimationSprite* ghost : mGhosts) {
        if (ghost && ghost->isVisible()) {
            return ghost;
        }
    }
    return nullptr;
}

plat::Color3B AimGuide::dotColour() const
{
    return mDots.empty() ? plat::kColorWhite : mDots.front()->getColor();
}
