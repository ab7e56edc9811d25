/*
 * Calls rollInStep each frame until the list holds the initial ball count, then allows props and
 * shots, switches to play and tells the listener.
 */
#include "chain/states/RollInState.h"

#include "chain/Chain.h"
#include "chain/ChainListener.h"

void RollInState::update(float)
{
    if (!mChain) {
        return;
    }
    if (static_cast<int>(mChain->mBalls.size()) < mChain->getInitRollInBallCount()) {
        mChain->rollInStep();
        return;
    }
    mChain->setCanUseProp(true);
    mChain->setCurSpeed(1);
    mChain->setReadyForShot(true);
    mChain->getCurState()->toChainGameState(mChain->getGameState());
    ChainListener::current()->rollInEnded();
}
