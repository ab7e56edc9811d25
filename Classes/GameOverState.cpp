/*
 * Each update calls the chain's quickMoveToEndPoint; without a chain, nothing happens.
 */
#include "GameOverState.h"

#include "Chain.h"

void GameOverState::update(float)
{
    if (mChain) {
        mChain->quickMoveToEndPoint();
    }
}
