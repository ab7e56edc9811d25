/*
 * Shows a dotted line from a fixed pool of sprites. init() fills the pool once, and showBetween()
 * then only places, fades, shows or hides those dots. hide() switches off the node alone and
 * leaves the dots' own flags as they were, which is why shownDots() asks the node first.
 */
#include "playfield/AimGuide.h"

#include "common/NodeCreation.h"

#include "platform/core/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kDotImage = "aim_dot.png";
constexpr float kDotScale = 0.8f;
constexpr uint8_t kNearOpacity = 190;
constexpr uint8_t kFarOpacity = 70;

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
    for (int i = 0; i < kMaxDots; ++i) {
        plat::Sprite* dot = plat::Sprite::create(kDotImage);
        // A missing image leaves the pool short or empty; showBetween() never counts past its
        // size.
        if (!dot) {
            break;
        }
        dot->setScale(kDotScale);
        dot->setVisible(false);
        addChild(dot);
        mDots.push_back(dot);
    }
    return true;
}

void AimGuide::showBetween(const plat::Point& from, const plat::Point& to)
{
    const plat::Point offset = to - from;
    const float length = std::sqrt(offset.lengthSquared());
    // This also keeps a zero length out of the division below.
    if (length < kFirstDot) {
        hide();
        return;
    }
    const plat::Point step = offset * (1.0f / length);
    // A length of 100 gives floor(70 / 22) + 1 = 4 dots, at 30, 52, 74 and 96.
    const int count = std::min(static_cast<int>(mDots.size()),
        static_cast<int>(std::floor((length - kFirstDot) / kDotSpacing)) + 1);
    for (int i = 0; i < static_cast<int>(mDots.size()); ++i) {
        plat::Sprite* dot = mDots[i];
        dot->setVisible(i < count);
        if (i >= count) {
            continue;
        }
        const float along = kFirstDot + kDotSpacing * static_cast<float>(i);
        dot->setPosition(from + step * along);
        // Fading with the distance, so the line leads the eye without covering the balls.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        // Four dots get opacities of about 190, 150, 110 and 70.
        dot->setOpacity(static_cast<uint8_t>(kNearOpacity + (kFarOpacity - kNearOpacity) * t));
    }
    setVisible(true);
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
