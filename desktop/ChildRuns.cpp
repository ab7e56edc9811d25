/*
 * Runs a list of jobs as child processes, at most one per core at a time, and gathers one JSON
 * result for each. play() fills the free slots, then waits for a child to end; the `running` map
 * leads from a process id back to the job's index, so results land in job order whatever order the
 * children end in. A job that leaves no JSON object gets its `failed` value with an error, and the
 * other jobs go on. With a Watch the wait is a poll that can be stopped; without one it blocks.
 */
#include "ChildRuns.h"

#include "common/JsonText.h"

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <csignal>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Returns the child's process id, or -1 when it cannot be started. The argument pointers borrow
// the caller's strings, which outlive the call. Output goes to /dev/null, so that the children do
// not write into the parent's progress line.
pid_t spawnRun(const std::string& executable, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// "glimmora: 120 of 6000 runs, 41 s": rewritten in place on a terminal, otherwise a line
// at every tenth of the work.
class Progress {
public:
    Progress(std::size_t total, const std::string& unit)
        : mTotal(total)
        , mUnit(unit)
        , mTerminal(isatty(STDERR_FILENO) != 0)
        , mStarted(std::chrono::steady_clock::now())
    {
    }
    void done(std::size_t finished)
    {
        // `finished` has to be at least 1, as finished - 1 would wrap round at 0. The line is due
        // when the tenth changes: of 6000, 599 gives 0 and 600 gives 1, so 600 prints.
        const bool tenth = mTotal > 0 && finished * 10 / mTotal != (finished - 1) * 10 / mTotal;
        if (!mTerminal && !tenth && finished != mTotal) {
            return;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - mStarted).count();
        std::fprintf(stderr, "%sglimmora: %zu of %zu %s, %.0f s%s", mTerminal ? "\r" : "", finished, mTotal,
            mUnit.c_str(), seconds, mTerminal && finished < mTotal ? "" : "\n");
        std::fflush(stderr);
    }

private:
    std::size_t mTotal;
    std::string mUnit;
    bool mTerminal;
    std::chrono::steady_clock::time_point mStarted;
};

} // namespace

namespace {

// The next child of `running` to end, with its status: waited for in turn, so that a
// stop is seen within a few milliseconds; -1 once the watch says stop.
pid_t nextEnded(const std::map<pid_t, std::size_t>& running, const ChildRuns::Watch& watch, int& status)
{
    while (!watch.stop || !watch.stop->load()) {
        for (const auto& [pid, index] : running) {
            // WNOHANG returns 0 for a child that still runs. Asking by process id leaves children
            // started elsewhere in the process for their own waiters.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                return pid;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

} // namespace

bool ChildRuns::play(const std::string& executable, const std::string& outputOption, const std::vector<Job>& jobs,
    const std::string& unit, std::vector<Json::Value>& results, std::string& error, const Watch* watch)
{
    std::error_code ignored;
    const std::filesystem::path work
        = std::filesystem::temp_directory_path(ignored) / ("glimmora-runs-" + std::to_string(getpid()));
    // create_directories returns false for a folder that already exists, so one left by an earlier
    // process with the same id must go first.
    std::filesystem::remove_all(work, ignored);
    if (!std::filesystem::create_directories(work, ignored)) {
        error = "cannot make a work folder in " + work.parent_path().string();
        return false;
    }
    // hardware_concurrency may return 0, and with no slots no job would ever start.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    results.assign(jobs.size(), Json::Value());
    std::map<pid_t, std::size_t> running;
    Progress progress(jobs.size(), unit);
    std::size_t finished = 0;
    auto fileOf = [&](std::size_t i) { return work / ("run-" + std::to_string(i) + ".json"); };
    auto collect = [&](std::size_t i, const std::string& why) {
        std::ifstream in(fileOf(i), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value one;
        // The file decides, not the exit status: a child that wrote a whole JSON object counts as
        // done however it ended.
        if (in.is_open() && parseJsonText(text, one) && one.isObject()) {
            results[i] = one;
        } else {
            results[i] = jobs[i].failed;
            results[i]["error"] = why;
        }
        std::filesystem::remove_all(work / ("data-" + std::to_string(i)), ignored);
        ++finished;
        if (watch && watch->progress) {
            watch->progress(finished, jobs.size());
        } else {
            progress.done(finished);
        }
    };
    for (std::size_t i = 0; i < jobs.size() || !running.empty();) {
        if (i < jobs.size() && running.size() < cores) {
            std::vector<std::string> args = jobs[i].args;
            args.insert(args.end(),
                { outputOption, fileOf(i).string(), "--data-dir", (work / ("data-" + std::to_string(i))).string() });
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
        const pid_t done = watch ? nextEnded(running, *watch, status) : waitpid(-1, &status, 0);
        // The children are killed and reaped before the folder is removed, so that none is still
        // writing into it or stays behind as a zombie.
        if (done < 0 && watch) {
            for (const auto& [pid, index] : running) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
            std::filesystem::remove_all(work, ignored);
            error = "stopped before the runs ended";
            return false;
        }
        if (done < 0) {
            break;
        }
        auto it = running.find(done);
        // waitpid(-1) can also return a child that was not started here; it is passed over.
        if (it == running.end()) {
            continue;
        }
        const std::size_t index = it->second;
        running.erase(it);
        // An exit code is given as it is and a signal as 128 plus its number: a child killed by
        // SIGKILL (9) reads 137.
        collect(index,
            "the run ended with status "
                + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
    }
    std::filesystem::remove_all(work, ignored);
    return true;
}
