#pragma once

#include "platform/core/Geometry.h"

class Ball;
class Chain;

namespace plat {
class Node;
}

// Where the chain and its balls and effects reach the rest of a level: the game scene
// (score, combos, continuous removals, jewels, goals), the playfield (game over, props,
// rolling sound, shooter permission). The running level installs its own; until then
// a quiet default answers (nothing reported, no props due, shots not allowed).
class ChainListener {
public:
    virtual ~ChainListener() = default;

    // Never null.
    static ChainListener* current();
    // nullptr restores the quiet default. The listener is not owned.
    static void setCurrent(ChainListener* listener);

    // The game scene.
    virtual int levelNumber() { return 1; }
    // Where score numbers, bursts, banners and jewels are added; nullptr shows none.
    virtual plat::Node* effectLayer() { return nullptr; }
    virtual int getScore() { return 0; }
    // Adds points to the score and shows the new score on the HUD.
    virtual void addScore(int) { }
    virtual void addAwardCoins(int) { }
    virtual void increaseCEl(const plat::Point&) { }
    virtual void resetCEl() { }
    virtual void increaseCombo(const plat::Point&) { }
    virtual void processJewels(int, const plat::Point&) { }
    virtual void checkGameAndTask() { }

    // The playfield.
    virtual bool isGameOver() { return false; }
    virtual bool isSuccess() { return false; }
    // Every chain to its game-over run (Chain::enterGameOver on each).
    virtual void gameOver() { }
    virtual void setUpdateTaskTime(bool) { }
    virtual void setUpdateGameProgress(bool) { }
    virtual bool hasTimeTask() { return false; }
    virtual bool isRollingSoundPlaying() { return false; }
    virtual void playRollingSound() { }
    virtual void stopRollingSound() { }
    // A removed ball of kind 0 or 3 to 9: prop symbols fly to the shooter, fire starts.
    virtual void checkWillDismissBall(Chain*, Ball*) { }
    virtual bool magicBallDismiss(int, int* removed)
    {
        if (removed) {
            *removed = 0;
        }
        return false;
    }
    virtual void boomProcess(Ball*, int* removed)
    {
        if (removed) {
            *removed = 0;
        }
    }
    // After a prop ball landed: every chain rebuilds its gaps and leaves the collision state.
    virtual void afterPropBallCollision() { }
    // The back and pause props on every chain (Chain::startBackProp / startPauseProp).
    virtual void backPropWork() { }
    virtual void pausePropWork() { }
    virtual void checkSuccessAwardAnimOvered() { }

    // The shooter.
    virtual bool canShoot() { return false; }
    virtual void setCanShoot(bool) { }

    // The playfield's prop factory: whether a prop ball is due this frame, and its kind 1 to 9.
    virtual bool genProp(float) { return false; }
    virtual int propType() { return 1; }
};
