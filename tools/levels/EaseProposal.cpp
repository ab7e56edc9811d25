/*
 * Turns an autoplay report into a list of single-step ease changes. proposeEase first looks at
 * levels the expert loses too often, then at the middle player's first window, then at falls and
 * bumps from window to window, and at the last window in the end. The steps gather in one
 * Proposals object where the first entry for a level stands, so the order of these passes is their
 * priority. The ease values are only read; the caller gets the changes back and decides what to do
 * with them.
 */
#include "EaseProposal.h"

#include <algorithm>
#include <map>

namespace levels {

namespace {

using Runs = std::array<LevelRuns, kReportLevels + 1>;

// Keeps references to the caller's arrays, which must outlive it. The run arrays are indexed by
// the level number itself, ease and goals by level - 1.
class Proposals {
public:
    Proposals(const Runs& expert, const Runs& middle, const std::array<int, kReportLevels>& ease,
        const std::array<LevelGoals, kReportLevels>& goals)
        : mExpert(expert)
        , mMiddle(middle)
        , mEase(ease)
        , mGoals(goals)
    {
    }

    // The first level wins: a level takes at most one step from one report.
    bool propose(int level, int step, const std::string& why)
    {
        // A later reason for the same level is dropped, not added up.
        if (mChanges.count(level)) {
            return false;
        }
        int from = mEase[static_cast<size_t>(level - 1)];
        mChanges[level] = { level, from, from + step, why };
        return true;
    }

    bool taken(int level) const { return mChanges.count(level) > 0; }

    // Makes one level of window w easier for the middle player: the one it loses most.
    // Where jewels are asked for beside a clock, easing leaves a short chain of lone
    // balls without combos, so a step less is the help.
    void easeWindow(int w, const std::string& why)
    {
        // Goes from the fewest wins upwards and stops at the first level that can take a step.
        // Levels already changed, never played or never lost are passed over, so the step may land
        // on the second or third choice, or nowhere.
        for (int level : byMiddleWins(w)) {
            const LevelRuns& m = mMiddle[static_cast<size_t>(level)];
            if (taken(level) || m.runs == 0 || m.won == m.runs) {
                continue;
            }
            // A jewel level with no ease left to take back is passed over, and the next most lost
            // level is tried.
            if (mGoals[static_cast<size_t>(level - 1)].jewelsBesideClock) {
                if (mEase[static_cast<size_t>(level - 1)] > 0) {
                    propose(level, -1, why + ", and its jewels beside a clock want a longer chain");
                    return;
                }
                continue;
            }
            propose(level, 1, why);
            return;
        }
    }

    // Makes one level of window w harder: one both players always win, the most eased
    // first, as it gives back what it was given.
    void pressWindow(int w, const std::string& why)
    {
        std::vector<int> levels = levelsOf(w);
        // The sort is stable, so equal ease keeps level order: eases 0, 2, 2, 1, 0 on levels 6 to
        // 10 are tried as 7, 8, 9, 6, 10.
        std::stable_sort(levels.begin(), levels.end(), [&](int a, int b) {
            return mEase[static_cast<size_t>(a - 1)] > mEase[static_cast<size_t>(b - 1)];
        });
        for (int level : levels) {
            const LevelRuns& m = mMiddle[static_cast<size_t>(level)];
            const LevelRuns& e = mExpert[static_cast<size_t>(level)];
            // The checks on runs matter: with no runs, 0 == 0 would pass as always won.
            bool alwaysWon = m.runs > 0 && m.won == m.runs && e.runs > 0 && e.won == e.runs;
            // Jewel levels stay out because a step less of ease is what easeWindow gives them as
            // help.
            if (!taken(level) && alwaysWon && !mGoals[static_cast<size_t>(level - 1)].jewelsBesideClock) {
                propose(level, -1, why);
                return;
            }
        }
    }

    std::vector<EaseChange> changes() const
    {
        std::vector<EaseChange> out;
        // The map is sorted by its key, which gives the level order the header promises.
        for (const auto& [level, change] : mChanges) {
            out.push_back(change);
        }
        return out;
    }

private:
    static std::vector<int> levelsOf(int w)
    {
        std::vector<int> levels;
        // Windows count from 0 and levels from 1, so window 1 holds levels 6 to 10. The min keeps
        // a last, shorter window inside the report.
        for (int l = w * kReportWindow + 1; l <= std::min(kReportLevels, (w + 1) * kReportWindow); ++l) {
            levels.push_back(l);
        }
        return levels;
    }

    // Orders by runs won, not by share. A level without runs has no wins to count and sorts to the
    // front, where easeWindow skips it.
    std::vector<int> byMiddleWins(int w) const
    {
        std::vector<int> levels = levelsOf(w);
        std::stable_sort(levels.begin(), levels.end(), [&](int a, int b) {
            return mMiddle[static_cast<size_t>(a)].won < mMiddle[static_cast<size_t>(b)].won;
        });
        return levels;
    }

    const Runs& mExpert;
    const Runs& mMiddle;
    const std::array<int, kReportLevels>& mEase;
    const std::array<LevelGoals, kReportLevels>& mGoals;
    std::map<int, EaseChange> mChanges;
};

std::string windowName(int w)
{
    return std::to_string(w * kReportWindow + 1) + "-" + std::to_string((w + 1) * kReportWindow);
}

} // namespace

std::vector<EaseChange> proposeEase(const AutoplayReport& report, const std::array<int, kReportLevels>& ease,
    const std::array<LevelGoals, kReportLevels>& goals, const TuningTargets& targets)
{
    // Static because runsOf returns a reference to it. A skill the report lacks thus reads as one
    // with no runs, and the passes below find nothing to change for it.
    static const Runs kNone {};
    auto runsOf = [&](int skill) -> const Runs& {
        auto found = report.bySkill.find(skill);
        return found == report.bySkill.end() ? kNone : found->second;
    };
    const Runs& expert = runsOf(targets.expert);
    const Runs& middle = runsOf(targets.middle);
    Proposals proposals(expert, middle, ease, goals);

    for (int l = 1; l <= kReportLevels; ++l) {
        const LevelRuns& e = expert[static_cast<size_t>(l)];
        // Under four wins in five: 3 of 4 gives 15 < 16 and is eased, 4 of 5 gives 20 < 20 and is
        // left alone.
        if (e.runs > 0 && 5 * e.won < 4 * e.runs) {
            proposals.propose(l, 1,
                "the expert wins it in " + std::to_string(e.won) + " of " + std::to_string(e.runs) + " runs");
        }
    }

    std::vector<int> rates = windowRates(middle);
    int last = static_cast<int>(rates.size()) - 1;
    auto rate = [&](int w) { return std::to_string(rates[static_cast<size_t>(w)]) + "%"; };
    // Without a rate for the first window the curve has no start to judge from, so only the
    // expert's changes are returned. This also guards the indexing below, as last is -1 for an
    // empty list.
    if (rates.empty() || rates[0] < 0) {
        return proposals.changes();
    }
    if (rates[0] < targets.firstAtLeast) {
        proposals.easeWindow(0, "the middle player wins " + rate(0) + " of levels 1-5");
    }
    for (int w = 1; w <= last; ++w) {
        int before = rates[static_cast<size_t>(w - 1)];
        int now = rates[static_cast<size_t>(w)];
        // A negative rate means there is nothing to compare. With the default of 16, a fall from
        // 80 to 64 is allowed and one from 80 to 63 is not.
        if (before >= 0 && now >= 0 && before - now > targets.mostFall) {
            proposals.easeWindow(w,
                "the middle player's " + rate(w) + " at " + windowName(w) + " falls "
                    + std::to_string(before - now) + " points from " + windowName(w - 1));
        }
        // The first window is meant to stand high; a bump is a later one above its neighbours.
        int after = w < last ? rates[static_cast<size_t>(w + 1)] : -1;
        // With the default of 12, 70 between 58 and 55 is a bump. The last window has no later
        // neighbour, and its -1 lets the one before decide.
        if (now >= 0 && now - std::max(before, after) >= targets.bump) {
            proposals.pressWindow(w,
                "the middle player's " + rate(w) + " at " + windowName(w) + " stands above its neighbours");
        }
    }
    // The last window may already have been eased for its fall; a second step then goes to another
    // of its levels.
    int end = rates[static_cast<size_t>(last)];
    if (end > targets.lastAtMost) {
        proposals.pressWindow(last, "the middle player still wins " + rate(last) + " of the last levels");
    } else if (end >= 0 && end < targets.lastAtLeast) {
        proposals.easeWindow(last, "the middle player wins only " + rate(last) + " of the last levels");
    }
    return proposals.changes();
}

} // namespace levels
