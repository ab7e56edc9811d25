#pragma once

#include "platform/core/Layer.h"

#include <vector>

namespace plat {
class Sprite;
}

// A developer's screen for trying effects: a jewel trail, a shadow sprite, a shake and
// the success stars.
class TestLayer : public plat::Layer {
public:
    static TestLayer* create();
    bool init() override;
    void update(float dt) override;

    void showStar(plat::Node* star);
    void playSound();
    void toMenu();

    const std::vector<plat::Sprite*>& getTrail() const { return mTrail; }

private:
    // Children of the trail's batch, which keeps them alive.
    std::vector<plat::Sprite*> mTrail;
};
