/*
 * The update is empty, so running this state changes nothing.
 */
#include "CollisionState.h"

void CollisionState::update(float) { }
