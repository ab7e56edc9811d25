#include "autoplay/BotSkill.h"

#include <algorithm>

namespace {

// From the beginner (1) to the expert (5).
constexpr BotSkill kSkills[] = {
    // level, aim °, reaction, hold, motion, combos, swaps, plates, space, next, props at, shooter props
    { 1, 2.5f, 30, 6, true, false, false, false, false, false, 0, false },
    { 2, 1.6f, 22, 5, true, false, true, false, false, false, 0, false },
    { 3, 1.0f, 16, 4, true, true, true, false, true, false, 150, false },
    { 4, 0.6f, 10, 2, true, true, true, true, true, true, 250, false },
    { 5, 0.2f, 4, 1, true, true, true, true, true, true, 400, true },
};

} // namespace

BotSkill BotSkill::forLevel(int level)
{
    return kSkills[std::clamp(level, 1, 5) - 1];
}
