/*
 * Turns a JSON list of win shares into a curve that never rises, then finds the levels a given win
 * rate resembles. load reads the file and hands its text to parse, which checks each share and
 * passes the list on to fromShares. A failure along that path yields an empty curve, and place
 * answers an empty curve with Unknown.
 */
#include "common/RatingCurve.h"

#include "common/JsonText.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <cmath>

namespace {

// The list the curve is read from: the middle player's.
const std::string kMiddleKey = "skill " + std::to_string(LevelRater::kMiddleSkill);

} // namespace

RatingCurve RatingCurve::fromShares(const std::vector<double>& shares)
{
    // Pool adjacent levels while a later one was won more often than the one before;
    // each pool takes the mean of its levels.
    struct Pool {
        double sum;
        int count;
        double mean() const { return sum / count; }
    };
    std::vector<Pool> pools;
    for (double share : shares) {
        pools.push_back({ share, 1 });
        // A merge raises the last pool's mean, which may now exceed the pool before it, so the
        // test repeats. Shares 0.9, 0.5, 0.7 become pools 0.9 and 0.6.
        while (pools.size() > 1 && pools.back().mean() > pools[pools.size() - 2].mean()) {
            const Pool last = pools.back();
            pools.pop_back();
            pools.back().sum += last.sum;
            pools.back().count += last.count;
        }
    }
    RatingCurve curve;
    for (const Pool& pool : pools) {
        // Each pool writes its mean once per level it took in, so index i still stands for level i
        // + 1.
        curve.mShares.insert(curve.mShares.end(), static_cast<std::size_t>(pool.count), pool.mean());
    }
    return curve;
}

RatingCurve RatingCurve::parse(const std::string& text, std::string& error)
{
    Json::Value root;
    if (!parseJsonText(text, root, &error)) {
        return {};
    }
    // The object test comes first because JsonCpp does not allow a string key on an array or a
    // number.
    const Json::Value& list = root.isObject() ? root[kMiddleKey] : Json::Value::nullSingleton();
    if (!list.isArray() || list.empty()) {
        error = "it has no \"" + kMiddleKey + "\" list";
        return {};
    }
    std::vector<double> shares;
    for (const Json::Value& share : list) {
        // The range is negated so that a NaN, which fails both comparisons, is refused too. One
        // bad share rejects the whole list.
        if (!share.isNumeric() || !(share.asDouble() >= 0 && share.asDouble() <= 1)) {
            error = "\"" + kMiddleKey + "\" holds a share that is not from 0 to 1";
            return {};
        }
        shares.push_back(share.asDouble());
    }
    return fromShares(shares);
}

RatingCurve RatingCurve::load()
{
    plat::FileUtils* files = plat::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(kFileName);
    bool ok = false;
    std::string why;
    const std::vector<uint8_t> bytes
        = path.empty() ? std::vector<uint8_t>() : plat::FileUtils::readWholeFile(path, &ok, 1 << 16, &why);
    // An empty path leaves ok false and why empty, so a file that was not found lands here without
    // a read.
    if (!ok) {
        plat::log(plat::Priority::Warn, "the rating curve %s cannot be read%s%s; ratings name no level of ours",
            kFileName, why.empty() ? "" : ": ", why.c_str());
        return {};
    }
    RatingCurve curve = parse(std::string(bytes.begin(), bytes.end()), why);
    if (curve.empty()) {
        plat::log(plat::Priority::Warn, "the rating curve %s is not one (%s); ratings name no level of ours", kFileName,
            why.c_str());
    }
    return curve;
}

LevelRater::Place RatingCurve::place(double winRate, int& nearLevel) const
{
    if (mShares.empty()) {
        return LevelRater::Place::Unknown;
    }
    // Shares are counted in whole runs: a hair's difference is the same share.
    constexpr double kSame = 1e-9;
    // A rate equal to the first share is already Easiest, so a tie with the opening stretch never
    // reaches Near.
    if (winRate >= mShares.front() - kSame) {
        return LevelRater::Place::Easiest;
    }
    if (winRate < mShares.back() - kBeyondLast) {
        return LevelRater::Place::Hardest;
    }
    // The middle of the stretch of levels nearest the rate (two stretches when the rate
    // lies halfway between them).
    double best = 2;
    std::size_t first = 0;
    std::size_t last = 0;
    // On 0.9, 0.6, 0.6, 0.6, 0.3 a rate of 0.62 gives first 1 and last 3, hence level 3.
    for (std::size_t i = 0; i < mShares.size(); ++i) {
        const double distance = std::fabs(mShares[i] - winRate);
        if (distance < best - kSame) {
            best = distance;
            first = last = i;
        } else if (distance <= best + kSame) {
            last = i;
        }
    }
    nearLevel = static_cast<int>((first + last) / 2) + 1;
    return LevelRater::Place::Near;
}
