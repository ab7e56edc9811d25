/*
 * Passes each frame to the chain's jointBackUpdate.
 */
#include "chain/states/JointBackState.h"

#include "chain/Chain.h"

void JointBackState::update(float)
{
    if (mChain) {
        mChain->jointBackUpdate();
    }
}
