/*
 * Holds the borrowed host rater and turns finished runs into a rating. summarize groups the runs
 * by skill, works out each group's win rate, stars and median winning time, then places the level
 * on the curve by the middle skill's win rate.
 */
#include "common/LevelRater.h"

#include "common/RatingCurve.h"

#include <algorithm>

namespace {

LevelRater* gHost = nullptr;

// The game runs at 60 frames a second.
constexpr double kFramesPerSecond = 60;

} // namespace

LevelRater* LevelRater::host()
{
    return gHost;
}

void LevelRater::setHost(LevelRater* rater)
{
    gHost = rater;
}

const LevelRater::SkillRating* LevelRater::Rating::forSkill(int skill) const
{
    for (const SkillRating& one : skills) {
        if (one.skill == skill) {
            // Points into `skills`, so it holds only while that vector is unchanged.
            return &one;
        }
    }
    return nullptr;
}

LevelRater::Rating LevelRater::summarize(const std::vector<Json::Value>& runs, const RatingCurve& curve)
{
    Rating rating;
    for (int skill : kSkills) {
        SkillRating one;
        one.skill = skill;
        std::vector<double> winSeconds;
        int stars = 0;
        for (const Json::Value& run : runs) {
            // Entries that are not objects are skipped, and a run whose skill is not in kSkills
            // counts nowhere.
            if (!run.isObject() || run["skill"].asInt() != skill) {
                continue;
            }
            ++one.runs;
            if (run["won"].asBool()) {
                ++one.wins;
                stars += run["stars"].asInt();
                winSeconds.push_back(run["frames"].asDouble() / kFramesPerSecond);
            }
        }
        if (one.runs > 0) {
            one.winRate = static_cast<double>(one.wins) / one.runs;
            // Divided by all runs, so a loss counts as no stars: wins with 3 and 2 stars in four
            // runs give 1.25.
            one.meanStars = static_cast<double>(stars) / one.runs;
        }
        if (!winSeconds.empty()) {
            std::sort(winSeconds.begin(), winSeconds.end());
            const std::size_t half = winSeconds.size() / 2;
            // An even count takes the mean of the middle two: 40, 50, 70 and 90 s give 60.
            one.medianWinSeconds = winSeconds.size() % 2 == 1 ? winSeconds[half]
                                                              : (winSeconds[half - 1] + winSeconds[half]) / 2;
        }
        rating.skills.push_back(one);
    }
    // Without runs at the middle skill, `place` keeps its default.
    if (const SkillRating* middle = rating.forSkill(kMiddleSkill); middle && middle->runs > 0) {
        rating.place = curve.place(middle->winRate, rating.nearLevel);
    }
    return rating;
}
