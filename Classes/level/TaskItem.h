#pragma once

#include <cstdint>

// One goal of a level: its kind (a single bit, see Task) and the amount it asks for.
struct TaskItem {
    int32_t taskIndex = 0;
    int32_t taskValue = 0;
};
