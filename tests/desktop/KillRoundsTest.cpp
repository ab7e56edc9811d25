// The longer kill test: a purchase, an upgrade and a win in one run, killed from
// outside at a random moment, round after round. After each kill and the next start
// every file reads and holds one of the four stages. Rounds: GLIMMORA_KILL_ROUNDS
// (default 500).
#include "KillRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace killrounds;

TEST(KillRounds, NoRandomKillLeavesAMixedOrLostState)
{
    const char* wanted = std::getenv("GLIMMORA_KILL_ROUNDS");
    const int rounds = wanted ? std::atoi(wanted) : 500;

    // Whole runs first, as many side by side as the rounds will run: how long the session
    // takes under that load, and that it stores every stage.
    const unsigned workers = std::max(1u, std::thread::hardware_concurrency() / 2);
    std::vector<double> lengths(workers, 0);
    std::vector<Outcome> wholes(workers);
    std::vector<std::thread> first;
    for (unsigned i = 0; i < workers; ++i) {
        first.emplace_back([&, i] {
            Stage whole("rounds-whole-" + std::to_string(i));
            auto start = std::chrono::steady_clock::now();
            if (whole.play(Session::All) == 0) {
                lengths[i] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            wholes[i] = whole.judge(Session::All);
        });
    }
    for (std::thread& thread : first) {
        thread.join();
    }
    for (const Outcome& whole : wholes) {
        ASSERT_EQ(whole.stage, finalStage(Session::All)) << whole.why;
    }
    const double seconds = *std::max_element(lengths.begin(), lengths.end());
    ASSERT_GT(seconds, 0);

    std::mutex mutex;
    std::vector<int> byStage(finalStage(Session::All) + 1, 0);
    std::vector<std::string> faults;
    int finished = 0;
    std::atomic<int> next { 0 };
    auto worker = [&](unsigned seed) {
        std::mt19937 random(seed);
        // The first fifth of a run is the start and the menu, which store nothing; a kill
        // now and then falls after the end, when nothing is left to lose.
        std::uniform_real_distribution<double> moment(0.2 * seconds, 1.1 * seconds);
        for (int round = next++; round < rounds; round = next++) {
            Stage stage("round-" + std::to_string(round));
            int status = stage.playKilledAfter(Session::All, moment(random));
            int again = stage.restart();
            Outcome outcome = stage.judge(Session::All);
            std::lock_guard<std::mutex> lock(mutex);
            if (status == 0) {
                ++finished;
            }
            if (again != 0 || !outcome.whole) {
                faults.push_back("round " + std::to_string(round) + ": " + (again != 0 ? "the next start failed" : outcome.why));
            } else {
                ++byStage[outcome.stage];
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back(worker, 20261224u + i);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    std::printf("kill rounds: %d, killed before the end %d; stage reached: none %d, purchase %d, upgrade %d, "
                "win %d; mixed or lost: %zu\n",
        rounds, rounds - finished, byStage[0], byStage[1], byStage[2], byStage[3], faults.size());
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
}

} // namespace
