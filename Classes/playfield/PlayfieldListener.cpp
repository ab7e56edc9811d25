/*
 * Keeps one unowned pointer to the listener in play; it must be replaced or set to nullptr before
 * that object dies, since of() calls through it.
 */
#include "playfield/PlayfieldListener.h"

namespace {
PlayfieldListener* currentListener = nullptr;
} // namespace

PlayfieldListener* PlayfieldListener::current()
{
    return currentListener;
}

void PlayfieldListener::setCurrent(PlayfieldListener* listener)
{
    currentListener = listener;
}

PlayfieldListener* PlayfieldListener::of(const Map* map)
{
    return currentListener && currentListener->getMap() == map ? currentListener : nullptr;
}
