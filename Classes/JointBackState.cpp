/*
 * Each update calls the chain's jointBackUpdate; without a chain, nothing happens.
 */
#include "JointBackState.h"

#include "Chain.h"

void JointBackState::update(float)
{
    if (mChain) {
        mChain->jointBackUpdate();
    }
}
