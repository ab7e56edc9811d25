#pragma once

#include <memory>

class Ball;

// Decides the colours of the balls that enter one chain: runs of one colour whose
// length (1 to 3) depends on the level.
class BallFactory {
public:
    explicit BallFactory(int level);

    // 3 from the three-ball threshold, 2 from the two-ball one, else 1.
    int computeCount(float x) const;
    // A new ball for the tail of the chain; nullptr when its sheet is not loaded.
    Ball* genBallOnChain();

    float getTwoThreshold() const { return mTwoThreshold; }
    float getThreeThreshold() const { return mThreeThreshold; }
    // Balls still to come in the run being emitted, and its colour (-1 before the first).
    int remainingInRun() const { return mCurrentRun ? mCurrentRun->remaining : 0; }
    int runColour() const { return mCurrentRun ? mCurrentRun->colour : -1; }

private:
    struct Run {
        int remaining;
        int colour;
    };

    float mTwoThreshold;
    float mThreeThreshold;
    std::unique_ptr<Run> mCurrentRun;
};
