// A rated level is placed among ours by its middle player's win rate on the curve of our
// levels, and a rating sums up the autoplayer's runs per skill.
#include "common/LevelRater.h"
#include "common/RatingCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Json::Value run(int skill, bool won, int frames, int stars)
{
    Json::Value one(Json::objectValue);
    one["skill"] = skill;
    one["won"] = won;
    one["frames"] = frames;
    one["stars"] = stars;
    return one;
}

} // namespace

TEST(RatingCurve, PoolsLevelsThatGetEasierSoOneRateNamesOneStretch)
{
    // Level 3 won more often than level 2: both take their mean, and so does level 4
    // once level 3's pool is still below it.
    const RatingCurve curve = RatingCurve::fromShares({ 1.0, 0.6, 0.8, 0.9, 0.3 });
    const std::vector<double> expected { 1.0, 0.7666666666, 0.7666666666, 0.7666666666, 0.3 };
    ASSERT_EQ(curve.shares().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(curve.shares()[i], expected[i], 1e-6) << "level " << i + 1;
    }
}

TEST(RatingCurve, PlacesARateOnTheLevelsNearestIt)
{
    // Ten levels: 1-3 always won, then falling by a tenth a level to 0.3 at 10.
    const RatingCurve curve = RatingCurve::fromShares({ 1, 1, 1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3 });
    struct Case {
        double rate;
        LevelRater::Place place;
        int level;
    };
    for (const Case& c : {
             Case { 1.0, LevelRater::Place::Easiest, 0 },
             Case { 0.95, LevelRater::Place::Near, 2 }, // halfway between 1-3 and 4: the middle of 1-4
             Case { 0.7, LevelRater::Place::Near, 6 },
             Case { 0.62, LevelRater::Place::Near, 7 },
             Case { 0.3, LevelRater::Place::Near, 10 },
             Case { 0.21, LevelRater::Place::Near, 10 }, // within a tenth of the last
             Case { 0.1, LevelRater::Place::Hardest, 0 },
         }) {
        int level = 0;
        EXPECT_EQ(curve.place(c.rate, level), c.place) << c.rate;
        EXPECT_EQ(level, c.level) << c.rate;
    }
    int level = 0;
    EXPECT_EQ(RatingCurve().place(0.5, level), LevelRater::Place::Unknown);
}

TEST(RatingCurve, ReadsTheMiddlePlayersListAndRefusesAnythingElse)
{
    std::string error;
    const RatingCurve curve = RatingCurve::parse(R"({"skill 1": [0.2], "skill 3": [0.9, 0.95, 0.4]})", error);
    ASSERT_EQ(curve.shares().size(), 3u);
    EXPECT_NEAR(curve.shares()[1], 0.925, 1e-9);
    for (const char* text : { "", "[1]", R"({"skill 1": [0.5]})", R"({"skill 3": []})", R"({"skill 3": [0.5, 1.5]})",
             R"({"skill 3": [0.5, "much"]})" }) {
        error.clear();
        EXPECT_TRUE(RatingCurve::parse(text, error).empty()) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(LevelRater, SumsUpEachSkillsRunsAndPlacesTheMiddlePlayer)
{
    // Skill 1 loses all; skill 3 wins three of four (median of 30, 60 and 90 s); skill 5
    // wins both (median of an even count is the mean of the middle two).
    const std::vector<Json::Value> runs {
        run(1, false, 900, 0),
        run(1, false, 1200, 0),
        run(3, true, 1800, 1),
        run(3, true, 5400, 2),
        run(3, false, 2000, 0),
        run(3, true, 3600, 0),
        run(5, true, 1200, 3),
        run(5, true, 2400, 1),
        Json::Value("not a run"),
    };
    const RatingCurve curve = RatingCurve::fromShares({ 1, 0.9, 0.8, 0.75, 0.7, 0.5 });
    const LevelRater::Rating rating = LevelRater::summarize(runs, curve);
    ASSERT_EQ(rating.skills.size(), 3u);
    const LevelRater::SkillRating* beginner = rating.forSkill(1);
    const LevelRater::SkillRating* middle = rating.forSkill(3);
    const LevelRater::SkillRating* expert = rating.forSkill(5);
    ASSERT_TRUE(beginner && middle && expert);
    EXPECT_EQ(beginner->runs, 2);
    EXPECT_EQ(beginner->wins, 0);
    EXPECT_EQ(beginner->medianWinSeconds, 0);
    EXPECT_EQ(middle->runs, 4);
    EXPECT_EQ(middle->wins, 3);
    EXPECT_DOUBLE_EQ(middle->winRate, 0.75);
    EXPECT_DOUBLE_EQ(middle->medianWinSeconds, 60);
    EXPECT_DOUBLE_EQ(middle->meanStars, 0.75);
    EXPECT_DOUBLE_EQ(expert->medianWinSeconds, 30);
    EXPECT_DOUBLE_EQ(expert->meanStars, 2);
    EXPECT_EQ(rating.place, LevelRater::Place::Near);
    EXPECT_EQ(rating.nearLevel, 4);
}
