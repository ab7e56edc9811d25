// The rules glimlevelcheck holds every shipped level to: one broken rule at a time, starting
// from a level that keeps them all.
#include "LevelModel.h"
#include "TrackArea.h"
#include "Validator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using levels::Level;

// A U-shaped track above a fixed shooter: up the right, back along the top.
Level goodLevel()
{
    Level level;
    level.batterys.push_back({ 240, 250, 10, "battery.png", 180 });
    std::vector<levels::Control> path;
    // Control points stand 40 apart. Each later loop starts one step past the corner, at y 440 and
    // x 380, so no corner point is entered twice.
    for (float x = 60; x <= 420; x += 40) {
        path.push_back({ x, 400 });
    }
    for (float y = 440; y <= 600; y += 40) {
        path.push_back({ 420, y });
    }
    for (float x = 380; x >= 60; x -= 40) {
        path.push_back({ x, 600 });
    }
    level.paths.push_back(path);
    // Runs parallel to paths: whoever adds a path must add its start level too, as the tests below
    // do.
    level.startZOrders.push_back(4);
    level.goals = { { 128, 1000 } };
    // Kept low because the roll-in rules depend on it: 6 balls already bring the head too near the
    // hole in time, and 30 do not fit.
    level.initBallCount = 3;
    level.totalBallCount = 20;
    return level;
}

std::vector<std::string> violations(const Level& level)
{
    // The samples are taken from the level as passed in, so a change to its control points reaches
    // the rules that look at the drawn track.
    return levels::validate(level, levels::samplePaths(level)).violations;
}

TEST(LevelRules, AGoodLevelPasses)
{
    EXPECT_EQ(violations(goodLevel()), std::vector<std::string>());
}

TEST(LevelRules, EachBrokenRuleIsNamed)
{
    // breakIt edits a fresh good level, and says is a piece of the message that must then appear.
    struct Case {
        const char* broken;
        std::function<void(Level&)> breakIt;
        const char* says;
    };
    const Case cases[] = {
        { "no goals", [](Level& l) { l.goals.clear(); }, "0 goals" },
        { "three goals",
            [](Level& l) {
                l.goals = { { 1, 60 }, { 2, 5 }, { 128, 900 } };
            },
            "3 goals" },
        { "a goal of no kind",
            [](Level& l) {
                // A single goal keeps the goal count valid, so it is the kind that gets refused.
                l.goals = { { 3, 60 } };
            },
            "goal kind 3" },
        { "a shooter image not preloaded", [](Level& l) { l.batterys[0].picName = "cannon.png"; },
            "\"cannon.png\" is not preloaded" },
        { "no background", [](Level& l) { l.background.clear(); }, "no \"game_bg\"" },
        { "a start level of 2", [](Level& l) { l.startZOrders[0] = 2; }, "starts at level 2" },
        { "the track in the score bar", [](Level& l) { l.paths[0].back().y = 760; }, "leaves the playfield" },
        { "the track over the shooter", [](Level& l) { l.batterys[0].y = 350; }, "too close to the shooter" },
        { "the track below the slider",
            [](Level& l) {
                l.gameType = 2;
                // Puts the shooter 40 under the bottom row at y 400.
                l.batterys[0].y = 360;
            },
            "too close to the shooter" },
        { "one plate", [](Level& l) { l.gameType = 1; }, "2 to 4 plates" },
        { "no room to roll in", [](Level& l) { l.initBallCount = 30; }, "too short for the roll-in" },
        { "a head at the hole within seconds of the roll-in", [](Level& l) { l.initBallCount = 6; },
            "from the roll-in to its end point (12 s at least)" },
        { "a stretch of track under two points long between two samples",
            [](Level& l) {
                auto& path = l.paths[0];
                // The points go in between x 100 and x 140, which splits one even step of 40 into
                // gaps of 1, 2.6 and 36.4.
                path.insert(path.begin() + 2, { { 101, 400 }, { 103.6f, 400 } });
            },
            "points from the one before (0.5 to 1.5)" },
        { "a hidden stretch without its cover",
            [](Level& l) {
                // Two marked nodes enclose one hidden stretch, here from x 180 to x 300 on the
                // bottom row; no cover is added for it.
                l.paths[0][3].isSegNode = true;
                l.paths[0][6].isSegNode = true;
            },
            "without its cover \"bridge_1_1.png\"" },
        { "a crossing without a bridge",
            [](Level& l) {
                std::vector<levels::Control> across;
                // Runs straight up at x 240 from y 330 to 690, over both rows of the U, with no
                // node marked as hidden.
                for (float y = 330; y <= 700; y += 40) {
                    across.push_back({ 240, y });
                }
                l.paths.push_back(across);
                l.startZOrders.push_back(4);
            },
            "outside a bridge" },
    };
    for (const Case& c : cases) {
        Level level = goodLevel();
        c.breakIt(level);
        auto found = violations(level);
        bool named = false;
        for (const std::string& v : found) {
            // One match is enough: a change may break further rules as well, and those messages
            // are let through.
            named = named || v.find(c.says) != std::string::npos;
        }
        EXPECT_TRUE(named) << c.broken << ": " << testing::PrintToString(found);
    }
}

TEST(LevelRules, ACoveredBridgeIsAllowed)
{
    // A second track passes under the first one's top row at a bridge.
    Level level = goodLevel();
    std::vector<levels::Control> across;
    // Starts above the bottom row, so only the top row at y 600 is crossed. The steps of 30 land
    // exactly on 520 and 640, the two ends of the hidden stretch; with another start or step the
    // equality test could miss them.
    for (float y = 460; y <= 720; y += 30) {
        across.push_back({ 240, y, y == 520 || y == 640 });
    }
    level.paths.push_back(across);
    level.startZOrders.push_back(4);
    auto paths = levels::samplePaths(level);
    auto hidden = levels::hiddenStretches(paths[1]);
    ASSERT_EQ(hidden.size(), 1u);
    // The cover lies where the tracks cross and is named for the second track's first hidden
    // stretch; both numbers count from 1.
    level.covers.push_back({ levels::coverName(2, 1, false), 240, 600, 0, 1, 2 });
    for (const std::string& v : violations(level)) {
        EXPECT_EQ(v.find("outside a bridge"), std::string::npos) << v;
        EXPECT_EQ(v.find("cover"), std::string::npos) << v;
    }
}

// Two levels are copies when their tracks cover the same ground, whichever way each
// runs, in whichever order the file lists them and mirrored either way; tracks that
// only touch are not.
TEST(LevelShapes, CopiesShareTheirGroundAndOtherTracksDoNot)
{
    Level level = goodLevel();
    // Applies the change to every control point of a copy, so level itself stays as the common
    // reference.
    auto moved = [&](auto change) {
        Level other = level;
        for (auto& path : other.paths) {
            for (auto& c : path) {
                change(c);
            }
        }
        return levels::TrackArea(levels::samplePaths(other));
    };
    levels::TrackArea area(levels::samplePaths(level));
    Level backwards = level;
    std::reverse(backwards.paths[0].begin(), backwards.paths[0].end());
    Level two = level;
    std::vector<levels::Control> across;
    for (float y = 330; y <= 700; y += 40) {
        across.push_back({ 240, y });
    }
    two.paths.push_back(across);
    two.startZOrders.push_back(4);
    Level swapped = two;
    std::swap(swapped.paths[0], swapped.paths[1]);

    struct Case {
        const char* other;
        levels::TrackArea area;
        float low, high;
    };
    // The top to bottom mirror turns about y 413, taking the rows from 400 and 600 to 426 and 226,
    // so a high overlap needs a comparison that tries mirrored ground too. Moved down by 92, the
    // rows lie at 308 and 508 and miss the old ones, but the right side still shares y 400 to 508,
    // hence a limit above zero.
    const Case cases[] = {
        { "itself", area, 0.99f, 1.0f },
        { "run backwards", levels::TrackArea(levels::samplePaths(backwards)), 0.97f, 1.0f },
        { "mirrored left to right", moved([](auto& c) { c.x = levels::kCanvasWidth - c.x; }), 0.97f, 1.0f },
        { "mirrored top to bottom", moved([](auto& c) { c.y = 826 - c.y; }), 0.97f, 1.0f },
        { "moved by a quarter groove", moved([](auto& c) { c.y += 12; }), levels::kOverlapLimit, 0.8f },
        { "moved by two grooves", moved([](auto& c) { c.y -= 92; }), 0.0f, 0.3f },
        { "with a second chain beside it", levels::TrackArea(levels::samplePaths(two)), 0.55f, 0.9f },
    };
    for (const Case& c : cases) {
        float overlap = area.overlap(c.area);
        EXPECT_GE(overlap, c.low) << c.other;
        EXPECT_LE(overlap, c.high) << c.other;
        EXPECT_FLOAT_EQ(overlap, c.area.overlap(area)) << c.other << ": the overlap is the same both ways";
    }
    levels::TrackArea twoArea(levels::samplePaths(two));
    EXPECT_FLOAT_EQ(twoArea.overlap(levels::TrackArea(levels::samplePaths(swapped))), 1.0f);
}

// The area is the groove as drawn: its length times its width, and the rounded ends.
TEST(LevelShapes, TheAreaIsTheGrooveAsDrawn)
{
    auto paths = levels::samplePaths(goodLevel());
    // Samples lie about one point apart, so their number serves as the length.
    float length = static_cast<float>(paths[0].points.size());
    // The two round ends make one full circle of the track's width, and 0.785 is about pi / 4.
    float drawn = length * levels::kTrackWidth + levels::kTrackWidth * levels::kTrackWidth * 0.785f;
    float cells = static_cast<float>(levels::TrackArea(paths).cells() * levels::TrackArea::kCell * levels::TrackArea::kCell);
    EXPECT_NEAR(cells / drawn, 1.0f, 0.05f);
}

// The file form survives a round trip, goals in the game's order.
TEST(LevelFile, RoundTrips)
{
    Level level = goodLevel();
    // Kind 128 stands before 8, so a reader or writer that sorted goals by kind would fail the
    // comparison below.
    level.goals = { { 128, 5000 }, { 8, 20 } };
    level.covers.push_back({ "bridge_1_1.png", 120.5f, 300.0f, 15, 1.5f, 2 });
    level.cross.push_back({ "deck_1_1.png", 120.5f, 300.0f, 0, 1, 3 });
    Level back;
    std::string error;
    ASSERT_TRUE(levels::fromJson(levels::toJson(level), back, error)) << error;
    EXPECT_EQ(back.goals, level.goals);
    ASSERT_EQ(back.paths.size(), 1u);
    ASSERT_EQ(back.paths[0].size(), level.paths[0].size());
    // Exact comparison of floats is intended: the text form must not lose any of the value.
    EXPECT_EQ(back.paths[0][5].x, level.paths[0][5].x);
    EXPECT_EQ(back.covers[0].rotation, 15);
    EXPECT_EQ(back.covers[0].scale, 1.5f);
    EXPECT_EQ(back.cross[0].zOrder, 3);
    EXPECT_EQ(back.batterys[0].picName, "battery.png");
    // Valid JSON, but a list where a level has to be an object.
    EXPECT_FALSE(levels::fromJson("[1, 2]", back, error));
}

} // namespace
