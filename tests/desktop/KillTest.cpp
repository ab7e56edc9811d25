// The game killed (SIGKILL) while it stores a purchase, an upgrade, a win or an award:
// after the next start every file reads and holds the state before or the state after,
// never a mix and never less.
#include "KillRounds.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace killrounds;

// Steps past the last one of a session just let it finish; the highest must.
constexpr int kMostSteps = 32;

int lastStep(Session session)
{
    switch (session) {
    case Session::Win:
        return kMostSteps;
    case Session::Award:
        return 12;
    default:
        // The settings file and its last good copy, each a temporary file and a rename.
        return 8;
    }
}

class KillAtStep : public testing::TestWithParam<std::tuple<Session, int>> { };

TEST_P(KillAtStep, LeavesTheStateBeforeOrAfter)
{
    const auto [session, step] = GetParam();
    Stage stage(std::string(sessionName(session)) + "-" + std::to_string(step));
    int status = stage.play(session, step);
    ASSERT_TRUE(status == kKilled || status == 0) << "exit " << status << "\n" << stage.output();
    if (step == lastStep(session)) {
        EXPECT_EQ(status, 0) << "the session took more write steps than the test kills at";
    }
    ASSERT_EQ(stage.restart(session), 0) << stage.output();
    Outcome outcome = stage.judge(session);
    EXPECT_TRUE(outcome.whole) << outcome.why;
    if (status == 0) {
        EXPECT_EQ(outcome.stage, finalStage(session)) << "a session run to its end keeps all of it";
    }
}

std::string caseName(const testing::TestParamInfo<std::tuple<Session, int>>& info)
{
    return std::string(sessionName(std::get<0>(info.param))) + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Purchase, KillAtStep,
    testing::Combine(testing::Values(Session::Purchase), testing::Range(1, 9)), caseName);
INSTANTIATE_TEST_SUITE_P(Upgrade, KillAtStep,
    testing::Combine(testing::Values(Session::Upgrade), testing::Range(1, 9)), caseName);
INSTANTIATE_TEST_SUITE_P(
    Award, KillAtStep, testing::Combine(testing::Values(Session::Award), testing::Range(1, 13)), caseName);
INSTANTIATE_TEST_SUITE_P(
    Win, KillAtStep, testing::Combine(testing::Values(Session::Win), testing::Range(1, kMostSteps + 1)), caseName);

} // namespace

namespace {

using namespace killrounds;

// Stores that will not take a win, or a second copy of the game on the same folder:
// after the next start the player holds the whole of what they did.
TEST(StoreFaults, AWinWhileAnotherProgramReadsTheRecordsIsStoredAtTheNextStart)
{
    Stage stage("records-locked");
    ASSERT_EQ(stage.playWithRecordsLocked(Session::Win), 0) << stage.output();
    EXPECT_NE(stage.output().find("kept in"), std::string::npos) << stage.output();
    ASSERT_EQ(stage.restart(), 0) << stage.output();
    Outcome outcome = stage.judge(Session::Win);
    EXPECT_TRUE(outcome.whole) << outcome.why;
    EXPECT_EQ(outcome.stage, finalStage(Session::Win));
}

TEST(StoreFaults, AWinOnAFullDiskIsStoredAtTheNextStart)
{
    Stage stage("disk-full");
    ASSERT_EQ(stage.playOnAFullDisk(Session::Win, 3000), 0) << stage.output();
    EXPECT_NE(stage.output().find("kept in"), std::string::npos) << stage.output();
    ASSERT_EQ(stage.restart(), 0) << stage.output();
    Outcome outcome = stage.judge(Session::Win);
    EXPECT_TRUE(outcome.whole) << outcome.why;
    EXPECT_EQ(outcome.stage, finalStage(Session::Win));
}

TEST(StoreFaults, AWinWhoseRecordsGetAnIOErrorIsStoredAtTheNextStart)
{
    Stage stage("records-eio");
    ASSERT_EQ(stage.playWithRecordWritesFailing(Session::Win), 0) << stage.output();
    EXPECT_NE(stage.output().find("disk I/O error"), std::string::npos) << stage.output();
    EXPECT_NE(stage.output().find("kept in"), std::string::npos) << stage.output();
    ASSERT_EQ(stage.restart(), 0) << stage.output();
    Outcome outcome = stage.judge(Session::Win);
    EXPECT_TRUE(outcome.whole) << outcome.why;
    EXPECT_EQ(outcome.stage, finalStage(Session::Win));
}

TEST(StoreFaults, ASecondCopyOnTheFolderIsTurnedAwayAndChangesNothing)
{
    for (Session session : { Session::Purchase, Session::All }) {
        SCOPED_TRACE(sessionName(session));
        Stage stage(std::string("second-copy-") + sessionName(session));
        int refused = 0;
        bool allRefused = true;
        ASSERT_EQ(stage.playBesideASecondCopy(session, refused, allRefused), 0) << stage.output();
        EXPECT_GT(refused, 0);
        EXPECT_TRUE(allRefused);
        EXPECT_NE(stage.output().find("another copy of the game"), std::string::npos);
        ASSERT_EQ(stage.restart(), 0) << stage.output();
        Outcome outcome = stage.judge(session);
        EXPECT_TRUE(outcome.whole) << outcome.why;
        EXPECT_EQ(outcome.stage, finalStage(session));
    }
}

} // namespace
