#pragma once

#include "chain/states/DDState.h"

// Stars run along the empty path; the roll-in starts when the last has arrived.
class BeginStarState : public DDState {
public:
    void update(float dt) override;
    void toChainRollInState(DDState* next) override { switchTo(next); }
};
