#pragma once

#include "Shapes.h"
#include "tools/common/Random.h"

#include <string_view>
#include <vector>

namespace levels {

using Rng = glimtools::Random;

enum class ShooterKind { Fixed, Plates, Slider };

// The shapes of one level before its details.
struct Sketch {
    std::vector<Poly> chains;
    ShooterKind shooter = ShooterKind::Fixed;
    plat::Point shooterHint { kCentreX, kCentreY };
    int plates = 0;
    // The first chain enters under a tunnel roof this many points long (0: no tunnel).
    int tunnel = 0;
    float controlSpacing = 34;
};

// Draws a family's tracks; `length` runs from 1 (long, gentle tracks for the first
// levels) to 0 (short ones, the hole never far away).
using SketchFunction = Sketch (*)(Rng&, float length);

// One kind of track layout the designer can draw, whole in one row of the registry.
struct PathFamily {
    const char* name;
    SketchFunction sketch;
    int chains;
    // The shooters its field leaves room for; a family standing in for another takes the
    // first.
    std::vector<ShooterKind> shooters;
    // Free-form shapes are fitted to the field anew on every attempt; the others are
    // built on the canvas grid and lean only once their plain form is taken.
    bool freeForm;
    // Whether it may stand in for a family with as many chains whose every attempt failed
    // (in the registry's order, from a place that moves with the level).
    bool standsIn;

    bool fits(ShooterKind kind) const;
};

// Every family, in the order stand-ins are tried.
const std::vector<PathFamily>& pathFamilies();
// The family of that name; an unknown name is the designer's own mistake and stops it.
const PathFamily& pathFamily(std::string_view name);

} // namespace levels
