#pragma once

#include "chain/states/DDState.h"

// The chain's first balls roll in fast until it holds its starting count.
class RollInState : public DDState {
public:
    void update(float dt) override;
    void toChainGameState(DDState* next) override { switchTo(next); }
};
