// "Rate" as the desktop game does it: a copy of one of our levels, rated as a player's
// level file by the bot in child processes of the game while the game's frames run on,
// wins as often as our committed figures say that level is won; a file that cannot be
// played is refused in words, and stopping a rating leaves no child behind.
#include "ChildRater.h"
#include "StoreFixture.h"
#include "app/RatePanel.h"
#include "common/RatingCurve.h"

#include "CampaignFigures.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

// A level from the middle of the curve: the beginner mostly loses it, the middle
// player sometimes, the expert never.
constexpr int kLevel = 37;

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Our level `level` as a player's file: its pictures named from the resource folder,
// and playing like the level it is.
std::string copyOfOurs(int level)
{
    const std::string name = "all_test_level/lv" + std::to_string(level) + "/";
    std::ifstream in(env("GLIMMORA_RESOURCES") + "/" + name + "test_" + std::to_string(level) + ".json");
    Json::Value file;
    Json::CharReaderBuilder reader;
    std::string error;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &file, &error)) << error;
    file["game_bg"] = name + file["game_bg"].asString();
    file["like_level"] = level;
    const std::string path = env("GLIMMORA_DATA_DIR") + "/ours-" + std::to_string(level) + ".json";
    std::ofstream(path) << Json::writeString(Json::StreamWriterBuilder(), file);
    return path;
}

class RateRun : public StoreFixture {
protected:
    void TearDown() override { LevelRater::setHost(nullptr); }
};

// Wins by skill of `level` in the committed autoplay report at `path`.
std::map<int, int> reportWins(const Json::Value& report, int level)
{
    std::map<int, int> wins;
    for (const Json::Value& run : report["runs"]) {
        if (run["level"].asInt() == level) {
            wins[run["skill"].asInt()] += run["won"].asBool() ? 1 : 0;
        }
    }
    return wins;
}

} // namespace

TEST_F(RateRun, ACopyOfOneOfOurLevelsRatesAsItsCommittedFiguresSay)
{
    ChildRater rater(GLIMMORA_EXE);
    LevelRater::setHost(&rater);
    plat::Layer* screen = plat::Layer::create();
    show(screen);
    RatePanel* panel = RatePanel::create(copyOfOurs(kLevel));
    screen->addChild(panel);
    // The game's frames go on while the children play.
    harness.runFrame();
    EXPECT_EQ(panel->getShown(), RatePanel::Shown::Running) << panel->getText();
    while (panel->getShown() == RatePanel::Shown::Running) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        harness.runFrame();
    }
    ASSERT_EQ(panel->getShown(), RatePanel::Shown::Finished) << panel->getText();
    EXPECT_FLOAT_EQ(rater.progress(), 1);
    const LevelRater::Rating rating = rater.result();
    EXPECT_NE(rating.place, LevelRater::Place::Unknown) << "no " << RatingCurve::kFileName << " in the resources";
    EXPECT_NE(panel->getText().find(RatePanel::placeSentence(rating)), std::string::npos) << panel->getText();

    // The campaigns' first tries at the level: the figure our curve is made of.
    const std::string figures = GLIMMORA_LEVEL_FIGURES;
    levels::CampaignFigures campaign;
    std::string error;
    ASSERT_TRUE(levels::readCampaignFigures(figures + "campaign-report.json", campaign, error)) << error;
    // The report on the check seeds without props: the same seeds and props as a
    // rating, so the copy must play exactly as the level itself did there.
    std::ifstream in(figures + "autoplay-check.json");
    Json::Value check;
    Json::CharReaderBuilder reader;
    ASSERT_TRUE(Json::parseFromStream(reader, in, &check, &error)) << error;
    const bool sameSeeds = check["firstSeed"].asInt64() == ChildRater::kFirstSeed
        && check["seeds"].asInt() == ChildRater::kSeeds && check["props"].asString() == ChildRater::kProps;
    const std::map<int, int> checkWins = reportWins(check, kLevel);

    for (int skill : LevelRater::kSkills) {
        const LevelRater::SkillRating* rated = rating.forSkill(skill);
        ASSERT_NE(rated, nullptr) << skill;
        EXPECT_EQ(rated->runs, ChildRater::kSeeds) << skill;
        const levels::CampaignLevel& at = campaign.bySkill[skill][kLevel];
        ASSERT_GT(at.players, 0) << skill;
        const double firstTries = static_cast<double>(at.firstTries) / at.players;
        // Should the committed figures of the level move apart (a re-tuned level whose
        // campaigns lean on props), the level to rate here is one whose check report and
        // campaigns agree; the rating itself is held to the check report below.
        EXPECT_NEAR(rated->winRate, firstTries, 0.10)
            << "skill " << skill << ": rated " << rated->wins << " of " << rated->runs << ", campaigns' first tries "
            << at.firstTries << " of " << at.players;
        if (sameSeeds) {
            EXPECT_EQ(rated->wins, checkWins.count(skill) ? checkWins.at(skill) : -1) << "skill " << skill;
        }
    }
}

TEST_F(RateRun, AFileThatCannotBePlayedIsRefusedAndAStoppedRatingLeavesNoChild)
{
    ChildRater rater(GLIMMORA_EXE);
    std::string error;
    const std::string broken = env("GLIMMORA_DATA_DIR") + "/broken.json";
    std::ofstream(broken) << "{\"points\": [[{\"x\": 1e9, \"y\": 0}]]}";
    EXPECT_FALSE(rater.start(broken, error));
    EXPECT_NE(error.find("broken.json: "), std::string::npos) << error;
    EXPECT_EQ(rater.state(), LevelRater::State::Idle);

    ASSERT_TRUE(rater.start(copyOfOurs(kLevel), error)) << error;
    EXPECT_EQ(rater.state(), LevelRater::State::Running);
    rater.cancel();
    EXPECT_EQ(rater.state(), LevelRater::State::Idle);
    // Every child was killed and waited for.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}
