/*
 * Adds up frame times until the interval is reached, and draws the kind of prop at random.
 */
#include "playfield/PropFactory.h"

#include "common/BallKind.h"

#include <cstdlib>

bool PropFactory::genProp(float dt)
{
    mElapsed += dt;
    if (mElapsed >= mPropTime) {
        // The excess is dropped: with an interval of 2, reaching 2.1 restarts from 0, not 0.1.
        mElapsed = 0;
        return true;
    }
    return false;
}

int PropFactory::propType() const
{
    return static_cast<int>(lrand48() % kPropBallKinds) + kBackBall;
}
