/*
 * Keeps one borrowed exchange pointer, null until setCurrent sets it.
 */
#include "common/LevelExchange.h"

namespace {

LevelExchange* gExchange = nullptr;

} // namespace

LevelExchange* LevelExchange::current()
{
    return gExchange;
}

void LevelExchange::setCurrent(LevelExchange* exchange)
{
    gExchange = exchange;
}
