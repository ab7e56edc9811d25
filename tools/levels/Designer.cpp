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

constexpr float kDesignOverlap = 0.45f;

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

// Moves a shape drawn on the canvas grid: leans it a little (shrinking it only where
// the lean would push it past the field) and shifts it within the room the field leaves, so that a family drawn again
// covers new ground.
void nudgeInField(Sketch& k, Rng& rng, float bottom)
{
    constexpr float kLeft = 30, kRight = kCanvasWidth - 30, kTop = 714;
    float lean = rng.uniform(-0.08f, 0.08f);
    float c = 1;
    float sn = 0;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    auto turned = [&](Point p) {
        float x = p.x - kCentreX;
        float y = p.y - kCentreY;
        return Point { kCentreX + x * c - y * sn, kCentreY + x * sn + y * c };
    };
    auto measure = [&] {
        x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Poly& poly : k.chains) {
            for (const Point& p : poly) {
                Point q = turned(p);
                x0 = std::min(x0, q.x);
                x1 = std::max(x1, q.x);
                y0 = std::min(y0, q.y);
                y1 = std::max(y1, q.y);
            }
        }
        return std::min({ 1.0f, (kRight - kLeft) / std::max(1.0f, x1 - x0), (kTop - bottom) / std::max(1.0f, y1 - y0) });
    };
    c = std::cos(lean);
    sn = std::sin(lean);
    // A lean that would push the shape past the field is left out; a shape larger
    // than the field shrinks into it.
    float fit = measure();
    if (fit < 1) {
        c = 1;
        sn = 0;
        fit = measure();
    }
    float width = (x1 - x0) * fit;
    float height = (y1 - y0) * fit;
    float toX = kLeft + rng.uniform(0, std::max(0.0f, kRight - kLeft - width));
    float toY = bottom + rng.uniform(0, std::max(0.0f, kTop - bottom - height));
    auto moved = [&](Point p) {
        Point q = turned(p);
        return Point { toX + (q.x - x0) * fit, toY + (q.y - y0) * fit };
    };
    for (Poly& poly : k.chains) {
        for (Point& p : poly) {
            p = moved(p);
        }
    }
    k.shooterHint = moved(k.shooterHint);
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

int chainsOf(int n)
{
    if (n == 80 || n == 90) {
        return 3;
    }
    // Two chains feed twice as fast as one, and hold the player to a short, fierce
    // level: one level in ten from 21 on, and one more from 51.
    bool two = (n > 20 && n % 10 == 3) || (n > 50 && n % 10 == 7);
    return two ? 2 : 1;
}

// How many levels before n have as many chains as n.
int rankAmong(int n)
{
    int rank = 0;
    for (int m = 2; m < n; ++m) {
        rank += chainsOf(m) == chainsOf(n) ? 1 : 0;
    }
    return rank;
}

struct Entry {
    const char* family;
    // The shooter of the family's even rounds, and of its odd ones.
    ShooterKind shooter[2];
    const char* alternate = nullptr;
};

// One chain: the families in an order where neighbours never look alike; each comes
// back every sixteen single-chain levels, with the other shooter every other round.
Plan singlePlan(int n)
{
    using enum ShooterKind;
    static const Entry kSingles[] = {
        { "spiral in", { Fixed, Fixed } },
        { "serpentine", { Slider, Slider } },
        { "clover", { Fixed, Plates } },
        { "wanderer", { Fixed, Fixed } },
        { "figure eight", { Plates, Fixed } },
        { "coil", { Fixed, Slider } },
        { "spiral out", { Fixed, Fixed } },
        { "side entry", { Plates, Fixed } },
        { "zigzag", { Slider, Slider } },
        { "lissajous", { Fixed, Plates } },
        { "horseshoe", { Slider, Slider } },
        { "rim", { Fixed, Fixed } },
        { "diagonal zigzag", { Slider, Slider } },
        { "hook", { Fixed, Fixed } },
        { "loop", { Plates, Fixed } },
        { "cardioid", { Fixed, Fixed } },
    };
    constexpr int kCount = static_cast<int>(sizeof kSingles / sizeof kSingles[0]);
    int rank = rankAmong(n);
    const Entry& e = kSingles[rank % kCount];
    ShooterKind shooter = e.shooter[(rank / kCount) % 2];
    const PathFamily* family = &pathFamily(e.family);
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
    if (n == 100) {
        // The finale: the longest chain of all, looping under its own bridges, shot at
        // from three plates.
        return plan("loop", Plates, 3, "coil");
    }
    if (chainsOf(n) == 3) {
        static const char* const kTriples[] = { "triple spiral", "triple arches" };
        const PathFamily& family = pathFamily(kTriples[rankAmong(n) % 2]);
        return plan(family.name, family.shooters.front());
    }
    if (chainsOf(n) == 2) {
        // The first level of two chains is two spirals, a shooter in the open between
        // them. Columns pressed low on a late level leave a fixed shooter no room but a
        // corner, half the field a long flat shot away: their second round slides along
        // the bottom instead, or gives way to another pair of tracks.
        static const Entry kTwins[] = {
            { "twin spiral", { Fixed, Fixed } },
            { "twin columns", { Fixed, Slider } },
            { "stacked vortex", { Fixed, Plates } },
            { "twin serpents", { Fixed, Fixed } },
            { "twin rings", { Fixed, Fixed }, "twin spiral" },
            { "stacked vortex", { Fixed, Fixed }, "twin spiral" },
            { "twin terraces", { Plates, Plates }, "stacked vortex" },
        };
        constexpr int kCount = static_cast<int>(sizeof kTwins / sizeof kTwins[0]);
        int rank = rankAmong(n);
        const Entry& e = kTwins[rank % kCount];
        ShooterKind shooter = e.shooter[(rank / kCount) % 2];
        return plan(e.family, shooter, shooter == Plates ? 3 : 0, e.alternate ? e.alternate : "");
    }
    return singlePlan(n);
}

} // namespace

const Theme& themeOf(int levelNumber)
{
    int g = std::clamp((levelNumber - 1) / kLevelsPerTheme, 0, 9);
    return kThemes[g];
}

bool designLevel(int number, const std::vector<TrackArea>& earlier, Level& out, std::string& error)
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
    // The stand-ins are tried from a place in the registry that moves with the level,
    // so that no one family stands in for all.
    std::vector<const PathFamily*> standIns;
    for (const PathFamily& f : pathFamilies()) {
        if (f.standsIn && f.chains == plan.family->chains) {
            standIns.push_back(&f);
        }
    }
    for (size_t r = 0; r < standIns.size(); ++r) {
        const PathFamily* f = standIns[(r + static_cast<size_t>(number) * 5) % standIns.size()];
        if (std::find(families.begin(), families.end(), f) == families.end()) {
            families.push_back(f);
        }
    }
    const Plan planned = plan;
    Level best;
    float bestOverlap = kOverlapLimit;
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
        // Two and three chains share the field, so each keeps a longer track.
        float length = plan.family->chains > 1 ? std::max(0.7f, 1 - progress) : 1 - progress;
        Sketch sketch = plan.family->sketch(rng, length);
        bool freeForm = plan.family->freeForm;
        if (freeForm) {
            varyInField(sketch, rng, 0.25f);
        } else if (attempt % 40 >= 6) {
            // A sliding shooter keeps the bottom of the field to itself.
            nudgeInField(sketch, rng, plan.shooter == ShooterKind::Slider ? 244 : 112);
        }
        sketch.shooter = plan.shooter;
        sketch.plates = plan.plates;
        if (plan.tunnel) {
            sketch.tunnel = rng.range(110, 150);
        }
        Level level;
        level.number = number;
        level.theme = themeOf(number).name;
        level.family = plan.family->name;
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
        if (chooseBalls(level, number, paths) < 3 && attempt % 40 < (plan.family->chains > 1 ? 10 : 20)) {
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
        // No level may look like one before it: the designer keeps a margin below the
        // rule, so a level tuned later stays clear of it.
        TrackArea area(paths);
        float nearest = 0;
        int copied = 0;
        for (size_t e = 0; e < earlier.size(); ++e) {
            float overlap = area.overlap(earlier[e]);
            if (overlap > nearest) {
                nearest = overlap;
                copied = static_cast<int>(e) + 1;
            }
        }
        if (nearest >= kDesignOverlap) {
            error = "its tracks copy level " + std::to_string(copied) + "'s";
            if (nearest < bestOverlap) {
                bestOverlap = nearest;
                best = level;
            }
            continue;
        }
        out = level;
        return true;
    }
    // Inside the margin but within the rule, the attempt that shares least will do.
    if (bestOverlap < kOverlapLimit) {
        out = best;
        return true;
    }
    // `out` keeps the last attempt, for a designer to look at.
    error = std::string(planned.family->name) + ": " + error;
    return false;
}

} // namespace levels
