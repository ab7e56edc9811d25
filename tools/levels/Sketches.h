#pragma once

#include "PathFamily.h"

// The shape of each path family, drawn around the field's middle; each is one row of
// the registry (PathFamily.cpp).
namespace levels::sketches {

// One chain.
Sketch firstSerpentine(Rng& rng, float length);
Sketch spiralIn(Rng& rng, float length);
Sketch spiralOut(Rng& rng, float length);
Sketch serpentine(Rng& rng, float length);
Sketch zigzag(Rng& rng, float length);
Sketch loops(Rng& rng, float length);
Sketch eight(Rng& rng, float length);
Sketch lissajous(Rng& rng, float length);
Sketch wanderer(Rng& rng, float length);
Sketch rim(Rng& rng, float length);
Sketch cardioid(Rng& rng, float length);
Sketch hook(Rng& rng, float length);
Sketch clover(Rng& rng, float length);
Sketch sideEntry(Rng& rng, float length);
Sketch diagonalZigzag(Rng& rng, float length);
Sketch coil(Rng& rng, float length);
Sketch horseshoe(Rng& rng, float length);

// Two chains.
Sketch twinRings(Rng& rng, float length);
Sketch twinSpiral(Rng& rng, float length);
Sketch twinSerpents(Rng& rng, float length);
Sketch twinTerraces(Rng& rng, float length);
Sketch twinColumns(Rng& rng, float length);
Sketch twinVortex(Rng& rng, float length);
Sketch stackedVortex(Rng& rng, float length);

// Three chains.
Sketch tripleRings(Rng& rng, float length);
Sketch tripleSpiral(Rng& rng, float length);
Sketch tripleColumns(Rng& rng, float length);
Sketch tripleArches(Rng& rng, float length);

} // namespace levels::sketches
