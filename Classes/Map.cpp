/*
 * Builds a playfield by letting MapUtil::parseMap fill it, and keeps the chains, shooter places
 * and task it then holds. Chains are counted references, while the other two are deleted with the
 * map.
 */
#include "Map.h"

#include "Chain.h"
#include "MapUtil.h"
#include "Task.h"
#include "platform/core/Log.h"

Map* Map::create(int level)
{
    auto* map = new Map();
    if (map->initWithLevel(level)) {
        map->autorelease();
        return map;
    }
    delete map;
    return nullptr;
}

Map::~Map()
{
    releaseChains();
    for (BatteryInfo* info : mBatteryInfos) {
        delete info;
    }
    delete mTask;
}

bool Map::initWithLevel(int level)
{
    if (!Layer::init()) {
        return false;
    }
    // Made before the parse, so getTask is not null while parseMap works on this map.
    mTask = new Task();
    MapUtil::parseMap(this, level);
    return true;
}

void Map::onExit()
{
    Layer::onExit();
    // The list is emptied here, so the destructor's second call releases nothing twice.
    releaseChains();
}

void Map::releaseChains()
{
    for (Chain* chain : mChains) {
        chain->release();
    }
    mChains.clear();
}

void Map::addBatteryInfo(BatteryInfo* info)
{
    if (info) {
        mBatteryInfos.push_back(info);
    }
}

void Map::addChain(Chain* chain)
{
    if (!chain) {
        return;
    }
    chain->retain();
    mChains.push_back(chain);
    addChild(chain, kChainZOrder);
}

void Map::setBallCountSetting(int init, int total)
{
    for (Chain* chain : mChains) {
        chain->setInitRollInBallCount(init);
        chain->setLevelTotalBall(total);
        // Adds to the sum, never resets it: two chains with 30 and 100 add 260, and a second call
        // adds again.
        mSumBallCount += init + total;
    }
}

int Map::oppositeZorder(int z)
{
    if (z == 1) {
        return 4;
    }
    if (z == 4) {
        return 1;
    }
    plat::log(plat::Priority::Error, "[Map::oppositeZorder] Error!!!!");
    return 0;
}
