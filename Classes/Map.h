#pragma once

#include "BatteryInfo.h"
#include "platform/core/Layer.h"

#include <cstdint>
#include <vector>

class Chain;
class Task;

// The playfield of one level: the background and decorations, the shooter places, the
// chains and the goals, all built from the level file.
class Map : public plat::Layer {
public:
    // A playfield with level `level` loaded into it.
    static Map* create(int level);
    ~Map() override;

    virtual bool initWithLevel(int level);
    void onExit() override;

    virtual int32_t getSumBallCount() const { return mSumBallCount; }
    virtual void setSumBallCount(int32_t count) { mSumBallCount = count; }

    // "gametype" of the level file: 0 one fixed shooter, 1 several shooter places,
    // 2 a shooter sliding along the bottom.
    int32_t getGameType() const { return mGameType; }
    void setGameType(int32_t type) { mGameType = type; }

    // Takes ownership.
    void addBatteryInfo(BatteryInfo* info);
    const std::vector<BatteryInfo*>& getBatteryInfos() const { return mBatteryInfos; }

    // Appends to the chain list (which holds one reference) and adds it as a child above
    // the decorations.
    void addChain(Chain* chain);
    const std::vector<Chain*>& getChains() const { return mChains; }

    // Every chain rolls in `init` balls and supplies `total` more; the level's ball
    // count grows by both for every chain.
    void setBallCountSetting(int init, int total);

    Task* getTask() const { return mTask; }

    // 1 gives 4 and 4 gives 1; anything else is logged and gives 0.
    static int oppositeZorder(int z);

    static constexpr int kChainZOrder = 100;

protected:
    Map() = default;
    void releaseChains();

    int32_t mGameType = 0;
    std::vector<BatteryInfo*> mBatteryInfos;
    std::vector<Chain*> mChains;
    Task* mTask = nullptr;
    int32_t mSumBallCount = 0;
};
