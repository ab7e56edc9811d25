/*
 * Advances nothing along the path, leaving balls to their running actions.
 */
#include "chain/states/CollisionState.h"

void CollisionState::update(float) { }
