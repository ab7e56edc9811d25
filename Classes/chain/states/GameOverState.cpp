/*
 * Passes each frame to the chain's quickMoveToEndPoint.
 */
#include "chain/states/GameOverState.h"

#include "chain/Chain.h"

void GameOverState::update(float)
{
    if (mChain) {
        mChain->quickMoveToEndPoint();
    }
}
