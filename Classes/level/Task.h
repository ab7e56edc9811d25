#pragma once

#include "level/TaskItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {
class Texture2D;
}

// The goals of the level in play. Kinds are single bits, so their sum is also their
// union: 1 survive (seconds), 2 jewels of any colour, 4 << colour jewels of one colour
// (red 4 to purple 64), 128 score.
class Task {
public:
    static constexpr int kSurvive = 1;
    static constexpr int kAnyJewels = 2;
    static constexpr int kScore = 128;

    Task() = default;
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    virtual int32_t getCurTotalTask() const { return mCurTotalTask; }
    virtual void setCurTotalTask(int32_t total) { mCurTotalTask = total; }

    // The loader appends the goals in the byte-wise order of their
    // names in the level file ("128" before "16" before "2").
    void addTaskItem(std::unique_ptr<TaskItem> item);
    const std::vector<std::unique_ptr<TaskItem>>& getTaskItems() const { return mTaskItems; }

    // The amount of the first goal of that kind; 0 when the level has none, so a goal
    // the level lacks never holds anything up.
    int getTaskValue(int kind) const;
    static int getTaskIndexByBallType(int colour);
    // The cached icon of a goal kind; nothing (and a log line) for any other value.
    static plat::Texture2D* getTaskTexture(int kind);
    bool hasTimeTask() const { return (mCurTotalTask & kSurvive) != 0; }
    bool hasScoreTask() const { return (mCurTotalTask & kScore) != 0; }
    void printTaskInfo() const;

private:
    std::vector<std::unique_ptr<TaskItem>> mTaskItems;
    int32_t mCurTotalTask = 0;
};
