/*
 * Holds the table of track layouts and answers lookups on it. Each row binds a name to a drawing
 * function, its chain count, its shooters and two flags, so a caller finds a row and draws through
 * its function pointer without knowing the shape. Lookups hand out references into the one
 * constant table, which stay valid until the program ends. The table is filled during static
 * initialisation, so another file's static initialisers must not look anything up in it.
 */
#include "PathFamily.h"

#include "Sketches.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace levels {

namespace {

using enum ShooterKind;
using namespace sketches;

// A new family is one row here and its shape in Sketches.cpp; the stand-ins of each
// chain count are tried in the order of their rows, from a place that moves with the level.
// clang-format off
const std::vector<PathFamily> kFamilies = {
    // name               sketch           chains  shooters          free-form  stands in
    { "spiral in",        spiralIn,        1,      { Fixed },          false,     true },
    { "wanderer",         wanderer,        1,      { Fixed },          true,      true },
    { "spiral out",       spiralOut,       1,      { Fixed },          false,     true },
    { "rim",              rim,             1,      { Fixed },          false,     true },
    { "hook",             hook,            1,      { Fixed },          true,      true },
    { "cardioid",         cardioid,        1,      { Fixed },          true,      true },
    { "figure eight",     eight,           1,      { Fixed, Plates },  true,      true },
    { "lissajous",        lissajous,       1,      { Fixed, Plates },  true,      true },
    { "first serpentine", firstSerpentine, 1,      { Fixed },          false,     false },
    { "serpentine",       serpentine,      1,      { Slider, Fixed },  false,     false },
    { "zigzag",           zigzag,          1,      { Fixed, Slider },  false,     false },
    { "loop",             loops,           1,      { Fixed, Plates },  true,      false },
    { "clover",           clover,          1,      { Fixed, Plates },  false,     true },
    { "side entry",       sideEntry,       1,      { Fixed, Plates },  false,     true },
    { "diagonal zigzag",  diagonalZigzag,  1,      { Fixed, Slider },  true,      false },
    { "coil",             coil,            1,      { Fixed, Slider },  false,     false },
    { "horseshoe",        horseshoe,       1,      { Fixed, Slider, Plates }, false, true },
    { "twin columns",     twinColumns,     2,      { Fixed, Slider },  false,     true },
    { "twin serpents",    twinSerpents,    2,      { Fixed, Slider },  false,     true },
    { "twin spiral",      twinSpiral,      2,      { Fixed },          false,     true },
    { "twin rings",       twinRings,       2,      { Fixed },          false,     true },
    { "twin vortex",      twinVortex,      2,      { Fixed, Slider },  false,     false },
    { "twin terraces",    twinTerraces,    2,      { Plates },         false,     true },
    { "stacked vortex",   stackedVortex,   2,      { Fixed, Plates },  false,     true },
    { "triple rings",     tripleRings,     3,      { Fixed },          false,     true },
    { "triple spiral",    tripleSpiral,    3,      { Fixed },          false,     true },
    { "triple columns",   tripleColumns,   3,      { Slider },         false,     true },
    { "triple arches",    tripleArches,    3,      { Fixed },          false,     true },
};
// clang-format on

} // namespace

bool PathFamily::fits(ShooterKind kind) const
{
    return std::find(shooters.begin(), shooters.end(), kind) != shooters.end();
}

const std::vector<PathFamily>& pathFamilies()
{
    return kFamilies;
}

// Compares the text of the names, not their pointers, because one side is a string_view. The match
// is exact: "twin rings" finds its row, "Twin Rings" stops the program. Were two rows to share a
// name, the earlier one would be returned.
const PathFamily& pathFamily(std::string_view name)
{
    auto found = std::find_if(
        kFamilies.begin(), kFamilies.end(), [&](const PathFamily& family) { return family.name == name; });
    if (found == kFamilies.end()) {
        // A string_view need not end in a zero byte, so its length is passed along to bound the
        // print.
        std::fprintf(stderr, "glimlevelgen: no path family is called \"%.*s\"\n",
            static_cast<int>(name.size()), name.data());
        // A reference cannot stand for "not found", so there is nothing to hand back to the
        // caller.
        std::abort();
    }
    return *found;
}

} // namespace levels
