/*
 * Creates chains, frees the path points they own and starts the marking of drawing levels, passing
 * the level swap along as a function pointer.
 */
#include "Chain.h"

#include "platform/core/Log.h"

Chain* Chain::create()
{
    auto* chain = new Chain();
    if (chain->init()) {
        chain->autorelease();
        return chain;
    }
    // Not yet autoreleased here, so it is deleted directly.
    delete chain;
    return nullptr;
}

Chain::~Chain()
{
    for (NodePoint* point : mNodePoints) {
        delete point;
    }
}

void Chain::markPath()
{
    markPathLevels(mNodePoints, totalPointsCount, startZOrder, &Chain::oppositeZorder);
}

int Chain::oppositeZorder(int z)
{
    if (z == 1) {
        return 4;
    }
    if (z == 4) {
        return 1;
    }
    plat::log(plat::Priority::Error, " [Chain::oppositeZorder] Error !!!!!!");
    return 0;
}
