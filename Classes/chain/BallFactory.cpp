#include "chain/BallFactory.h"

#include "chain/Ball.h"
#include "common/Util.h"

#include <cstdlib>

BallFactory::BallFactory(int level)
{
    // Early levels come in long runs; late ones are nearly all single balls.
    float two;
    float more;
    if (level <= 3) {
        two = 0.3f;
        more = 0.4f;
    } else if (level <= 10) {
        two = 0.6f;
        more = 0.2f;
    } else if (level <= 20) {
        two = 0.7f;
        more = 0.2f;
    } else if (level <= 30) {
        two = 0.8f;
        more = 0.1f;
    } else if (level <= 40) {
        two = 0.9f;
        more = 0.05f;
    } else {
        two = 1.0f;
        more = 0.0f;
    }
    mTwoThreshold = two;
    // Summed in single precision: the run lengths per draw depend on it.
    mThreeThreshold = two + more;
}

int BallFactory::computeCount(float x) const
{
    if (x >= mThreeThreshold) {
        return 3;
    }
    if (x >= mTwoThreshold) {
        return 2;
    }
    return 1;
}

Ball* BallFactory::genBallOnChain()
{
    if (!mCurrentRun || mCurrentRun->remaining < 1) {
        // The count is drawn before the colour.
        const long a = lrand48();
        const long b = lrand48();
        const float x = static_cast<float>(a % 11) / 10.0f;
        mCurrentRun = std::make_unique<Run>(Run { computeCount(x), static_cast<int>(b % 5) });
    }
    --mCurrentRun->remaining;
    const int colour = mCurrentRun->colour;
    return Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
}
