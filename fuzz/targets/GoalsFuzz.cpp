// The level records' goal reader: the goals of any level text, and the row they unlock.
#include "records/LevelItem.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::pair<int, int>> goals;
    if (!LevelItem::readTaskGoals(std::string(reinterpret_cast<const char*>(data), size), goals)) {
        return 0;
    }
    LevelItem row;
    if (LevelItem::fromGoals(2, goals, row)) {
        if (row.taskCount < 1 || row.taskCount > 2) {
            std::abort();
        }
        (void)row.insertStatement();
    }
    return 0;
}
