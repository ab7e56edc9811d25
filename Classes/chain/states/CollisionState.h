#pragma once

#include "chain/states/DDState.h"

// A shot is landing: the chain stands still until it has been dealt with.
class CollisionState : public DDState {
public:
    void update(float dt) override;
    void toChainGameState(DDState* next) override { switchTo(next); }
    void toChainJointBackState(DDState* next) override { switchTo(next); }
};
