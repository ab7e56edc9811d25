#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One sampled point of a chain's path, about one design point from its neighbours.
// Everything that moves along a path stands on one of these, named by its index.
class NodePoint {
public:
    NodePoint() = default;
    NodePoint(float x, float y, float angle)
        : mX(x)
        , mY(y)
        , mAngle(angle)
    {
    }
    virtual ~NodePoint() = default;

    virtual bool getSegPoint() const { return mSegPoint; }
    virtual void setSegPoint(bool segPoint) { mSegPoint = segPoint; }

    float mX = 0;
    float mY = 0;
    // Direction of travel in degrees: 180 running right, 90 up, 0 left, -90 down.
    float mAngle = 0;
    // Drawing level of whatever stands here: 0 until the chain marks its path, then 1
    // (under the covers) or 4 (on top).
    int32_t mZOrder = 0;
    bool mSegPoint = false;
};

// A sampled path, index 0 first; the list owns its points.
using NodePointList = std::vector<std::unique_ptr<NodePoint>>;

// The drawing-level walk behind Chain::markPath, kept apart from the chain's node so
// that the level tools mark paths exactly as the game does. At every segment point the
// path swaps between `startZOrder` and its opposite, and every hidden stretch reaches 18
// points past its segment points so a ball changes level just outside the cover's edge.
// Segment flags are cleared as they are used. Returns false when a run would pass the
// last point (logged; the points after it keep their levels).
bool markPathLevels(NodePointList& points, int totalPointsCount, int startZOrder, int (*opposite)(int));
