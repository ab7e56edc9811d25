#include "level/NodePoint.h"

#include "platform/core/Log.h"

namespace {

// Gives `count` points from `first` on the level `z`. False when the run reaches past
// the last point: the marking then ends where it stands.
bool forwardRun(NodePointList& points, int total, int first, int count, int z, const char* exitLine)
{
    for (int j = first; j < first + count; ++j) {
        if (j >= total) {
            plat::log(plat::Priority::Info, "%s", exitLine);
            return false;
        }
        points[j]->mZOrder = z;
        points[j]->setSegPoint(false);
    }
    return true;
}

// Gives the 18 points before `last`, and `last` itself, the level `z`.
void backFill(NodePointList& points, int last, int z)
{
    for (int j = last - 18; j <= last; ++j) {
        if (j >= 0) {
            points[j]->mZOrder = z;
            points[j]->setSegPoint(false);
        }
    }
}

} // namespace

bool markPathLevels(NodePointList& points, int totalPointsCount, int startZOrder, int (*opposite)(int))
{
    int total = totalPointsCount < static_cast<int>(points.size()) ? totalPointsCount
                                                                   : static_cast<int>(points.size());
    int z = startZOrder;
    int met = 0;
    int i = 0;
    while (i < total) {
        NodePoint* point = points[i].get();
        point->mZOrder = z;
        if (!point->getSegPoint()) {
            ++i;
            continue;
        }
        point->setSegPoint(false);
        ++met;
        // Entering under a cover widens the hidden stretch backwards, leaving it widens
        // it forwards, so a ball is wholly outside the cover when it changes level.
        if (startZOrder == 1) {
            if (met == 1) {
                if (!forwardRun(points, total, i, 19, z, "1.从这里退出")) {
                    return false;
                }
                z = opposite(z);
                i += 18;
            } else if (met % 2 == 1) {
                z = opposite(z);
                if (!forwardRun(points, total, i, 18, z, "2.从这里退出")) {
                    return false;
                }
                i += 18;
            } else {
                z = opposite(z);
                backFill(points, i, z);
                ++i;
            }
        } else if (met % 2 == 1) {
            z = opposite(z);
            backFill(points, i, z);
            ++i;
        } else {
            if (!forwardRun(points, total, i, 19, z, "3.从这里退出")) {
                return false;
            }
            z = opposite(z);
            i += 18;
        }
    }
    return true;
}
