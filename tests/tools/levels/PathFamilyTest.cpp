// The registry of path families: every row whole, and the designer drawing from it the
// levels that are committed.
#include "Designer.h"
#include "PathFamily.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace levels;

// A row is what the designer trusts about a family: its chain count picks the stand-ins,
// its first shooter is the one a stand-in brings. Each sketch must draw what its row says,
// for every track length and draw of the dice.
TEST(PathFamilyTest, EverySketchDrawsWhatItsRowSays)
{
    std::set<std::string> names;
    for (const PathFamily& family : pathFamilies()) {
        SCOPED_TRACE(family.name);
        EXPECT_TRUE(names.insert(family.name).second) << "two rows share a name";
        EXPECT_FALSE(family.shooters.empty());
        EXPECT_EQ(&pathFamily(family.name), &family);
        for (float length : { 0.0f, 0.5f, 1.0f }) {
            for (uint64_t seed : { 1u, 2u, 3u }) {
                Rng rng = Rng::splitmix(seed);
                Sketch sketch = family.sketch(rng, length);
                ASSERT_EQ(static_cast<int>(sketch.chains.size()), family.chains);
                for (const Poly& chain : sketch.chains) {
                    ASSERT_GE(chain.size(), 100u);
                    // Only free-form shapes are fitted to the field; the others are drawn on it.
                    for (const plat::Point& p : family.freeForm ? Poly {} : chain) {
                        EXPECT_TRUE(p.x > 0 && p.x < kCanvasWidth && p.y > 0 && p.y < kCanvasHeight)
                            << p.x << ", " << p.y;
                    }
                }
            }
        }
    }
}

// The level files are committed as the designer draws them: the first level, a stand-in
// after the planned family failed, plates, a tunnel, the first two-chain level, a
// two-chain stand-in with its own plates, three chains, and the finale.
TEST(PathFamilyTest, DesignerDrawsTheCommittedLevels)
{
    const std::string root = GLIMMORA_LEVEL_ROOT;
    const int kLevels[] = { 1, 7, 9, 19, 23, 57, 80, 100 };
    std::vector<TrackArea> earlier;
    for (int n = 1; n <= 100; ++n) {
        Level committed;
        std::string error;
        ASSERT_TRUE(readLevelFile(levelFilePath(root, n), committed, error)) << error;
        if (std::find(std::begin(kLevels), std::end(kLevels), n) != std::end(kLevels)) {
            SCOPED_TRACE("level " + std::to_string(n));
            Level designed;
            ASSERT_TRUE(designLevel(n, earlier, designed, error)) << error;
            EXPECT_EQ(toJson(designed), toJson(committed));
        }
        earlier.emplace_back(samplePaths(committed));
    }
}

} // namespace
