// The easing rule read off an autoplay report: from a report whose curve holds, one fault
// at a time, and the step each fault asks for.
#include "EaseProposal.h"
#include "AutoplayReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using levels::AutoplayReport;
using levels::EaseChange;
using levels::kReportLevels;

// A level indexes its skill's runs directly, while the ease and goals arrays start at zero: level
// 73 is entry 73 here but ease[72] and goals[72] in the faults below.
void setWins(AutoplayReport& report, int skill, int level, int won, int runs = 5)
{
    levels::LevelRuns& r = report.bySkill[skill][static_cast<size_t>(level)];
    r.runs = runs;
    r.won = won;
}

// The expert wins everything; the middle player's windows fall evenly from 100% to 56%.
AutoplayReport smoothReport()
{
    AutoplayReport report;
    for (int w = 0; w < kReportLevels / 5; ++w) {
        // Wins out of the window's 25 runs, dropping by at most one from window to window so the
        // curve has no step of its own: w = 0 gives 25, w = 14 gives 25 - 163 / 19 = 17, w = 19
        // gives 25 - 218 / 19 = 14.
        int won = 25 - (w * 11 + 9) / 19;
        for (int i = 0; i < 5; ++i) {
            int level = w * 5 + i + 1;
            setWins(report, 5, level, 5);
            // The remainder goes to the first levels, so 17 wins become 4, 4, 3, 3, 3 and no level
            // differs from its window by more than one win.
            setWins(report, 3, level, won / 5 + (i < won % 5 ? 1 : 0));
        }
    }
    return report;
}

struct Fault {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(
        AutoplayReport&, std::array<int, kReportLevels>&, std::array<levels::LevelGoals, kReportLevels>&);
    int level;
    // The ease expected after the step. A higher value is easier: easing an untouched level gives
    // 1, pressing one at 3 gives 2.
    int to;
};

const Fault kFaults[] = {
    { "an expert's loss eases the level", [](AutoplayReport& r, auto&, auto&) { setWins(r, 5, 40, 3); }, 40,
        1 },
    { "a steep fall eases the level the middle player loses most",
        [](AutoplayReport& r, auto&, auto&) {
            // 3, 3, 0, 3, 3 is 12 wins of 25, or 48%, after 68% in the window before.
            for (int l = 71; l <= 75; ++l) {
                setWins(r, 3, l, l == 73 ? 0 : 3);
            }
        },
        73, 1 },
    { "jewels beside a clock get back balls for their combos",
        [](AutoplayReport& r, auto& ease, auto& goals) {
            for (int l = 71; l <= 75; ++l) {
                setWins(r, 3, l, l == 73 ? 0 : 3);
            }
            // The same fall as above, but with ease to take back the step goes down, from 6 to 5.
            ease[72] = 6;
            goals[72].jewelsBesideClock = true;
        },
        73, 5 },
    { "jewels beside a clock with no ease left pass to the next level lost",
        [](AutoplayReport& r, auto&, auto& goals) {
            for (int l = 71; l <= 75; ++l) {
                // Level 75 is made second worst, so that it is the one picked when level 73 is
                // passed over.
                setWins(r, 3, l, l == 73 ? 0 : l == 75 ? 2 : 3);
            }
            goals[72].jewelsBesideClock = true;
        },
        75, 1 },
    { "a bump presses the most eased level both players always win",
        [](AutoplayReport& r, auto& ease, auto&) {
            // 25 wins of 25 after 22 of 25 in levels 31 to 35 makes the bump; of the two eased
            // levels, 38 has more to give back than 39.
            for (int l = 36; l <= 40; ++l) {
                setWins(r, 3, l, 5);
            }
            ease[37] = 3;
            ease[38] = 1;
        },
        38, 2 },
    { "a first window under 90% eases its hardest level",
        [](AutoplayReport& r, auto&, auto&) { setWins(r, 3, 4, 1); }, 4, 1 },
    { "a last window above 60% presses a level",
        [](AutoplayReport& r, auto& ease, auto&) {
            for (int l = 96; l <= 100; ++l) {
                // 21 wins of 25 is 84%, and level 99 is the one the middle player never loses.
                setWins(r, 3, l, l == 99 ? 5 : 4);
            }
            ease[98] = 2;
        },
        99, 1 },
    { "a last window under 30% eases its hardest level",
        [](AutoplayReport& r, auto&, auto&) {
            for (int l = 96; l <= 100; ++l) {
                // 4 wins of 25 is 16%, with level 97 the lowest.
                setWins(r, 3, l, l == 97 ? 0 : 1);
            }
        },
        97, 1 },
};

TEST(EaseProposal, AReportThatHoldsAsksForNothing)
{
    std::array<int, kReportLevels> ease {};
    std::array<levels::LevelGoals, kReportLevels> goals {};
    EXPECT_TRUE(levels::proposeEase(smoothReport(), ease, goals).empty());
}

TEST(EaseProposal, EachFaultAsksForItsStep)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        AutoplayReport report = smoothReport();
        std::array<int, kReportLevels> ease {};
        std::array<levels::LevelGoals, kReportLevels> goals {};
        fault.apply(report, ease, goals);
        std::vector<EaseChange> changes = levels::proposeEase(report, ease, goals);
        // Looked up by level, as the proposal may hold changes for other levels too.
        auto found = std::find_if(
            changes.begin(), changes.end(), [&](const EaseChange& c) { return c.level == fault.level; });
        ASSERT_NE(found, changes.end());
        EXPECT_EQ(found->from, ease[static_cast<size_t>(fault.level - 1)]);
        EXPECT_EQ(found->to, fault.to);
        EXPECT_FALSE(found->why.empty());
        // One step a level, and only where a fault is.
        for (const EaseChange& c : changes) {
            EXPECT_EQ(std::abs(c.to - c.from), 1) << "level " << c.level;
        }
    }
}

TEST(AutoplayReport, ReadsWinsPerSkillAndLevelAndRefusesWhatIsNoReport)
{
    const std::string text = R"({ "runs" : [
        { "level" : 7, "skill" : 3, "seed" : 1, "won" : true, "frames" : 600 },
        { "level" : 7, "skill" : 3, "seed" : 2, "won" : false, "frames" : 1200 },
        { "level" : 7, "skill" : 5, "seed" : 1, "won" : true, "frames" : 300 },
        { "level" : 101, "skill" : 3, "seed" : 1, "won" : true, "frames" : 60 },
        { "level" : 8, "skill" : 9, "seed" : 1, "won" : true, "frames" : 60 } ] })";
    AutoplayReport report;
    std::string error;
    ASSERT_TRUE(levels::parseAutoplayReport(text, report, error)) << error;
    // The rows for level 101 and skill 9 are dropped without failing the parse.
    EXPECT_EQ(report.bySkill.size(), 2u);
    EXPECT_EQ(report.bySkill[3][7].runs, 2);
    EXPECT_EQ(report.bySkill[3][7].won, 1);
    EXPECT_EQ(report.bySkill[5][7].won, 1);
    // Frames count at 60 a second, and both skills' runs share the level's list in report order.
    EXPECT_EQ(report.seconds[7], (std::vector<double> { 10, 20, 5 }));
    EXPECT_EQ(report.seconds[8].size(), 0u);
    // Level 7 lies in the second window, levels 6 to 10, with 1 win of 2; a window without runs
    // reads -1, not 0%.
    EXPECT_EQ(levels::windowRates(report.bySkill[3])[1], 50);
    EXPECT_EQ(levels::windowRates(report.bySkill[3])[0], -1);

    for (const char* bad : { "", "[1, 2]", "{ \"runs\" : 3 }", "{ \"runs\" : [ " }) {
        EXPECT_FALSE(levels::parseAutoplayReport(bad, report, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
