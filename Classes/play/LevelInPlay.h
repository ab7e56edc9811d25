#pragma once

class InfoLayer;
class Map;

// What the screens laid over a level (the result screens) read of it, without
// knowing the scene that plays it. The running game scene is the level in play.
class LevelInPlay {
public:
    virtual ~LevelInPlay() = default;

    // The game scene most recently initialised (GameScene::mGameScene), or nullptr.
    static LevelInPlay* running();

    virtual int getLevel() const = 0;
    virtual int getScore() const = 0;
    virtual int getAwardCoin() const = 0;
    // Goal kind 2 gives every colour together, 4 to 64 one colour.
    virtual int getJewelsCount(int kind) const = 0;
    virtual int getJewelsOfColour(int colour) const = 0;
    virtual Map* getMap() const = 0;
    virtual InfoLayer* getInfoLayer() const = 0;
};
