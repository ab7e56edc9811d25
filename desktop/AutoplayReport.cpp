/*
 * Spreads a batch of autoplay runs over child processes and gathers what they report into one JSON
 * document. plan turns the options into a list of runs. runAll starts a child for each, keeps at
 * most one per core going, and reads back the file that child was told to write. compose then adds
 * win rates by skill and level band, and write puts the document on disk. Results pass from child
 * to parent through a work folder in the system's temporary directory, which is removed before the
 * report is composed.
 */
#include "AutoplayReport.h"

#include "common/JsonText.h"
#include "platform/core/Version.h"

#include <json/json.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

std::string bandOf(int level)
{
    // Integer division drops the remainder, so for level 23 this is 22 / 10 * 10 + 1 = 21 and the
    // name is "21-30". A band's first level maps to itself, which lets compose pass its map keys
    // back in here.
    const int first = (level - 1) / 10 * 10 + 1;
    return std::to_string(first) + "-" + std::to_string(first + 9);
}

pid_t spawnRun(const std::string& executable, const std::vector<std::string>& args)
{
    // The array borrows the characters of executable and args, so both must outlive the spawn
    // call. posix_spawn asks for non-const pointers but leaves the text alone.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With the output of the children discarded, a run can tell the parent something only through
    // its report file and its exit status.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns an error number rather than setting errno, and pid can't be relied on
    // after a failure, so -1 is put back for runAll to test.
    if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

std::vector<AutoplayReport::Run> AutoplayReport::plan(const LaunchOptions& options)
{
    // A level range wins over a single level, and level 1 is the fallback. Levels 3 to 4 with two
    // seeds, no first seed and skill 5 give (3, 1), (3, 2), (4, 1), (4, 2) as level and seed.
    const int from = options.levelsFrom > 0 ? options.levelsFrom : (options.level > 0 ? options.level : 1);
    const int to = options.levelsFrom > 0 ? options.levelsTo : from;
    const int seeds = std::max(options.seeds, 1);
    const long firstSeed = options.seed ? *options.seed : 1;
    std::vector<Run> runs;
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
    std::error_code ignored;
    std::filesystem::path work = std::filesystem::temp_directory_path(ignored)
        / ("glimmora-report-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id has to go first: create_directories
    // returns false for one that already exists, and old run files could be taken for new results.
    std::filesystem::remove_all(work, ignored);
    if (!std::filesystem::create_directories(work, ignored)) {
        error = "cannot make a work folder in " + work.parent_path().string();
        return 1;
    }
    // hardware_concurrency may return 0 when the count is unknown, and with no slots the loop
    // below would start nothing.
    const std::size_t jobs = std::max(1u, std::thread::hardware_concurrency());
    // Results are stored by the run's place in the plan, so the report keeps that order whichever
    // child finishes first.
    std::vector<Json::Value> results(runs.size());
    std::map<pid_t, std::size_t> running;
    auto fileOf = [&](std::size_t i) { return work / ("run-" + std::to_string(i) + ".json"); };
    // Takes the run's result from its file, whatever the exit status was. When the file is
    // missing, unparsable or doesn't hold exactly one run, a lost run with the reason in "error"
    // stands in, carrying level, seed and skill so that compose still counts it in the right band.
    auto collect = [&](std::size_t i, const std::string& why) {
        const Run& run = runs[i];
        Json::Value one;
        std::ifstream in(fileOf(i), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.is_open() && parseJsonText(text, one) && one["runs"].isArray() && one["runs"].size() == 1) {
            results[i] = one["runs"][0];
        } else {
            Json::Value failed(Json::objectValue);
            failed["level"] = run.level;
            failed["seed"] = static_cast<Json::Int64>(run.seed);
            failed["skill"] = run.skill;
            failed["won"] = false;
            failed["error"] = why;
            results[i] = failed;
        }
        std::filesystem::remove_all(work / ("data-" + std::to_string(i)), ignored);
    };
    // Each pass either starts one run or waits for one child. With 4 slots and 10 runs, four
    // passes start children, and the fifth blocks until one ends and frees its slot. After the
    // last start, the loop goes on until running is empty.
    for (std::size_t i = 0; i < runs.size() || !running.empty();) {
        if (i < runs.size() && running.size() < jobs) {
            const Run& run = runs[i];
            std::vector<std::string> args { "--report", fileOf(i).string(), "--level", std::to_string(run.level),
                "--seed", std::to_string(run.seed), "--skill", std::to_string(run.skill), "--data-dir",
                (work / ("data-" + std::to_string(i))).string() };
            if (!options.language.empty()) {
                args.push_back("--lang");
                args.push_back(options.language);
            }
            const pid_t pid = spawnRun(executable, args);
            if (pid > 0) {
                running[pid] = i;
            } else {
                collect(i, "the run could not be started");
            }
            ++i;
            continue;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            break;
        }
        auto it = running.find(done);
        if (it == running.end()) {
            continue;
        }
        // The index is copied out before erase, which invalidates the iterator.
        const std::size_t finished = it->second;
        running.erase(it);
        // A child ended by a signal is shown as 128 plus the signal number, as shells do: signal 9
        // gives 137.
        collect(finished,
            "the run ended with status "
                + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
    }
    std::filesystem::remove_all(work, ignored);
    const double seconds
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return write(options.report, compose(results, options, seconds), error) ? 0 : 1;
}

Json::Value AutoplayReport::compose(const std::vector<Json::Value>& runs, const LaunchOptions& options, double seconds)
{
    Json::Value report(Json::objectValue);
    report["version"] = plat::versionString();
    Json::Value skills(Json::arrayValue);
    for (int skill : options.skills) {
        skills.append(skill);
    }
    report["skills"] = skills;
    report["seconds"] = seconds;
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
        // Bands are keyed by their first level, so levels 1 to 10 count under 1 and level 11 opens
        // the next band. The reference stays valid while other entries are added, because std::map
        // doesn't move its nodes.
        Count& band = bands[skill][(level - 1) / 10 * 10 + 1];
        ++band.runs;
        band.won += won ? 1 : 0;
        ++all[skill].runs;
        all[skill].won += won ? 1 : 0;
    }
    Json::Value summary(Json::objectValue);
    for (const auto& [skill, byBand] : bands) {
        Json::Value entry(Json::objectValue);
        auto rate = [](const Count& c) {
            Json::Value v(Json::objectValue);
            v["runs"] = c.runs;
            v["won"] = c.won;
            v["winRate"] = c.runs > 0 ? static_cast<double>(c.won) / c.runs : 0.0;
            return v;
        };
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
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "  ";
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        error = "cannot write the report " + path;
        return false;
    }
    out << Json::writeString(writer, report) << "\n";
    return static_cast<bool>(out);
}
