#pragma once

class Ball;
class Chain;
class ChainListener;

// The back and pause balls among the balls one removal takes. Both act on every chain, so
// however many of them go they are set off once, after the removal (one of the two at
// random when both went); every other removed ball is the level's to answer at once: its
// symbol flies to the shooter, or the fire rains.
class RemovedProps {
public:
    void add(ChainListener& level, Chain* chain, Ball* ball);
    void setOff(Chain& chain) const;

private:
    bool mBack = false;
    bool mPause = false;
};
