// The frame figures a player sees with F3 and gets with --stats: which frames went over
// the budget, and whether it was the logic or the drawing.
#include "platform/backend/sdl/FrameStats.h"
#include "platform/backend/sdl/StatsOverlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

using plat::sdl::FrameStats;

namespace {

// 100 frames of 1 ms logic and 2 ms drawing, but frame 40 built a screen (30 ms of
// logic) and frame 70 drew 18 ms.
FrameStats aRun()
{
    FrameStats stats;
    for (unsigned long long n = 1; n <= 100; ++n) {
        FrameStats::Frame f;
        f.number = n;
        // Work adds logic and drawing, so 98 frames come to 3 ms, frame 70 to 1 + 18 = 19 ms and
        // frame 40 to 30 + 2 = 32 ms. Sorted, 19 is the 99th and 32 the 100th.
        f.logicMs = n == 40 ? 30 : 1;
        f.drawMs = n == 70 ? 18 : 2;
        f.sceneChanged = n == 40;
        stats.add(f);
    }
    return stats;
}

} // namespace

TEST(FrameStats, TheSummaryNamesTheWorstFrameAndCountsThoseOverBudget)
{
    FrameStats stats = aRun();
    FrameStats::Summary work = stats.summarize(FrameStats::Figure::Work);
    EXPECT_EQ(work.frames, 100u);
    EXPECT_DOUBLE_EQ(work.median, 3);
    EXPECT_DOUBLE_EQ(work.p99, 19) << "the 99th of 100 sorted frames";
    EXPECT_DOUBLE_EQ(work.worst, 32);
    EXPECT_EQ(work.worstFrame, 40u);
    // The 19 ms and 32 ms frames both exceed the budget; a 3 ms frame stays within it.
    EXPECT_EQ(work.overBudget, 2u);
    FrameStats::Summary draw = stats.summarize(FrameStats::Figure::Draw);
    EXPECT_DOUBLE_EQ(draw.worst, 18);
    EXPECT_EQ(draw.worstFrame, 70u);
    // The overlay's recent window leaves the old hitch behind.
    FrameStats::Summary recent = stats.summarize(FrameStats::Figure::Logic, 20);
    EXPECT_EQ(recent.frames, 20u);
    EXPECT_DOUBLE_EQ(recent.worst, 1);
    EXPECT_EQ(recent.overBudget, 0u);
    // With no frames added, summarize still returns a summary, one that counts zero frames.
    EXPECT_EQ(FrameStats().summarize(FrameStats::Figure::Work).frames, 0u);
}

TEST(FrameStats, TheReportHasALineAFrameThenTheSummary)
{
    FrameStats stats = aRun();
    // The process id keeps test runs going on at the same time from sharing one file.
    std::string path = "/tmp/frame-stats-" + std::to_string(getpid()) + ".txt";
    std::string error;
    ASSERT_TRUE(stats.writeReport(path, error)) << error;
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::remove(path.c_str());
    // One heading line, 100 frame lines and 5 closing lines. The heading takes index 0, so frame n
    // is found at lines[n].
    ASSERT_EQ(lines.size(), 1u + 100u + 5u);
    // After the number come logic, drawing and a further figure that aRun leaves unset; the
    // asterisk comes from sceneChanged.
    EXPECT_EQ(lines[40], "40 30.000 2.000 0.000 *") << "the screen change is marked";
    EXPECT_EQ(lines[41], "41 1.000 2.000 0.000");
    EXPECT_NE(lines[104].find("frame median 3.000 ms  p99 19.000 ms  worst 32.000 ms (frame 40)"), std::string::npos)
        << lines[104];
    EXPECT_EQ(lines[105], "# over budget 2 frames");
    // The folder does not exist, so the write fails: the result is false and error receives a
    // message.
    EXPECT_FALSE(stats.writeReport("/nonexistent-folder/stats.txt", error));
    EXPECT_FALSE(error.empty());

    std::vector<std::string> shown = plat::sdl::StatsOverlay::lines(stats);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[2].find("2 of 100 frames (worst 32.00 ms)"), std::string::npos) << shown[2];
}

TEST(FrameStats, WithoutAFileOnlyTheRecentFramesAreKeptButTheTotalsCoverTheRun)
{
    FrameStats stats;
    // Set before the first add, so that the limit holds for the whole run.
    stats.keepRecent(plat::sdl::StatsOverlay::kRecentFrames);
    const unsigned long long run = 10000;
    for (unsigned long long n = 1; n <= run; ++n) {
        FrameStats::Frame f;
        f.number = n;
        f.logicMs = n == 50 ? 40 : 1;
        f.drawMs = 2;
        stats.add(f);
    }
    EXPECT_GE(stats.frames().size(), plat::sdl::StatsOverlay::kRecentFrames);
    // Up to twice the window may be held, which leaves room to drop old frames in blocks instead
    // of one on each add.
    EXPECT_LE(stats.frames().size(), 2 * plat::sdl::StatsOverlay::kRecentFrames);
    EXPECT_EQ(stats.frames().back().number, run);
    EXPECT_EQ(stats.totals().frames, run);
    EXPECT_EQ(stats.totals().overBudget, 1u);
    // Frame 50 costs 40 + 2 = 42 ms and is the only one over budget.
    EXPECT_EQ(stats.totals().worstFrame, 50u);
    std::vector<std::string> shown = plat::sdl::StatsOverlay::lines(stats);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_NE(shown[2].find("1 of 10000 frames (worst 42.00 ms)"), std::string::npos) << shown[2];
}
