#pragma once

#include "NodePoint.h"
#include "platform/core/Geometry.h"
#include "platform/core/Node.h"

#include <cstdint>
#include <vector>

// One chain of balls on one path of the level. Owns the path's sampled points; every
// distance along the chain is a count of path points.
class Chain : public plat::Node {
public:
    static Chain* create();
    ~Chain() override;

    virtual int32_t getTotalPointsCount() const { return totalPointsCount; }
    virtual void setTotalPointsCount(int32_t count) { totalPointsCount = count; }
    virtual int32_t getEndPointIndex() const { return endPointIndex; }
    virtual void setEndPointIndex(int32_t index) { endPointIndex = index; }
    virtual int32_t getInitRollInBallCount() const { return initRollInBallCount; }
    virtual void setInitRollInBallCount(int32_t count) { initRollInBallCount = count; }
    virtual int32_t getLevelTotalBall() const { return levelTotalBall; }
    virtual void setLevelTotalBall(int32_t count) { levelTotalBall = count; }
    virtual int32_t getStartZOrder() const { return startZOrder; }
    virtual void setStartZOrder(int32_t z) { startZOrder = z; }
    virtual int32_t getOppositeZOrder() const { return oppositeZOrder; }
    virtual void setOppositeZOrder(int32_t z) { oppositeZOrder = z; }

    // Gives every path point its drawing level: the path swaps between the start level
    // and its opposite at each segment point, and each hidden stretch reaches 18 points
    // past its segment points, so a ball changes level just outside a cover's edge.
    void markPath();
    // 1 gives 4 and 4 gives 1; anything else is logged and gives 0.
    static int oppositeZorder(int z);

    // The sampled path, index 0 first after the entry; owned.
    std::vector<NodePoint*> mNodePoints;
    // Where the path changes level, in path order (kept for the level's art and tools).
    std::vector<plat::Point> mSegmentPoints;

protected:
    Chain() = default;

    int32_t totalPointsCount = 0;
    // The head ball reaching this index loses the level.
    int32_t endPointIndex = 0;
    int32_t initRollInBallCount = 30;
    int32_t levelTotalBall = 100;
    int32_t startZOrder = 0;
    int32_t oppositeZOrder = 0;
};
