/*
 * Pads each part below ten with one zero: 65 seconds give 01:05.
 */
#include "common/TimeFormat.h"

#include <cstdio>

void timeFormat(char* buffer, int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    std::sprintf(buffer, "%s%d:%s%d", minutes < 10 ? "0" : "", minutes, rest < 10 ? "0" : "", rest);
}
