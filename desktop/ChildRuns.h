#pragma once

#include <json/value.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Many headless plays of the game at once, each a child process of the game with a
// fresh data folder of its own, as many at a time as the machine has cores. Each child
// writes one JSON file; what it wrote comes back in the order the jobs were given. A
// progress line on standard error tells how far the work has come.
class ChildRuns {
public:
    struct Job {
        // The child's options, but for the file it writes and its data folder.
        std::vector<std::string> args;
        // What stands for the job when the child fails, with "error" added.
        Json::Value failed;
    };

    // How a caller that waits elsewhere (the game's own rater) follows the work: told of
    // every job done in place of the progress line, and able to stop it, which kills
    // the children at once.
    struct Watch {
        std::function<void(std::size_t done, std::size_t total)> progress;
        const std::atomic<bool>* stop = nullptr;
    };

    // `outputOption` is the option that names the child's file ("--report", "--campaign");
    // `unit` names a job in the progress line ("runs", "campaigns"). False, with `error`,
    // when no work folder can be made or the watch stopped the work.
    static bool play(const std::string& executable, const std::string& outputOption, const std::vector<Job>& jobs,
        const std::string& unit, std::vector<Json::Value>& results, std::string& error, const Watch* watch = nullptr);
};
