// The autoplayer as a maintainer uses it: the game started headless plays level 1 by
// itself from a fresh data folder, and its recording plays the same game again.
#include <gtest/gtest.h>

#include <json/json.h>
#include <sqlite3.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// A file that cannot be opened reads as an empty string, so callers get no error from here.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A parse failure is recorded with EXPECT because the function returns a value, which gtest's
// ASSERT macros do not allow. The caller then goes on with whatever was parsed.
Json::Value readJson(const std::string& path)
{
    Json::Value value;
    std::ifstream in(path);
    Json::CharReaderBuilder reader;
    std::string error;
    EXPECT_TRUE(Json::parseFromStream(reader, in, &value, &error)) << path << ": " << error;
    return value;
}

// Removes what an earlier run left in the folder, so the game starts as on a first launch. Files
// beside it, such as the .rec and .out ones, stay until they are overwritten. GLIMMORA_DATA_DIR
// must be set.
std::string scratch(const std::string& name)
{
    std::string dir = std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/" + name;
    std::system(("rm -rf '" + dir + "'").c_str());
    return dir;
}

// The output goes to a file beside the data folder, not inside it, and is truncated by each run.
// The result is the exit status, or -1 when the shell did not exit normally.
int runGame(const std::string& arguments, const std::string& dataDir)
{
    std::string command = std::string("'") + GLIMMORA_EXE + "' --headless --mute --data-dir '" + dataDir + "' "
        + arguments + " >'" + dataDir + ".out' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives -1 when the database or the table cannot be read, which keeps that apart from 0, a
// readable table without the level. Opening read-only also means that a missing database is not
// created here.
int rowsForLevel(const std::string& database, int level)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "select count(*) from velk where level = ?;", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(query, 1, level);
            if (sqlite3_step(query) == SQLITE_ROW) {
                rows = sqlite3_column_int(query, 0);
            }
        }
        // Finalizing a null statement does nothing, so this also holds after a failed prepare. The
        // handle is closed below even when opening failed, since SQLite may have allocated it.
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

TEST(AutoplayRun, TheExpertWinsLevelOneAndItsRecordingPlaysTheSameGame)
{
    const std::string played = scratch("autoplay");
    ASSERT_EQ(runGame("--autoplay --skill 5 --level 1 --seed 1 --record '" + played + ".rec' --dump '" + played
                  + ".json' --report '" + played + ".report.json'",
                  played),
        0)
        << readFile(played + ".out");
    const Json::Value dump = readJson(played + ".json");
    // Stops the test here unless there is exactly one overlay, as the next line reads the first.
    ASSERT_EQ(dump["overlays"].size(), 1u) << dump.toStyledString();
    EXPECT_EQ(dump["overlays"][0].asString(), "SuccessLayer");
    EXPECT_TRUE(readJson(played + ".report.json")["runs"][0]["won"].asBool());

    // The success screen's payout is in the preference store, beside the 200 coins a
    // first launch starts with, and level 2 has its row.
    const int payout = dump["result"]["payout"].asInt();
    EXPECT_GT(payout, 0);
    const Json::Value store = readJson(played + "/files/UserDefault.json");
    // Ties the dump to the saved file: a payout of 50 would have to leave 250 coins in the store.
    EXPECT_EQ(store["kPerference_coin"].asInt(), 200 + payout);
    EXPECT_EQ(rowsForLevel(played + "/databases/glimmora_db.sqlite", 2), 1);

    const std::string replayed = scratch("replayed");
    // No seed, level or skill is passed, so the recording itself has to supply what the run needs.
    // The folder is a fresh one, because coins or levels kept from the first run would change the
    // game.
    ASSERT_EQ(runGame("--replay '" + played + ".rec' --dump '" + replayed + ".json'", replayed), 0)
        << readFile(replayed + ".out");
    const Json::Value again = readJson(replayed + ".json");
    // Frame and score come before the comparison of the whole files, so a replay that drifts shows
    // first where it ended.
    EXPECT_EQ(again["frame"], dump["frame"]);
    EXPECT_EQ(again["score"], dump["score"]);
    EXPECT_EQ(readFile(replayed + ".json"), readFile(played + ".json"));
}

TEST(AutoplayRun, AReplayNeedsItsHeader)
{
    const std::string dir = scratch("headerless");
    // Two well-formed touch lines with nothing before them, so the missing header is what the game
    // must refuse.
    std::ofstream(dir + ".rec") << "10 touch-begin 100 400\n11 touch-end 100 400\n";
    EXPECT_EQ(runGame("--replay '" + dir + ".rec'", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("not a recorded run"), std::string::npos) << readFile(dir + ".out");
}

TEST(AutoplayRun, CampaignsAndReportsPlayTheSameForTheSameSeeds)
{
    // Two players through levels 1 and 2, twice: the same campaigns, level by level;
    // the coins a level ends with are the coins the next begins with.
    Json::Value first;
    for (const char* name : { "campaign-a", "campaign-b" }) {
        const std::string dir = scratch(name);
        ASSERT_EQ(runGame("--campaign '" + dir + ".json' --levels 1-2 --seeds 2 --seed 11 --skill 5", dir), 0)
            << readFile(dir + ".out");
        const Json::Value report = readJson(dir + ".json");
        ASSERT_EQ(report["campaigns"].size(), 2u) << report.toStyledString();
        for (const Json::Value& campaign : report["campaigns"]) {
            ASSERT_EQ(campaign["levels"].size(), 2u) << campaign.toStyledString();
            EXPECT_EQ(campaign["levels"][0]["coinsBefore"].asInt(), 200);
            EXPECT_EQ(campaign["levels"][1]["coinsBefore"], campaign["levels"][0]["coinsAfter"]);
        }
        EXPECT_EQ(report["summary"]["skill 5"]["all"]["levels"].asInt(), 4);
        if (first.isNull()) {
            first = report["campaigns"];
        } else {
            EXPECT_EQ(report["campaigns"], first);
        }
    }

    // Runs without props press no prop button, and play alike twice; the levels of one
    // seed play one after another in one process, each as a run of its own would.
    Json::Value runs;
    for (const char* name : { "bare-a", "bare-b" }) {
        const std::string dir = scratch(name);
        ASSERT_EQ(runGame("--report '" + dir + ".json' --levels 1-2 --seeds 2 --skill 5 --props none", dir), 0)
            << readFile(dir + ".out");
        const Json::Value report = readJson(dir + ".json");
        ASSERT_EQ(report["runs"].size(), 4u);
        EXPECT_EQ(report["props"].asString(), "none");
        for (const Json::Value& run : report["runs"]) {
            for (const std::string& prop : run["propsUsed"].getMemberNames()) {
                EXPECT_EQ(run["propsUsed"][prop].asInt(), 0) << prop;
            }
        }
        if (runs.isNull()) {
            runs = report["runs"];
        } else {
            EXPECT_EQ(report["runs"], runs);
        }
    }
    const std::string alone = scratch("bare-alone");
    ASSERT_EQ(runGame("--report '" + alone + ".json' --level 2 --seed 2 --skill 5 --props none", alone), 0)
        << readFile(alone + ".out");
    const Json::Value single = readJson(alone + ".json")["runs"][0];
    // The plan's order: level 1 with seeds 1 and 2, then level 2.
    ASSERT_EQ(runs[3]["level"].asInt(), 2);
    ASSERT_EQ(runs[3]["seed"].asInt(), 2);
    EXPECT_EQ(single, runs[3]);
}

TEST(AutoplayRun, ALevelFileFromAnywherePlaysToItsResultAndKeepsARecordOfItsOwn)
{
    // Level 1 of ours, shared as one file: its background named from the resource folder.
    std::string level = readFile(std::string(std::getenv("GLIMMORA_RESOURCES")) + "/all_test_level/lv1/test_1.json");
    const std::string ours = "\"game_bg\": \"game_bg.jpg\"";
    ASSERT_NE(level.find(ours), std::string::npos);
    level.replace(level.find(ours), ours.size(), "\"game_bg\": \"all_test_level/lv1/game_bg.jpg\"");
    const std::string dir = scratch("level-file");
    const std::string file = dir + "-mine.json";
    std::ofstream(file, std::ios::binary) << level;

    ASSERT_EQ(runGame("--autoplay --skill 5 --seed 1 --level-file '" + file + "' --dump '" + dir + ".json'", dir), 0)
        << readFile(dir + ".out");
    const Json::Value dump = readJson(dir + ".json");
    ASSERT_EQ(dump["overlays"].size(), 1u) << dump.toStyledString();
    ASSERT_EQ(dump["overlays"][0].asString(), "SuccessLayer");
    // A level of one's own pays nothing, and the hundred's records are as a first start
    // leaves them: level 1 unplayed, level 2 locked.
    EXPECT_EQ(dump["result"]["payout"].asInt(), 0);
    EXPECT_EQ(rowsForLevel(dir + "/databases/glimmora_db.sqlite", 2), 0);
    const Json::Value records = readJson(dir + "/files/custom_records.json");
    ASSERT_EQ(records.size(), 1u) << records.toStyledString();
    const Json::Value& record = records[records.getMemberNames().front()];
    EXPECT_EQ(record["name"].asString(), "level-file-mine");
    EXPECT_EQ(record["bestScore"], dump["score"]);
    EXPECT_EQ(record["starCount"], dump["result"]["stars"]);
    EXPECT_EQ(readFile(file), level);

    // The same level broken: refused before any window, naming the point; nothing kept
    // changes.
    const std::string broken = dir + "-broken.json";
    Json::Value off;
    Json::Reader().parse(level, off);
    off["points"][0][5]["x"] = 900;
    std::ofstream(broken, std::ios::binary) << off.toStyledString();
    const std::string kept = readFile(dir + "/files/custom_records.json");
    EXPECT_EQ(runGame("--autoplay --level-file '" + broken + "'", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("level-file-broken.json: path 1 point"), std::string::npos)
        << readFile(dir + ".out");
    EXPECT_EQ(readFile(dir + "/files/custom_records.json"), kept);
}
