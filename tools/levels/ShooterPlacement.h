#pragma once

#include "PathFamily.h"

namespace levels {

// Puts the sketch's shooter where the tracks leave it room: a fixed shooter in the open
// spot nearest the sketch's hint, plates spread over the field, or the slider along the
// bottom. False when the field has no room for it.
bool placeShooters(Level& level, const Sketch& sketch, const std::vector<SampledPath>& paths);

} // namespace levels
