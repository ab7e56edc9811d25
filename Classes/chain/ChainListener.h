#pragma once

#include "common/BallKind.h"

#include "platform/core/Geometry.h"

class Ball;
class Chain;

namespace plat {
class Node;
}

// What a chain, its balls and its effects tell the level they run in, and the little they
// ask of it. The running level installs its own; until then a quiet default answers
// (nothing reported, no prop ball due, the level not over).
class ChainListener {
public:
    virtual ~ChainListener() = default;

    // Never null.
    static ChainListener* current();
    // nullptr restores the quiet default. The listener is not owned.
    static void setCurrent(ChainListener* listener);

    // The level's number, which sets the run lengths of the balls.
    virtual int levelNumber() { return 1; }
    // Where score numbers, bursts, banners and jewels are added; nullptr shows none.
    virtual plat::Node* effectLayer() { return nullptr; }
    // Whether a ball of any chain stands in the rectangle (banners keep clear of them).
    virtual bool ballsIn(const plat::Rect&) { return false; }
    // What a big combo shakes: the playfield, resting at the origin; nullptr shakes nothing.
    virtual plat::Node* shakeLayer() { return nullptr; }
    // Won or lost: a prop ball no longer blinks back to a plain one.
    virtual bool isLevelOver() { return false; }
    // Asked once a frame by every chain in play: the kind of the prop ball this chain is
    // to make now, or kNormalBall for none.
    virtual int propBallDue(float) { return kNormalBall; }

    // Points for the score, and the coins of the win run.
    virtual void addScore(int) { }
    virtual void addAwardCoins(int) { }
    // A removal that counts as one more in a row, and one that breaks the row.
    virtual void increaseCEl(const plat::Point&) { }
    virtual void resetCEl() { }
    // The balls that met where a gap closed made a run of their colour and went.
    virtual void meetingRemoved(int, const plat::Point&) { }
    // Balls went: the goals may be met.
    virtual void checkGameAndTask() { }

    // The start stars have reached the hole: the balls begin to roll in.
    virtual void rollInStarted() { }
    // This chain has rolled in all its first balls.
    virtual void rollInEnded() { }
    // The head reached the end point. True when this loses the level now, false when
    // it was lost already.
    virtual bool reachedEnd() { return false; }
    // The chain has taken a shot and may take the next.
    virtual void chainReady() { }
    // This chain's coins of the win run have all risen.
    virtual void checkSuccessAwardAnimOvered() { }

    // A removed ball of any kind but back and pause (RemovedProps holds those): prop
    // symbols fly to the shooter, fire starts.
    virtual void checkWillDismissBall(Chain*, Ball*) { }
    // A back or pause prop ball went: that prop (kPropBack or kPropPause) starts on
    // every chain.
    virtual void chainPropWork(int) { }
    // A magic ball landed and took colour `colour`: every such ball in play goes.
    virtual bool magicBallDismiss(int, int* removed)
    {
        if (removed) {
            *removed = 0;
        }
        return false;
    }
    // A boom ball landed: the balls around it go.
    virtual void boomProcess(Ball*, int* removed)
    {
        if (removed) {
            *removed = 0;
        }
    }
    // After a prop ball landed: every chain rebuilds its gaps and leaves the collision state.
    virtual void afterPropBallCollision() { }
};
