/*
 * Supplies defaults that ignore frame updates and transition requests. Overrides reach the chain
 * through switchTo, which does nothing while no chain is set.
 */
#include "chain/states/DDState.h"

#include "chain/Chain.h"

void DDState::update(float) { }
void DDState::toChainBeginStarState(DDState*) { }
void DDState::toChainRollInState(DDState*) { }
void DDState::toChainGameState(DDState*) { }
void DDState::toChainCollisionState(DDState*) { }
void DDState::toChainJointBackState(DDState*) { }
void DDState::toChainGameOver(DDState*) { }
void DDState::toChainSuccessState(DDState*) { }

void DDState::switchTo(DDState* next)
{
    if (mChain) {
        mChain->setCurState(next);
    }
}
