/*
 * Turns the launch options into a flat list of runs, has child processes play them and gathers
 * their answers into one JSON report on disk. runAll drives it: play groups the runs into command
 * lines and puts each answer back at its run's index, compose counts the wins, and write lays the
 * tree out as text. No state is kept between calls; what ties the steps together is the order of
 * the run list, which plan sets and play relies on. The header and the file layout also serve the
 * campaign report, so a change to either shows in both.
 */
#include "AutoplayReport.h"

#include "common/WinInterval.h"
#include "level/CustomLevel.h"
#include "platform/core/OutputFile.h"
#include "platform/core/Version.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace {

// The first level of the ten `level` is in; a level file is a band of its own.
int bandStart(int level)
{
    // Integer division drops the place within the ten: level 20 gives 19 / 10 * 10 + 1 = 11, and
    // level 21 gives 21. A band's first level maps to itself, so bandOf can be handed the map keys
    // of compose.
    return level == CustomLevel::kLevel ? CustomLevel::kLevel : (level - 1) / 10 * 10 + 1;
}

std::string bandOf(int level)
{
    if (level == CustomLevel::kLevel) {
        return "level file";
    }
    const int first = bandStart(level);
    return std::to_string(first) + "-" + std::to_string(first + 9);
}

} // namespace

std::vector<AutoplayReport::Run> AutoplayReport::plan(const LaunchOptions& options)
{
    // A level file comes before a range, a range before a single level, and 1 is the last resort.
    // With a level file `to` equals `from`, so a range given beside it has no effect.
    const int from = !options.levelFile.empty() ? CustomLevel::kLevel
        : options.levelsFrom > 0               ? options.levelsFrom
                                               : (options.level > 0 ? options.level : 1);
    const int to = options.levelsFrom > 0 && options.levelFile.empty() ? options.levelsTo : from;
    const int seeds = std::max(options.seeds, 1);
    const long firstSeed = options.seed ? *options.seed : 1;
    std::vector<Run> runs;
    // The nesting matters to play: within one skill and seed the levels ascend, and within one
    // skill and level the seeds do. Levels 1-2 with two seeds from 1 give, as level/seed, 1/1,
    // 1/2, 2/1, 2/2.
    for (int skill : options.skills) {
        for (int level = from; level <= to; ++level) {
            for (int s = 0; s < seeds; ++s) {
                runs.push_back({ level, firstSeed + s, skill });
            }
        }
    }
    return runs;
}

int AutoplayReport::runAll(
    const std::string& executable, const LaunchOptions& options, const std::vector<Run>& runs, std::string& error)
{
    const auto started = std::chrono::steady_clock::now();
    std::vector<Json::Value> results;
    // Only a failure of the whole batch stops here without a report. A single run that gave no
    // result comes back as a row with an error and is still written.
    if (!play(executable, options, runs, results, error)) {
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return write(options.report, compose(results, options, seconds), error) ? 0 : 1;
}

bool AutoplayReport::play(const std::string& executable, const LaunchOptions& options, const std::vector<Run>& runs,
    std::vector<Json::Value>& results, std::string& error, const ChildRuns::Watch* watch)
{
    // One child for each seed and skill plays its levels one after another, each from a
    // fresh start (ReportBatch). A level file is one level, so its seeds of one skill are
    // shared out among children instead, twice as many as there are cores: as fast as
    // one a core, and their ends come one by one, so that a count of them moves evenly.
    // The runs come back in the order of the plan.
    const bool oneFile = !options.levelFile.empty();
    // hardware_concurrency may return 0 when the count is unknown, and the next line divides by
    // it.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    // Rounds up, so that no more than twice the cores are needed for one skill: 100 runs on 8
    // cores give (100 + 15) / 16 = 7 a child, which makes 15 children, the last with 2 runs.
    const std::size_t perChild = oneFile ? (runs.size() + 2 * cores - 1) / (2 * cores) : 1;
    std::map<std::pair<int, long>, std::vector<std::size_t>> batches;
    std::map<int, std::size_t> ofSkill;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // With 7 a child, a skill's runs 0 to 6 get batch 0 and 7 to 13 batch 1. Each skill counts
        // from zero, so its first batch starts full.
        const long batch = oneFile ? static_cast<long>(ofSkill[runs[i].skill]++ / perChild) : runs[i].seed;
        batches[{ runs[i].skill, batch }].push_back(i);
    }
    std::vector<ChildRuns::Job> jobs;
    std::vector<std::vector<std::size_t>> members;
    // The map yields batches by skill and then batch key, not in plan order; `members` keeps the
    // plan indices of each job so that its answers can find their way back.
    for (const auto& [key, indices] : batches) {
        ChildRuns::Job job;
        const Run& first = runs[indices.front()];
        // A child is told only a first seed and a count, or a first and last level. The runs of a
        // batch must therefore be consecutive and ascending, as plan lays them out.
        if (oneFile) {
            job.args = { "--level-file", options.levelFile, "--seeds", std::to_string(indices.size()) };
        } else {
            job.args = { "--levels", std::to_string(first.level) + "-" + std::to_string(runs[indices.back()].level) };
        }
        job.args.insert(job.args.end(), { "--seed", std::to_string(first.seed), "--skill", std::to_string(key.first),
                                            "--props", options.props, "--one-process" });
        if (!options.language.empty()) {
            job.args.insert(job.args.end(), { "--lang", options.language });
        }
        // An object without "runs" sends every run of its job to the error rows below, which take
        // level, seed and skill from the plan.
        job.failed = Json::Value(Json::objectValue);
        jobs.push_back(job);
        members.push_back(indices);
    }
    std::vector<Json::Value> played;
    if (!ChildRuns::play(executable, "--report", jobs, "seeds and skills", played, error, watch)) {
        return false;
    }
    // Sized up front because the answers are filled in by plan index, job by job, and not
    // appended.
    results.assign(runs.size(), Json::Value());
    for (std::size_t j = 0; j < played.size(); ++j) {
        const Json::Value& list = played[j]["runs"];
        for (std::size_t k = 0; k < members[j].size(); ++k) {
            const Run& run = runs[members[j][k]];
            Json::Value& result = results[members[j][k]];
            // A child may report fewer runs than it was asked for: with ten levels asked and six
            // rows given, the last four become error rows. The level check keeps a row from being
            // booked to a different level.
            if (list.isArray() && k < list.size() && list[static_cast<Json::ArrayIndex>(k)]["level"].asInt() == run.level) {
                result = list[static_cast<Json::ArrayIndex>(k)];
                continue;
            }
            // A run without a result is entered as lost, so compose counts it against the win rate
            // and the totals still match the plan.
            result["level"] = run.level;
            result["seed"] = static_cast<Json::Int64>(run.seed);
            result["skill"] = run.skill;
            result["won"] = false;
            result["error"] = played[j].isMember("error") ? played[j]["error"] : Json::Value("the run did not end");
        }
    }
    return true;
}

Json::Value AutoplayReport::header(const LaunchOptions& options, double seconds)
{
    Json::Value report(Json::objectValue);
    report["version"] = plat::versionString();
    Json::Value skills(Json::arrayValue);
    for (int skill : options.skills) {
        skills.append(skill);
    }
    report["skills"] = skills;
    // The defaults for the first seed and the seed count are those of plan and must stay in step
    // with it, or the report would misstate what was played.
    report["firstSeed"] = static_cast<Json::Int64>(options.seed ? *options.seed : 1);
    report["seeds"] = std::max(options.seeds, 1);
    report["props"] = options.props;
    report["seconds"] = seconds;
    report["interval"] = "Wilson 90%";
    return report;
}

Json::Value AutoplayReport::compose(const std::vector<Json::Value>& runs, const LaunchOptions& options, double seconds)
{
    Json::Value report = header(options, seconds);
    Json::Value list(Json::arrayValue);
    struct Count {
        int runs = 0;
        int won = 0;
    };
    std::map<int, std::map<int, Count>> bands; // skill → first level of the band → count
    std::map<int, Count> all;
    for (const Json::Value& run : runs) {
        list.append(run);
        const int skill = run["skill"].asInt();
        const int level = run["level"].asInt();
        const bool won = run["won"].asBool();
        Count& band = bands[skill][bandStart(level)];
        ++band.runs;
        band.won += won ? 1 : 0;
        ++all[skill].runs;
        all[skill].won += won ? 1 : 0;
    }
    Json::Value summary(Json::objectValue);
    for (const auto& [skill, byBand] : bands) {
        Json::Value entry(Json::objectValue);
        auto rate = [](const Count& c) { return WinInterval::of(c.won, c.runs).toJson(); };
        // `all` has an entry for each skill found in `bands`, since the loop above fills both from
        // the same run.
        entry["all"] = rate(all[skill]);
        Json::Value perBand(Json::objectValue);
        for (const auto& [first, count] : byBand) {
            perBand[bandOf(first)] = rate(count);
        }
        entry["bands"] = perBand;
        summary["skill " + std::to_string(skill)] = entry;
    }
    report["summary"] = summary;
    report["runs"] = list;
    return report;
}

bool AutoplayReport::write(const std::string& path, const Json::Value& report, std::string& error)
{
    std::ostringstream text;
    writeRows(text, report, 0, false);
    text << "\n";
    if (!plat::OutputFile::writeWhole(path, text.str(), error)) {
        error = "cannot write the report " + path + ": " + error;
        return false;
    }
    return true;
}

void AutoplayReport::writeRows(std::ostream& out, const Json::Value& value, int depth, bool row)
{
    // A list of runs (or campaigns, levels) holds one row a line; an object above the
    // rows is laid out key by key, and so is a campaign, which holds its levels.
    auto rows = [](const Json::Value& v) { return v.isArray() && !v.empty() && v[0].isObject(); };
    // Decides whether an object is spread over lines. A campaign is a row at depth 2, so its
    // "levels" list opens it; a level is a row at depth 4, so its "tries" do not and it stays on
    // one line. Outside rows, a nested object is enough to open its parent.
    bool open = false;
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            open = open || (rows(value[key]) && (!row || depth <= 2)) || (!row && value[key].isObject());
        }
    }
    // The indent of the children; dropping two characters from it gives the closing bracket the
    // indent of the parent.
    const std::string indent(static_cast<std::size_t>(2 * (depth + 1)), ' ');
    if (open) {
        out << "{\n";
        const std::vector<std::string> keys = value.getMemberNames();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            out << indent << '"' << keys[i] << "\": ";
            writeRows(out, value[keys[i]], depth + 1, false);
            out << (i + 1 < keys.size() ? ",\n" : "\n");
        }
        out << indent.substr(2) << "}";
        return;
    }
    // Empty lists and lists of plain values do not count as rows and go to the compact writer.
    if (rows(value) && !row) {
        out << "[\n";
        for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
            out << indent;
            writeRows(out, value[i], depth + 1, true);
            out << (i + 1 < value.size() ? ",\n" : "\n");
        }
        out << indent.substr(2) << "]";
        return;
    }
    Json::StreamWriterBuilder compact;
    // An empty indentation makes jsoncpp put the whole value on one line, which the row layout
    // depends on.
    compact["indentation"] = "";
    // Shares and seconds to six figures: enough to read, and files a tenth the size.
    compact["precision"] = 6;
    out << Json::writeString(compact, value);
}
