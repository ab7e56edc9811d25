#pragma once

#include "platform/core/Geometry.h"

// The canvas every screen is laid out on, in design points, portrait, origin at the
// bottom left. The game fits it to the window, and the desktop window keeps its shape.
inline constexpr plat::Size kDesignSize { 480, 854 };
