/*
 * Runs go by in alternating calls: prepare puts the player back to the first snapshot and seeds
 * the game, then runEnded stores the report and moves mNext on.
 */
#include "ReportBatch.h"

#include "ShopPolicy.h"
#include "progress/DDConfig.h"

#include <cstdlib>
#include <utility>

ReportBatch::ReportBatch(std::vector<AutoplayReport::Run> runs, std::string props)
    : mRuns(std::move(runs))
    , mProps(std::move(props))
{
}

void ReportBatch::prepare(DDConfig& config)
{
    // Copied before startingProps changes coins or stock, so no run inherits the shopping of the
    // one before.
    if (!mKept) {
        mKept = true;
        mFresh.coins = config.getCoinNum();
        for (int prop = 0; prop < kPropTotal; ++prop) {
            mFresh.stock.push_back(config.getPropCount(prop));
            mFresh.levels.push_back(config.getPropLevel(prop));
        }
    } else {
        config.setCoinNum(mFresh.coins);
        for (int prop = 0; prop < kPropTotal; ++prop) {
            // Emptied first, so that the add sets the count: 5 held and 2 kept goes 5, 0, 2.
            config.reducePropCount(prop, config.getPropCount(prop));
            config.addPropCount(prop, mFresh.stock[static_cast<std::size_t>(prop)]);
            if (config.getPropLevel(prop) != mFresh.levels[static_cast<std::size_t>(prop)]) {
                config.upgradeProp(prop, mFresh.levels[static_cast<std::size_t>(prop)]);
            }
        }
    }
    ShopPolicy::startingProps(config, mProps, current().skill);
    srand48(current().seed);
}

bool ReportBatch::runEnded(Json::Value run)
{
    // Read before mNext moves on, since after the last run current() has nothing to point at.
    run["seed"] = static_cast<Json::Int64>(current().seed);
    mResults.push_back(std::move(run));
    ++mNext;
    return mNext < mRuns.size();
}
