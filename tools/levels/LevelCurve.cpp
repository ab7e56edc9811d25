#include "LevelCurve.h"

#include "Designer.h"
#include "Shapes.h"
#include "Tuning.h"
#include "Validator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace levels {

namespace {

int roundTo(float v, int step)
{
    return std::max(step, static_cast<int>(std::round(v / step)) * step);
}

// How hard level n presses, from 0 (level 1) to 1 (level 100): the one curve every
// lever below reads, so the hundred rise together.
float pressureOf(int n)
{
    return std::pow(static_cast<float>(n - 1) / (kLevelCount - 1), 0.85f);
}

// Seconds the head of a chain needs from the end of the roll-in to the end point: long
// for a beginner, never under the validator's floor. More chains share the player's
// shots, so each gets a little longer.
float playSecondsFor(int n, int chains)
{
    if (chains >= 3) {
        // Three chains fill the cavern; their pressure is in their number.
        return kPlaySeconds + 0.4f;
    }
    return lerp(40, kPlaySeconds + 2.5f, pressureOf(n)) + 0.5f * static_cast<float>(chains - 1);
}

// What one step of a level's ease leaves of its supply and of its goals' amounts (a
// step below zero asks for more).
float easeFactor(int n)
{
    return std::max(0.2f, 1 - 0.125f * static_cast<float>(easeOf(n)));
}

// Balls fed in after the roll-in, per chain. The feed runs at one ball every 0.6 s
// whatever the level, so the supply is the length of the level: a chain alone is held
// off by a player who keeps shooting, and its supply gives a minute or two of play (the
// score star wants a long level), eased only a little. Two and three chains feed twice
// and three times as fast, so each is short, and easing takes more of it away.
int supplyFor(int n, int chains, int jewelKind)
{
    float p = pressureOf(n);
    if (chains == 1) {
        float ease = std::max(0.5f, 1 - 0.1f * static_cast<float>(easeOf(n)));
        float base = n <= 5 ? 32 + 2 * static_cast<float>(n - 1) : lerp(72, 160, p);
        // The finale is the longest level of all.
        base *= n == kLevelCount ? 1.1f : 1.0f;
        return static_cast<int>(std::round(base * ease));
    }
    float share = chains == 2 ? 0.3f : 0.22f;
    // Where jewels are asked for, easing never takes more than half: a chain of a few
    // lone balls leaves nothing to match, and clears without a combo.
    float ease = std::max(jewelKind ? 0.5f : 0.25f, easeFactor(n));
    return static_cast<int>(std::round(lerp(14, 64, p) * share * ease));
}

// The amount of one goal. Each chain more shares the player's shots, so the clock asks
// for less; a clock beside jewels is the time to find them in, so those ask for fewer.
int goalAmount(int kind, int other, int n, int chains, int balls)
{
    float p = pressureOf(n);
    // The finale asks for a third more than the curve: it is the last thing to master.
    float ease = easeFactor(n) * (n == kLevelCount ? 1.3f : 1.0f);
    bool clocked = other == 1;
    switch (kind) {
    case 128: {
        // A removed chain ball scores about 30 with the shot balls that go with it, and
        // on a long level of one chain the combos and the runs of removing shots bring
        // as much again to a good player: late levels ask for that.
        // With a clock, only what can be cleared in its time.
        float perBall = chains == 1 ? lerp(12, 50, p) : 30 * lerp(0.4f, 0.75f, p);
        return roundTo(static_cast<float>(balls) * perBall * ease * (clocked ? 0.6f : 1.0f), 100);
    }
    case 1: {
        // The first levels are short; the second teaches the clock.
        float seconds = chains == 1 && n > 5 ? lerp(60, 110, p) : lerp(45, 80, p);
        if (chains > 1) {
            // Holding back two or three chains while working for a second goal is the
            // hardest thing a level asks.
            seconds *= other ? (chains == 2 ? 0.7f : 0.55f) : (chains == 2 ? 0.8f : 0.65f);
        }
        // Beside another goal the clock is also the time to reach it in, so easing
        // shortens it less. Never under half a minute: a shorter clock is over before the
        // player has read the level.
        int shortest = chains == 1 && n > 5 ? 60 : 30;
        return std::max(shortest, roundTo(seconds * (other ? (1 + ease) / 2 : ease), 5));
    }
    case 2: {
        // A long level of one chain brings a jewel every few seconds to a player who
        // makes combos on purpose.
        float jewels = lerp(1, chains == 1 ? 20 : 4, p) * (clocked ? 0.6f : 1.0f) * ease;
        return std::max(1, static_cast<int>(std::round(jewels)));
    }
    default: {
        // Only one combo in five or so is of the colour asked for.
        bool room = !clocked && p > 0.5f;
        float jewels = chains == 1 ? lerp(1, 5, p) * ease * (clocked ? 0.6f : 1.0f) : room ? lerp(1, 2, p) * ease : 1;
        return std::max(1, static_cast<int>(std::round(jewels)));
    }
    }
}

} // namespace

int chooseBalls(Level& level, int n, const std::vector<SampledPath>& paths)
{
    int shortest = 1 << 30;
    for (const SampledPath& p : paths) {
        shortest = std::min(shortest, p.endPointIndex);
    }
    int chains = static_cast<int>(paths.size());
    float seconds
        = std::max(kPlaySeconds + 0.4f, playSecondsFor(n, chains) + 2.0f * static_cast<float>(easeOf(n)));
    // The head stands one ball length per ball in, plus the last roll-in step.
    int room = static_cast<int>((static_cast<float>(shortest) - 8 - seconds * kFramesPerSecond) / kBallSize);
    level.initBallCount = std::clamp(room, 3, 40);
    level.totalBallCount = supplyFor(n, chains, 0);
    return room;
}

void chooseGoals(Level& level, int n, glimtools::Random& rng)
{
    std::vector<int> kinds;
    int colour = rng.range(0, 4);
    float p = pressureOf(n);
    // Jewels of one colour hang on the colours of the combos; they come once a player
    // has learnt to make combos at will.
    // Not on a field of several chains, where every shot is needed to hold them back.
    bool oneChain = level.paths.size() == 1;
    const int pool[4] = { 128, n > 30 && oneChain ? 4 << colour : 2, 2, 1 };
    int first;
    if (n == 2) {
        // The second level teaches the clock: survive it (and the pause prop is the
        // play-through's way of doing so).
        first = 1;
    } else if (n <= 5) {
        first = 128;
    } else if (level.paths.size() >= 3) {
        // Three chains fill the cavern: the player holds them off for a time.
        first = 1;
        rng.range(0, 3); // drawn as the pool's pick draws it, so the dice after run on alike
    } else {
        first = pool[(n + rng.range(0, 3)) % 4];
    }
    kinds.push_back(first);
    if (n >= 8 && rng.chance(lerp(0.3f, 0.7f, p))) {
        int second = first;
        for (int tries = 0; second == first && tries < 16; ++tries) {
            second = pool[rng.range(0, 3)];
        }
        if (second != first) {
            kinds.push_back(second);
        }
    }
    int chains = static_cast<int>(level.paths.size());
    int jewels = 0;
    for (int kind : kinds) {
        if (kind >= 2 && kind <= 64) {
            jewels = kind;
        }
    }
    if (jewels) {
        level.totalBallCount = supplyFor(n, chains, jewels);
    }
    int balls = chains * (level.initBallCount + level.totalBallCount);
    std::vector<std::pair<int, int>> goals;
    for (int kind : kinds) {
        int other = 0;
        for (int k : kinds) {
            other = k == kind ? other : k;
        }
        goals.push_back({ kind, goalAmount(kind, other, n, chains, balls) });
    }
    // The game lists goals by the byte-wise order of their names; so does the file.
    std::sort(goals.begin(), goals.end(),
        [](const auto& a, const auto& b) { return std::to_string(a.first) < std::to_string(b.first); });
    level.goals = goals;
}

} // namespace levels
