#pragma once

#include "chain/states/DDState.h"

// A chain reached its end: every ball runs into the hole. Nothing leaves this state.
class GameOverState : public DDState {
public:
    void update(float dt) override;
};
