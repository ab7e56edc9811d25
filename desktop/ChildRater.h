#pragma once

#include "common/LevelRater.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The desktop's rater: the game plays the level file headless in child processes of its
// own, as `glimmora --report FILE --level-file LEVEL` does, from a thread of its own so
// that the frame loop never waits for them; stopping the rating kills the children. The
// file is copied as it stands when the rating starts, so saving it again meanwhile
// changes nothing of what is rated.
class ChildRater : public LevelRater {
public:
    // The seeds our own levels' figures are checked with (never the ones they were tuned
    // on), so that a copy of one of ours rates as its committed figures say; a score of
    // seeds tells a level that is won half the time from one that is won most of the
    // time, and takes a few seconds.
    static constexpr long kFirstSeed = 1001;
    static constexpr int kSeeds = 20;
    // The autoplayer plays with no props, so that the rating is the level's own and not
    // the luck of a prop ball or of the stock bought before.
    static constexpr const char* kProps = "none";

    explicit ChildRater(std::string executable, int seeds = kSeeds, long firstSeed = kFirstSeed);
    ~ChildRater() override;
    ChildRater(const ChildRater&) = delete;
    ChildRater& operator=(const ChildRater&) = delete;

    bool start(const std::string& path, std::string& error) override;
    State state() const override;
    float progress() const override;
    void cancel() override;
    Rating result() const override;
    std::string error() const override;

private:
    // Ends the worker of the rating before, if any.
    void stopWorker();

    std::string mExecutable;
    int mSeeds;
    long mFirstSeed;
    std::atomic<bool> mStop { false };
    std::thread mWorker;
    mutable std::mutex mLock; // guards what follows
    State mState = State::Idle;
    float mProgress = 0;
    Rating mRating;
    std::string mError;
};
