#pragma once

#include "platform/core/Node.h"

#include <vector>

namespace plat {
class Sprite;
}

// A faint dotted line from the shooter's ball towards the finger while it aims: it only
// shows where a shot would go and plays no part in the shot.
class AimGuide : public plat::Node {
public:
    static constexpr float kDotSpacing = 22;
    // The first dot stands clear of the ball in the barrel.
    static constexpr float kFirstDot = 30;
    static constexpr int kMaxDots = 40;

    static AimGuide* create();
    bool init() override;

    // Whether shooters show the guide; off until the host turns it on.
    static void setEnabled(bool on) { sEnabled = on; }
    static bool isEnabled() { return sEnabled; }

    // Dots from `from` towards `to`, up to `to`; hidden when the two are too close.
    void showBetween(const plat::Point& from, const plat::Point& to);
    void hide() { setVisible(false); }
    // Dots on show now.
    int shownDots() const;

protected:
    AimGuide() = default;

private:
    static bool sEnabled;
    std::vector<plat::Sprite*> mDots; // children
};
