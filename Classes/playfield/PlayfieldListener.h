#pragma once

#include "platform/core/Geometry.h"

class Map;

namespace plat {
class Node;
}

// What the playfield tells the scene of the level it plays in, and the little it asks of
// it: the score and the counts in a row, the goals, the HUD's bar and clock, and the
// level's end. The game scene is the one listener; a playfield shown without it keeps no
// score.
class PlayfieldListener {
public:
    virtual ~PlayfieldListener() = default;

    // The scene of the running level, or nullptr. It follows the game scene most recently
    // initialised, and goes when that scene is destroyed.
    static PlayfieldListener* current();
    // The listener is not owned.
    static void setCurrent(PlayfieldListener* listener);
    // The running level's listener when `map` is its playfield, else nullptr.
    static PlayfieldListener* of(const Map* map);

    // Its playfield, or nullptr once the scene has left the stage.
    virtual Map* getMap() const = 0;
    // Where the playfield's effects (score numbers, bursts, jewels) are added.
    virtual plat::Node* effectLayer() = 0;
    // The shop is laid over the level: the shooter takes no touches.
    virtual bool getShopOpended() const = 0;

    virtual void addScore(int points) = 0;
    virtual void addAwardCoins(int coins) = 0;
    // Gaps closing into combos, and the removals in a row.
    virtual void increaseCombo(const plat::Point& where) = 0;
    virtual void resetCombo() = 0;
    virtual void increaseCEl(const plat::Point& where) = 0;
    virtual void resetCEl() = 0;
    // A run of colour `colour` went where a gap closed: its jewel flies from `where`.
    virtual void processJewels(int colour, const plat::Point& where) = 0;
    // Balls went: the goals may be met and the level won.
    virtual void checkGameAndTask() = 0;

    // Once a frame while the level runs: the HUD's progress bar and survive clock.
    virtual void updateGameProgress() = 0;
    virtual void updateRestTime(float dt) = 0;
    // Every chain has run into its end point.
    virtual void showFailLayer() = 0;
    // The coins of the win run have all risen.
    virtual void showSuccessTips() = 0;
};
