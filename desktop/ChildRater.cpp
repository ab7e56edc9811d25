/*
 * Rates a level by having the bot play a private copy of its file on a worker thread, and keeps
 * the outcome for the caller to poll. start() checks and copies the file on the calling thread,
 * then the worker hands the plays to AutoplayReport and reports back through the fields guarded by
 * mLock. The atomic mStop carries a stop the other way. There is one worker at a time, as start()
 * cancels the one before.
 */
#include "ChildRater.h"

#include "AutoplayReport.h"
#include "ChildRuns.h"
#include "Options.h"
#include "common/RatingCurve.h"
#include "level/CustomLevel.h"

#include "platform/core/FileUtils.h"
#include "platform/core/OutputFile.h"

#include <filesystem>
#include <unistd.h>
#include <utility>

ChildRater::ChildRater(std::string executable, int seeds, long firstSeed)
    : mExecutable(std::move(executable))
    , mSeeds(seeds)
    , mFirstSeed(firstSeed)
{
}

ChildRater::~ChildRater()
{
    // The worker uses this object's members, so it has to be joined before they are destroyed.
    stopWorker();
}

void ChildRater::stopWorker()
{
    // mLock must not be held here: the worker takes it to report, so a join under the lock could
    // deadlock. The flag is cleared only after the join, because left set it would stop the next
    // worker at once.
    mStop = true;
    if (mWorker.joinable()) {
        mWorker.join();
    }
    mStop = false;
}

bool ChildRater::start(const std::string& path, std::string& error)
{
    // With the old rating ended first, each early return below leaves the state Idle, and mWorker
    // is free to be assigned; assigning over a thread that is still joinable ends the program.
    cancel();
    // Read once and checked here, so that a file that cannot be played says so at once,
    // in the words it would get when played; the bot plays this copy of it.
    bool ok = false;
    std::string why;
    const std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, CustomLevel::kFileLimit, &why);
    if (!ok) {
        error = path + ": " + (why.empty() ? std::string("cannot be read") : why);
        return false;
    }
    if (!CustomLevel::fromText(path, std::string(bytes.begin(), bytes.end()), error)) {
        return false;
    }
    std::error_code ignored;
    const std::string copy = (std::filesystem::temp_directory_path(ignored)
        / ("glimmora-rate-" + std::to_string(getpid()) + ".json"))
                                 .string();
    if (!plat::OutputFile::writeWhole(copy, bytes.data(), bytes.size(), why)) {
        error = "the level cannot be copied for the bot to play: " + why;
        return false;
    }
    LaunchOptions options;
    options.levelFile = copy;
    options.seeds = mSeeds;
    options.seed = mFirstSeed;
    options.skills.assign(kSkills.begin(), kSkills.end());
    options.props = kProps;
    const std::vector<AutoplayReport::Run> runs = AutoplayReport::plan(options);
    // Read here: the resource folder is the game thread's.
    RatingCurve curve = RatingCurve::load();
    {
        std::lock_guard<std::mutex> hold(mLock);
        mState = State::Running;
        mProgress = 0;
        mError.clear();
    }
    // The locals of start() are gone while the worker runs, so it takes them by value.
    mWorker = std::thread([this, options, runs, curve = std::move(curve), copy]() {
        ChildRuns::Watch watch;
        watch.stop = &mStop;
        watch.progress = [this](std::size_t done, std::size_t total) {
            std::lock_guard<std::mutex> hold(mLock);
            mProgress = static_cast<float>(done) / static_cast<float>(total);
        };
        std::vector<Json::Value> results;
        std::string why;
        const bool played = AutoplayReport::play(mExecutable, options, runs, results, why, &watch);
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        // A stopped worker leaves the state alone; cancel() sets it to Idle after the join.
        if (mStop) {
            return;
        }
        // A run that broke off is no loss of the level's: the rating fails, saying why.
        int broken = 0;
        for (const Json::Value& run : results) {
            if (run.isMember("error")) {
                // The first reason is kept and the rest are only counted: 3 errors in 40 results
                // read "3 of 40 plays broke off", with that first reason in brackets.
                why = why.empty() ? run["error"].asString() : why;
                ++broken;
            }
        }
        std::lock_guard<std::mutex> hold(mLock);
        if (!played || broken > 0) {
            mState = State::Failed;
            mError = played ? std::to_string(broken) + " of " + std::to_string(results.size())
                    + " plays broke off (" + why + ")"
                            : why;
            return;
        }
        mRating = summarize(results, curve);
        mProgress = 1;
        mState = State::Finished;
    });
    return true;
}

LevelRater::State ChildRater::state() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mState;
}

float ChildRater::progress() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mProgress;
}

void ChildRater::cancel()
{
    stopWorker();
    std::lock_guard<std::mutex> hold(mLock);
    mState = State::Idle;
    mProgress = 0;
}

LevelRater::Rating ChildRater::result() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mRating;
}

std::string ChildRater::error() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mError;
}
