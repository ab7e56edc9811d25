#pragma once

#include "platform/core/Node.h"

#include <array>

// The lightning striking down its strip: a bolt that shoots out from the shooter along
// the barrel to the strip's far end, flickers and fades, over a glow as wide as the strip.
// Only a look: the balls in the strip went when the lightning was fired.
class LightningStrike : public plat::Node {
public:
    static constexpr int kTag = 0x6c74;
    static constexpr float kGrow = 0.1f; // seconds to reach the far end
    static constexpr float kLife = 0.5f;

    // The strike of one lightning shot along the strip `quad` (its near edge first, as
    // the shooter keeps it) on `layer`. The lightning works once for every chain in the
    // same frame: later calls in that frame find the strike on show.
    static LightningStrike* show(plat::Node* layer, const std::array<plat::Point, 4>& quad);
    void update(float dt) override;
    float age() const { return mAge; }

protected:
    LightningStrike() = default;
    bool initStrike(const std::array<plat::Point, 4>& quad);

private:
    plat::Node* mBolts = nullptr; // a child holding the bolts and the glow
    float mLength = 0;
    float mAge = 0;
};
