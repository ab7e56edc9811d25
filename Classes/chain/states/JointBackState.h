#pragma once

#include "chain/states/DDState.h"

// A gap has just closed: the group that met recoils.
class JointBackState : public DDState {
public:
    void update(float dt) override;
    void toChainGameState(DDState* next) override { switchTo(next); }
    void toChainCollisionState(DDState* next) override { switchTo(next); }
};
