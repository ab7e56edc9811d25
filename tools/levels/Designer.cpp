#include "Designer.h"

#include "Bridges.h"
#include "LevelCurve.h"
#include "PathFamily.h"
#include "ShooterPlacement.h"
#include "Validator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace levels {

namespace {

using plat::Point;

const Theme kThemes[10] = {
    { "Amethyst Grotto", 0x9b5de5, 0xd45ad8 },
    { "Emerald Falls", 0x2ec27e, 0x3fd8e6 },
    { "Sapphire Lake", 0x3a6df0, 0x3fd8e6 },
    { "Ruby Forge", 0xe0374f, 0xff8a4c },
    { "Topaz Dunes", 0xf0a93a, 0xf6d27a },
    { "Obsidian Depths", 0x2f7f86, 0xff7a3d },
    { "Opal Gardens", 0x4ed86a, 0xf29ad8 },
    { "Crystal Spires", 0x39c6f0, 0xe8f6ff },
    { "Moonstone Caves", 0xc8ad7c, 0x8fd0ff },
    { "Heart of the Cavern", 0xff5fa2, 0xffd36e },
};

// Scales a sketch into the field, keeping its aspect within `squash`, and leans it a
// little: the same family never lies twice the same way.
void varyInField(Sketch& k, Rng& rng, float squash)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Poly& poly : k.chains) {
        for (const Point& p : poly) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    float lean = rng.uniform(-0.12f, 0.12f);
    float c = std::cos(lean);
    float sn = std::sin(lean);
    // The widest box a leaned shape can fill while it stays out of the margins.
    float width = rng.uniform(340 * (1 - squash), 340);
    float height = rng.uniform(470 * (1 - squash), 470);
    float sx = width / std::max(1.0f, x1 - x0);
    float sy = height / std::max(1.0f, y1 - y0);
    float cx = kCentreX + rng.uniform(-(360 - width) / 4, (360 - width) / 4);
    float cy = 430 + rng.uniform(-(500 - height) / 4, (500 - height) / 4);
    for (Poly& poly : k.chains) {
        for (Point& p : poly) {
            float x = (p.x - (x0 + x1) / 2) * sx;
            float y = (p.y - (y0 + y1) / 2) * sy;
            p = { cx + x * c - y * sn, cy + x * sn + y * c };
        }
    }
    k.shooterHint
        = { cx + (k.shooterHint.x - (x0 + x1) / 2) * sx, cy + (k.shooterHint.y - (y0 + y1) / 2) * sy };
}

// ---- The hundred levels ----

struct Plan {
    const PathFamily* family;
    ShooterKind shooter;
    int plates;
    bool tunnel;
    // Tried when the family's own attempts all fail (none: no second choice).
    const PathFamily* alternate = nullptr;
};

Plan plan(std::string_view family, ShooterKind shooter, int plates = 0, std::string_view alternate = {})
{
    return { &pathFamily(family), shooter, plates, false,
        alternate.empty() ? nullptr : &pathFamily(alternate) };
}

bool is(const PathFamily* family, std::string_view name)
{
    return family->name == name;
}

// One chain: the families in an order where neighbours never look alike, shifted each
// round so that a family comes back in a new place of the progression.
Plan singlePlan(int n)
{
    using enum ShooterKind;
    struct Entry {
        const char* family;
        ShooterKind shooter;
    };
    static const Entry kSingles[] = {
        { "spiral in", Fixed },
        { "serpentine", Slider },
        { "wanderer", Fixed },
        { "figure eight", Plates },
        { "spiral out", Fixed },
        { "zigzag", Fixed },
        { "lissajous", Fixed },
        { "rim", Fixed },
        { "hook", Fixed },
        { "cardioid", Fixed },
    };
    constexpr int kCount = static_cast<int>(sizeof kSingles / sizeof kSingles[0]);
    int round = (n - 1) / kCount;
    const Entry& e = kSingles[(n - 1 + 4 * round) % kCount];
    const PathFamily* family = &pathFamily(e.family);
    ShooterKind shooter = e.shooter;
    // Later rounds move some shooters: plates where the field has room, the slider under
    // row families.
    if (round >= 2 && (is(family, "loop") || is(family, "lissajous")) && n % 2 == 0) {
        shooter = Plates;
    }
    if (round >= 1 && is(family, "zigzag") && n % 2 == 1) {
        shooter = Slider;
    }
    if (round >= 3 && is(family, "serpentine") && n % 2 == 0) {
        shooter = Fixed;
    }
    int plates = shooter == Plates ? 2 + n % 3 : 0;
    bool tunnel = n > 8 && (is(family, "serpentine") || is(family, "spiral in") || is(family, "wanderer"))
        && n % 3 != 0;
    return { family, shooter, plates, tunnel };
}

Plan planFor(int n)
{
    using enum ShooterKind;
    if (n == 1) {
        // The player's first minute: a wide, gentle serpentine from the top edge down to
        // a hole far from the entry.
        return plan("first serpentine", Fixed);
    }
    bool three = n == 80 || n == 90 || n == 100;
    if (three) {
        return plan("triple columns", Slider);
    }
    bool two
        = (n > 20 && n <= 50 && n % 5 == 3) || (n > 50 && n <= 80 && n % 3 == 0) || (n > 80 && n % 2 == 0);
    if (n == 23) {
        // The first level of two chains: two spirals, a shooter in the open between them.
        return plan("twin spiral", Fixed);
    }
    if (two) {
        switch (n % 6) {
        case 5:
            return plan("twin vortex", Slider, 0, "twin columns");
        case 0:
            return plan("twin rings", Fixed);
        case 1:
            return plan("twin serpents", n % 2 ? Slider : Fixed);
        case 2:
            return plan("twin spiral", Fixed);
        case 3:
            return plan("twin columns", n % 2 ? Slider : Fixed);
        default:
            return plan("twin terraces", Plates, 3, "twin vortex");
        }
    }
    return singlePlan(n);
}

} // namespace

const Theme& themeOf(int levelNumber)
{
    int g = std::clamp((levelNumber - 1) / kLevelsPerTheme, 0, 9);
    return kThemes[g];
}

bool designLevel(
    int number, const std::vector<std::vector<SampledPath>>& earlier, Level& out, std::string& error)
{
    Plan plan = planFor(number);
    if (!plan.family->fits(plan.shooter)) {
        error = std::string(plan.family->name) + ": the plan's shooter has no room in this family's field";
        return false;
    }
    float progress = static_cast<float>(number - 1) / (kLevelCount - 1);
    // When every attempt of the planned family fails, the level takes another family with
    // as many chains, in the registry's order.
    std::vector<const PathFamily*> families { plan.family };
    if (plan.alternate) {
        families.push_back(plan.alternate);
    }
    for (const PathFamily& f : pathFamilies()) {
        if (f.standsIn && f.chains == plan.family->chains
            && std::find(families.begin(), families.end(), &f) == families.end()) {
            families.push_back(&f);
        }
    }
    const Plan planned = plan;
    for (int attempt = 0; attempt < 40 * static_cast<int>(families.size()); ++attempt) {
        Rng rng = Rng::splitmix(
            0x61e7a000ULL + static_cast<uint64_t>(number) * 7919 + static_cast<uint64_t>(attempt) * 104729);
        if (attempt % 40 == 0 && attempt > 0) {
            plan.family = families[static_cast<size_t>(attempt / 40)];
            // A family standing in brings its own shooter.
            plan.shooter = plan.family->shooters.front();
            plan.plates = plan.shooter == ShooterKind::Plates ? 3 : 0;
        }
        // Early levels want long tracks, where the chain takes its time; later ones may be
        // short, with the hole never far away.
        Sketch sketch = plan.family->sketch(rng, 1 - progress);
        bool freeForm = plan.family->freeForm;
        if (freeForm || (sketch.chains.size() == 1 && attempt >= 8)) {
            varyInField(sketch, rng, freeForm ? 0.25f : 0.1f);
        }
        sketch.shooter = plan.shooter;
        sketch.plates = plan.plates;
        if (plan.tunnel) {
            sketch.tunnel = rng.range(110, 150);
        }
        Level level;
        level.number = number;
        level.theme = themeOf(number).name;
        for (const Poly& chain : sketch.chains) {
            level.paths.push_back(controlsAlong(chain, sketch.controlSpacing));
            level.startZOrders.push_back(4);
        }
        std::string why;
        out = level;
        if (!placeBridges(level, sketch.tunnel, why)) {
            error = why;
            continue;
        }
        std::vector<SampledPath> paths = samplePaths(level);
        if (!placeShooters(level, sketch, paths)) {
            error = "no room for the shooter";
            continue;
        }
        placeCovers(level, paths);
        // Early attempts of a family look for a path long enough for the level's seconds;
        // the last ones take what the family can give, down to the validator's floor.
        if (chooseBalls(level, number, paths) < 3 && attempt % 40 < 30) {
            error = "its paths are short for its seconds";
            continue;
        }
        chooseGoals(level, number, rng);
        Verdict verdict = validate(level, paths);
        out = level;
        if (!verdict.ok()) {
            error = verdict.violations.front();
            continue;
        }
        // No level may look like one before it.
        auto copied
            = std::find_if(earlier.begin(), earlier.end(), [&](const std::vector<SampledPath>& other) {
                  return shapeDistance(paths, other) < kNearCopyDistance;
              });
        if (copied != earlier.end()) {
            error = "its tracks copy level " + std::to_string(copied - earlier.begin() + 1) + "'s";
            continue;
        }
        out = level;
        return true;
    }
    // `out` keeps the last attempt, for a designer to look at.
    error = std::string(planned.family->name) + ": " + error;
    return false;
}

} // namespace levels
