/*
 * Plays whole campaigns in child processes, one for each seed and skill, and reduces their level
 * records to figures per skill and band. runAll builds the command lines, unwraps what the
 * children report and hands the list to compose, which puts the shared report header, the summary
 * and the full campaigns together. summarise does the counting through Tally, one for each band
 * and one for the skill as a whole. A campaign that failed stays in the list, marked by its
 * "error" member, and is counted apart.
 */
#include "CampaignReport.h"

#include "AutoplayReport.h"
#include "ChildRuns.h"
#include "common/WinInterval.h"

#include <algorithm>
#include <chrono>
#include <map>

namespace {

constexpr int kBand = 10;

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 30, 40, 50 and
// 70 give 45; an empty list gives 0, which then means that there was nothing to measure.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

// What a band of levels (or a whole campaign) adds up to over every player of a skill.
struct Tally {
    int levels = 0;
    int firstTries = 0;
    int won = 0;
    int walls = 0;
    int tries = 0;
    int stars = 0;
    std::vector<double> winSeconds;

    void add(const Json::Value& level)
    {
        ++levels;
        firstTries += level["firstTryWon"].asBool() ? 1 : 0;
        won += level["won"].asBool() ? 1 : 0;
        walls += level["wall"].asBool() ? 1 : 0;
        tries += level["attempts"].asInt();
        stars += level["stars"].asInt();
        // Only won levels are timed, and "seconds" is the winning try alone, so walls and lost
        // tries do not stretch the median.
        if (level["won"].asBool()) {
            winSeconds.push_back(level["seconds"].asDouble());
        }
    }

    Json::Value toJson() const
    {
        Json::Value out(Json::objectValue);
        out["levels"] = levels;
        out["firstTry"] = WinInterval::of(firstTries, levels).toJson();
        out["won"] = WinInterval::of(won, levels).toJson();
        out["walls"] = walls;
        out["triesPerLevel"] = levels ? static_cast<double>(tries) / levels : 0.0;
        out["starsPerLevel"] = levels ? static_cast<double>(stars) / levels : 0.0;
        out["medianWinSeconds"] = median(winSeconds);
        return out;
    }
};

std::string bandName(int first)
{
    return std::to_string(first) + "-" + std::to_string(first + kBand - 1);
}

} // namespace

int CampaignReport::firstLevel(const LaunchOptions& options)
{
    // A levelsFrom above 0 is the sign that a range was given; lastLevel tests the same field, so
    // that both ends come from the range or both from the default.
    return options.levelsFrom > 0 ? options.levelsFrom : 1;
}

int CampaignReport::lastLevel(const LaunchOptions& options)
{
    return options.levelsFrom > 0 ? options.levelsTo : 100;
}

std::vector<CampaignReport::Campaign> CampaignReport::plan(const LaunchOptions& options)
{
    const int seeds = std::max(options.seeds, 1);
    const long firstSeed = options.seed ? *options.seed : 1;
    std::vector<Campaign> campaigns;
    for (int skill : options.skills) {
        for (int s = 0; s < seeds; ++s) {
            campaigns.push_back({ firstSeed + s, skill });
        }
    }
    return campaigns;
}

int CampaignReport::runAll(const std::string& executable, const LaunchOptions& options,
    const std::vector<Campaign>& campaigns, std::string& error)
{
    const auto started = std::chrono::steady_clock::now();
    const std::string levels = std::to_string(firstLevel(options)) + "-" + std::to_string(lastLevel(options));
    std::vector<ChildRuns::Job> jobs;
    for (const Campaign& campaign : campaigns) {
        ChildRuns::Job job;
        job.args = { "--seed", std::to_string(campaign.seed), "--skill", std::to_string(campaign.skill), "--levels",
            levels, "--attempts", std::to_string(options.attempts), "--props", options.props };
        if (!options.language.empty()) {
            job.args.insert(job.args.end(), { "--lang", options.language });
        }
        // Carries the seed and skill so that summarise can still group a campaign that did not
        // come back under its player, and an empty level list so that it adds nothing to the
        // tallies.
        job.failed = Json::Value(Json::objectValue);
        job.failed["seed"] = static_cast<Json::Int64>(campaign.seed);
        job.failed["skill"] = campaign.skill;
        job.failed["levels"] = Json::Value(Json::arrayValue);
        jobs.push_back(job);
    }
    std::vector<Json::Value> played;
    if (!ChildRuns::play(executable, "--campaign", jobs, "campaigns", played, error)) {
        return 1;
    }
    std::vector<Json::Value> results;
    for (const Json::Value& one : played) {
        const Json::Value& list = one["campaigns"];
        // A child reports a list holding its single campaign, which is taken out here. An answer
        // of another shape is kept as it is, so a failed campaign still has its place in the
        // report.
        results.push_back(list.isArray() && list.size() == 1 ? list[0] : one);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return AutoplayReport::write(options.campaign, compose(results, options, seconds), error) ? 0 : 1;
}

Json::Value CampaignReport::compose(
    const std::vector<Json::Value>& campaigns, const LaunchOptions& options, double seconds)
{
    Json::Value report = AutoplayReport::header(options, seconds);
    report["levels"] = std::to_string(firstLevel(options)) + "-" + std::to_string(lastLevel(options));
    report["attempts"] = options.attempts;
    report["summary"] = summarise(campaigns);
    Json::Value list(Json::arrayValue);
    for (const Json::Value& campaign : campaigns) {
        list.append(campaign);
    }
    report["campaigns"] = list;
    return report;
}

Json::Value CampaignReport::summarise(const std::vector<Json::Value>& campaigns)
{
    std::map<int, std::map<int, Tally>> bands; // skill -> first level of the band
    std::map<int, Tally> all;
    std::map<int, std::vector<double>> coinsAtEnd;
    std::map<int, int> failed;
    for (const Json::Value& campaign : campaigns) {
        const int skill = campaign["skill"].asInt();
        // A failed campaign's levels, if it has some, still count below, since each was played to
        // its end. Its final coins do not, as the campaign never reached its last level.
        if (campaign.isMember("error")) {
            ++failed[skill];
        }
        for (const Json::Value& level : campaign["levels"]) {
            const int n = level["level"].asInt();
            // The band's first level is the key: level 20 gives 19 / 10 * 10 + 1 = 11, which
            // bandName turns into "11-20".
            bands[skill][(n - 1) / kBand * kBand + 1].add(level);
            all[skill].add(level);
        }
        if (!campaign.isMember("error")) {
            coinsAtEnd[skill].push_back(campaign["coinsAtEnd"].asDouble());
        }
    }
    Json::Value summary(Json::objectValue);
    // A skill gets an entry only if at least one level was recorded for it, because the entries
    // follow `bands`.
    for (const auto& [skill, byBand] : bands) {
        Json::Value entry(Json::objectValue);
        entry["all"] = all[skill].toJson();
        // Each campaign is in exactly one of the two counts: 19 finished and 1 failed make 20,
        // with the median coins taken over the 19.
        entry["campaigns"] = static_cast<int>(coinsAtEnd[skill].size()) + failed[skill];
        entry["failedCampaigns"] = failed[skill];
        entry["medianCoinsAtEnd"] = median(coinsAtEnd[skill]);
        Json::Value perBand(Json::objectValue);
        for (const auto& [first, tally] : byBand) {
            perBand[bandName(first)] = tally.toJson();
        }
        entry["bands"] = perBand;
        summary["skill " + std::to_string(skill)] = entry;
    }
    return summary;
}
