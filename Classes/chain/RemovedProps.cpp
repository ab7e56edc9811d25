/*
 * Sorts removed balls by state: back and pause balls only raise a flag, and the others go to the
 * level at once. Call setOff after the last add.
 */
#include "chain/RemovedProps.h"

#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/ChainListener.h"
#include "common/BallKind.h"

void RemovedProps::add(ChainListener& level, Chain* chain, Ball* ball)
{
    switch (ball->getBallState()) {
    case kBackBall:
        mBack = true;
        break;
    case kPauseBall:
        mPause = true;
        break;
    default:
        level.checkWillDismissBall(chain, ball);
        break;
    }
}

// The flags are never cleared, so each removal needs a fresh object.
void RemovedProps::setOff(Chain& chain) const
{
    chain.checkPauseAndBack(mPause, mBack);
}
