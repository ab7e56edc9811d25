/*
 * Holds the level's goals and maps goal kinds to amounts, ball colours and icons. The list and the
 * bit total are separate state: adding an item leaves mCurTotalTask alone, so the total must be
 * set through setCurTotalTask before hasTimeTask and hasScoreTask can answer for the list.
 */
#include "level/Task.h"

#include "common/Util.h"
#include "platform/core/Log.h"

void Task::addTaskItem(std::unique_ptr<TaskItem> item)
{
    // A null item is dropped here, so the loops below dereference entries without checking.
    if (item) {
        mTaskItems.push_back(std::move(item));
    }
}

int Task::getTaskValue(int kind) const
{
    for (const auto& item : mTaskItems) {
        if (item->taskIndex == kind) {
            return item->taskValue;
        }
    }
    return 0;
}

int Task::getTaskIndexByBallType(int colour)
{
    // Entry n equals 4 << n: colour 2 gives 16, the kind whose icon is blue.
    static constexpr int kJewelKinds[5] = { 4, 8, 16, 32, 64 };
    // An out-of-range colour is reported and yields 0, which is no goal kind.
    if (colour < 0 || colour > 4) {
        plat::logAssert("Classes/Task", "getTaskIndexByBallType", __LINE__);
        return 0;
    }
    return kJewelKinds[colour];
}

plat::Texture2D* Task::getTaskTexture(int kind)
{
    const char* icon = nullptr;
    switch (kind) {
    case 1:
        icon = "time_icon.png";
        break;
    case 2:
        icon = "mix_jewels.png";
        break;
    case 4:
        icon = "red_jewels.png";
        break;
    case 8:
        icon = "yellow_jewels.png";
        break;
    case 16:
        icon = "blue_jewels.png";
        break;
    case 32:
        icon = "green_jewels.png";
        break;
    case 64:
        icon = "purple_jewels.png";
        break;
    case 128:
        icon = "score_icon.png";
        break;
    default:
        plat::log(plat::Priority::Error, " [Task::getTaskTexture] pTaskIndex %d  error !!!", kind);
        return nullptr;
    }
    return getTexture2DFromCache(icon);
}

void Task::printTaskInfo() const
{
    plat::log(plat::Priority::Debug, "----begin printTaskInfo---------------------");
    for (size_t i = 0; i < mTaskItems.size(); ++i) {
        plat::log(plat::Priority::Debug, "%d , taskIndex : %d ; taskValue : %d", static_cast<int>(i),
            mTaskItems[i]->taskIndex, mTaskItems[i]->taskValue);
    }
    plat::log(plat::Priority::Debug, "mCurTotalTask : %d", mCurTotalTask);
}
