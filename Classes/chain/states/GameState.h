#pragma once

#include "chain/states/DDState.h"

// Play: gaps are pulled shut, props hold or push the chain, or it moves on and is fed.
class GameState : public DDState {
public:
    void update(float dt) override;
    void toChainCollisionState(DDState* next) override { switchTo(next); }
    void toChainJointBackState(DDState* next) override { switchTo(next); }
};
