#pragma once

#include "playfield/ShotForecast.h"

#include "platform/core/Node.h"

#include <array>
#include <vector>

class AnimationSprite;

namespace plat {
class Sprite;
}

// The dotted line a shot would fly while the player aims: from the shooter's ball to
// where the playfield's own hit test would hand the ball to a chain, or to the canvas's
// edge, in the loaded ball's colour, with a faint ghost of the ball where it would go in.
// It only shows; the shot is fired as ever.
class AimGuide : public plat::Node {
public:
    static constexpr float kDotSpacing = 22;
    // The first dot stands clear of the ball in the barrel.
    static constexpr float kFirstDot = 30;
    // Enough for the canvas's diagonal.
    static constexpr int kMaxDots = 46;
    static constexpr uint8_t kGhostOpacity = 110;

    static AimGuide* create();
    bool init() override;

    // Whether shooters show the guide; off until the host turns it on.
    static void setEnabled(bool on) { sEnabled = on; }
    static bool isEnabled() { return sEnabled; }

    // Dots along the forecast flight, tinted for ball colour `colour`; hidden when the
    // flight is too short to show.
    void showForecast(const ShotForecast& forecast, int colour);
    void hide() { setVisible(false); }
    // Dots on show now.
    int shownDots() const;
    // The ghost ball on show, or none.
    const plat::Node* shownGhost() const;
    // The forecast on show and the dots' colour.
    const ShotForecast& forecast() const { return mForecast; }
    plat::Color3B dotColour() const;

    // The dots' tint for a ball colour: the ball's tint lifted towards white, so that
    // the darkest colour still reads on a dark cavern.
    static plat::Color3B dotTint(int colour);

protected:
    AimGuide() = default;

private:
    bool showGhost(const ShotForecast& forecast, int colour);

    static bool sEnabled;
    ShotForecast mForecast;
    std::vector<plat::Sprite*> mDots; // children
    std::array<AnimationSprite*, 5> mGhosts {}; // children, one per colour, made when first shown
};
