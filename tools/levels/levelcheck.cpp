// glimlevelcheck: prints what the game builds from level files and checks the rules every
// level keeps. Exit status 1 when any level breaks one.
//
//   glimlevelcheck [--root RESOURCES] N        one level
//   glimlevelcheck [--root RESOURCES] --all    levels 1 to 100
#include "LevelModel.h"
#include "TrackArea.h"
#include "Validator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Expects `paths` to be what samplePaths() made from this same level, since the sampled path and
// the control points are matched by index.
void printLevel(int number, const levels::Level& level, const std::vector<levels::SampledPath>& paths)
{
    std::printf("level %d  \"game_bg\": %s  gametype %d  shooters %zu  covers %zu  cross %zu\n", number,
        level.background.c_str(), level.gameType, level.batterys.size(), level.covers.size(),
        level.cross.size());
    for (size_t p = 0; p < paths.size(); ++p) {
        const levels::SampledPath& path = paths[p];
        const auto& controls = level.paths[p];
        // The first and last control points add no segment here, so 5 points print as 3 segments.
        // Sizes are unsigned, so without the test a path of 0 or 1 points would wrap round to a
        // huge count.
        std::printf(
            "  path %zu: %zu control points, %zu segments, %zu sampled points, end point index %d, start "
            "z-order %d\n",
            p + 1, controls.size(), controls.size() >= 2 ? controls.size() - 2 : 0, path.points.size(),
            path.endPointIndex, path.startZOrder);
        std::printf("    control points:");
        for (const levels::Control& c : controls) {
            // An asterisk marks the control points flagged as segment nodes.
            std::printf(" (%.1f, %.1f)%s", static_cast<double>(c.x), static_cast<double>(c.y),
                c.isSegNode ? "*" : "");
        }
        std::printf("\n    segment points:");
        if (path.segmentIndices.empty()) {
            std::printf(" none");
        }
        // segmentIndices and segmentPoints run in parallel: entry s of one gives the sampled
        // point's index, entry s of the other its position.
        for (size_t s = 0; s < path.segmentIndices.size(); ++s) {
            std::printf(" #%d (%.1f, %.1f)", path.segmentIndices[s],
                static_cast<double>(path.segmentPoints[s].x), static_cast<double>(path.segmentPoints[s].y));
        }
        std::printf("\n    z-order runs:");
        for (const levels::Run& run : path.runs) {
            std::printf(" [%d..%d] %d", run.first, run.last, run.level);
        }
        std::printf("\n");
    }
    std::printf("  goals:");
    if (level.goals.empty()) {
        std::printf(" none");
    }
    for (const auto& [kind, amount] : level.goals) {
        std::printf(" %d %s = %d;", kind, levels::goalName(kind), amount);
    }
    std::printf(
        "\n  balls: %d to roll in, %d to supply, per path\n", level.initBallCount, level.totalBallCount);
}

// 0 when the level keeps every rule. Its sampled paths go to `sampled`, for the
// comparison of all levels with each other.
int checkLevel(const std::string& root, int number, bool quiet, std::vector<levels::SampledPath>* sampled)
{
    levels::Level level;
    std::string error;
    // A file that cannot be read fails the level at once and leaves `sampled` untouched. In a run
    // over all levels its entry then stays empty, which makes an empty TrackArea that overlaps
    // nothing.
    if (!levels::readLevelFile(levels::levelFilePath(root, number), level, error)) {
        std::printf("level %d: FAIL: %s\n", number, error.c_str());
        return 1;
    }
    std::vector<levels::SampledPath> paths = levels::samplePaths(level);
    levels::Verdict verdict = levels::validate(level, paths);
    // Quiet mode drops the details of levels that pass; a failing level is still printed in full,
    // and the verdict line below appears either way.
    if (!quiet || !verdict.ok()) {
        printLevel(number, level, paths);
    }
    for (const std::string& v : verdict.violations) {
        std::printf("  violation: %s\n", v.c_str());
    }
    std::printf("  verdict: level %d %s\n", number, verdict.ok() ? "OK" : "FAIL");
    // Handed over even when the level breaks a rule, so a failing level still takes part in the
    // comparison of tracks.
    if (sampled) {
        *sampled = paths;
    }
    return verdict.ok() ? 0 : 1;
}

// No two levels may share their tracks: the later level of a pair whose tracks cover
// the same ground (mirrored too) fails. Prints how near each level's nearest comes.
void checkOverlaps(const std::vector<std::vector<levels::SampledPath>>& all, std::vector<bool>& failed)
{
    // Index i stands for level i + 1 throughout, so `all` must start at level 1. It must not be
    // empty either, because the summary reads the middle, first and last entries of the sorted
    // lists.
    std::vector<levels::TrackArea> areas;
    for (const auto& paths : all) {
        areas.emplace_back(paths);
    }
    std::vector<float> nearest(all.size(), 0);
    for (size_t a = 0; a < all.size(); ++a) {
        // Starting at a + 1 visits each pair once and never compares a level with itself: 100
        // levels make 4950 comparisons. The result counts towards the nearest value of both
        // levels.
        for (size_t b = a + 1; b < all.size(); ++b) {
            float overlap = areas[b].overlap(areas[a]);
            nearest[a] = std::max(nearest[a], overlap);
            nearest[b] = std::max(nearest[b], overlap);
            // Reaching the limit exactly already fails. Only the later level is marked, so the
            // earlier one keeps its place and a single redesign can settle the pair.
            if (overlap >= levels::kOverlapLimit) {
                std::printf("level %zu: violation: its tracks share %.0f%% of their ground with level %zu's (under "
                            "%.0f%%)\n",
                    b + 1, static_cast<double>(overlap * 100), a + 1, static_cast<double>(levels::kOverlapLimit * 100));
                failed[b] = true;
            }
        }
    }
    // Levels without tracks stay in this list with a nearest value of 0.
    std::vector<float> sorted = nearest;
    std::sort(sorted.begin(), sorted.end());
    std::vector<float> coverage;
    for (const levels::TrackArea& area : areas) {
        coverage.push_back(area.coverage());
    }
    std::sort(coverage.begin(), coverage.end());
    // With an even number of levels the median is the upper of the two middle values: for 100
    // levels, index 50, the 51st smallest.
    std::printf("glimlevelcheck: tracks share with their nearest level a median %.0f%%, at most %.0f%%; they cover "
                "a median %.0f%% of the playfield (%.0f%% to %.0f%%)\n",
        static_cast<double>(sorted[sorted.size() / 2] * 100), static_cast<double>(sorted.back() * 100),
        static_cast<double>(coverage[coverage.size() / 2] * 100), static_cast<double>(coverage.front() * 100),
        static_cast<double>(coverage.back() * 100));
}

} // namespace

// Returns 2 for a bad command line, apart from the 1 that reports a broken rule. Every requested
// level is checked even after one fails, so a single run lists all the failures.
int main(int argc, char** argv)
{
    std::string root = ".";
    const char* env = std::getenv("GLIMMORA_RESOURCES");
    // An empty variable counts as unset, leaving the current directory as the root; a --root
    // argument replaces either.
    if (env && *env) {
        root = env;
    }
    int number = 0;
    bool all = false;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        // A --root with nothing after it falls through to the last branch and is read as a number.
        if (!std::strcmp(argv[i], "--root") && i + 1 < argc) {
            root = argv[++i];
        } else if (!std::strcmp(argv[i], "--all")) {
            all = true;
        } else if (!std::strcmp(argv[i], "--quiet")) {
            quiet = true;
        } else {
            // atoi gives 0 for text that is not a number, which the range check below turns into
            // the usage message unless --all is set. When several numbers are given, the last one
            // counts.
            number = std::atoi(argv[i]);
        }
    }
    if (!all && (number < 1 || number > 100)) {
        std::fprintf(stderr, "usage: glimlevelcheck [--root RESOURCES] [--quiet] N | --all\n");
        return 2;
    }
    int first = all ? 1 : number;
    int last = all ? 100 : number;
    // Slot 0 belongs to level `first`, so a single-level run has one slot whatever the level's
    // number.
    std::vector<bool> bad(static_cast<size_t>(last - first + 1), false);
    std::vector<std::vector<levels::SampledPath>> sampled(bad.size());
    for (int n = first; n <= last; ++n) {
        size_t i = static_cast<size_t>(n - first);
        bad[i] = checkLevel(root, n, quiet, &sampled[i]) != 0;
    }
    // Runs after the loop because it needs the sampled paths of all the levels, and may mark
    // levels that passed on their own.
    if (all) {
        checkOverlaps(sampled, bad);
    }
    // Counted after the overlap check so that its failures are included; a level that fails both
    // checks still counts once.
    int failed = static_cast<int>(std::count(bad.begin(), bad.end(), true));
    if (all) {
        std::printf("glimlevelcheck: %d of 100 levels keep every rule\n", 100 - failed);
    }
    return failed ? 1 : 0;
}
