#pragma once

#include "common/Util.h"

#include "platform/core/Node.h"

#include <vector>

class Chain;

namespace plat {
class Sprite;
}

// The red glow that pulses along the last stretch of a chain's track while the chain's
// head is close to the hole. It only warns: nothing of play depends on it.
class HoleWarning : public plat::Node {
public:
    // Path points from the hole at which the warning starts: six balls.
    static constexpr int kWarnDistance = 6 * kBallSpacing;
    static constexpr int kGlowCount = 6;
    static constexpr int kGlowStep = 32;
    static constexpr int kPulseTag = 7;

    // Glows along the end of `chain`'s path; nothing when the path is too short to have one.
    static HoleWarning* create(const Chain* chain);

    // Whether the chain's head is near enough to its hole to warn.
    static bool nearHole(const Chain* chain);
    // Shows and pulses the glow, or puts it out.
    void setWarning(bool on);
    bool isWarning() const { return mWarning; }

protected:
    HoleWarning() = default;
    bool initWithChain(const Chain* chain);

private:
    std::vector<plat::Sprite*> mGlows; // children
    bool mWarning = false;
};
