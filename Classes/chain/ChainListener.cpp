/*
 * Holds the single listener shared by all callers, falling back to a do-nothing instance while
 * none is installed.
 */
#include "chain/ChainListener.h"

namespace {
ChainListener quietListener;
ChainListener* currentListener = nullptr;
} // namespace

ChainListener* ChainListener::current()
{
    return currentListener ? currentListener : &quietListener;
}

void ChainListener::setCurrent(ChainListener* listener)
{
    currentListener = listener;
}
