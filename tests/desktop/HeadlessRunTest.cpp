/*
 * Starts the game as a child process through the shell and judges it from outside: by its exit
 * status, its captured output, and the dumps, screenshots, settings and logs it leaves. Runs work
 * in folders under GLIMMORA_DATA_DIR, which must be set; their output, scripts and dumps lie
 * beside the folder under the same name with an ending added. Input comes from scripts of
 * frame-numbered events, so several tests compare runs of one seed and frame count that differ
 * only in their events.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

// A file that cannot be opened reads as an empty string, so two missing files would compare equal;
// the tests that compare files check for emptiness first.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only builds the path and neither creates nor clears anything, so a later call finds an earlier
// run's files: scratch("seeded-0.json") is the dump written beside scratch("seeded-0").
std::string scratch(const std::string& name)
{
    return std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/" + name;
}

// Runs the game with `arguments` and a data folder of its own, `environment` set before
// it; its exit status.
int runGame(const std::string& arguments, const std::string& dataDir, const std::string& environment = "")
{
    // `environment` is handed to env as it stands, so it may hold NAME=value or -u NAME. The
    // output goes beside the data folder because the shell opens it before the game starts, when
    // the folder may not exist yet. Each run overwrites it.
    std::string command = "env " + environment + " '" + GLIMMORA_EXE + "' --headless --mute --data-dir '" + dataDir
        + "' " + arguments + " >'" + dataDir + ".out' 2>&1";
    int status = std::system(command.c_str());
    // std::system gives a wait status, not an exit code, so it is unpacked here; -1 matches none
    // of the statuses the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, ASeedMakesTwoRunsAlike)
{
    for (int run = 0; run < 2; ++run) {
        // A folder for each run, so that the second does not start from what the first saved.
        std::string dir = scratch("seeded-" + std::to_string(run));
        ASSERT_EQ(runGame("--seed 7 --frames 60 --screenshot '" + dir + ".png' --dump '" + dir + ".json'", dir), 0)
            << readFile(dir + ".out");
    }
    std::string dumpA = readFile(scratch("seeded-0.json"));
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, readFile(scratch("seeded-1.json")));
    std::string shotA = readFile(scratch("seeded-0.png"));
    EXPECT_FALSE(shotA.empty());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print the bytes of both pictures on a
    // failure.
    EXPECT_TRUE(shotA == readFile(scratch("seeded-1.png"))) << "the screenshots differ";
}

TEST(HeadlessRun, AScriptPressesTheMenusPlayButton)
{
    std::string dir = scratch("scripted");
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the game reads it. The press is let go one frame later, which leaves the screen until
    // frame 60 to change.
    std::ofstream(dir + ".script") << "# the play button of the menu\n"
                                      "40 touch-begin 240 490\n"
                                      "41 touch-end 240 490\n";
    ASSERT_EQ(runGame("--frames 60 --script '" + dir + ".script' --dump '" + dir + ".json'", dir), 0)
        << readFile(dir + ".out");
    std::string dump = readFile(dir + ".json");
    // A search in the raw text, so it depends on the dump's spaces around the colon.
    EXPECT_NE(dump.find("\"screen\" : \"LevelLayer\""), std::string::npos) << dump;
}

// Runs `script` with `arguments` and reads the dump at its end.
Json::Value scriptedDump(const std::string& name, const std::string& arguments, const std::string& script)
{
    std::string dir = scratch(name);
    std::ofstream(dir + ".script") << script;
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. After a
    // failure the caller may get a null value, whose members read as null, so its own checks fail
    // in turn.
    EXPECT_EQ(runGame(arguments + " --script '" + dir + ".script' --dump '" + dir + ".json'", dir), 0)
        << readFile(dir + ".out");
    Json::Value dump;
    std::ifstream in(dir + ".json");
    Json::CharReaderBuilder builder;
    std::string errors;
    EXPECT_TRUE(Json::parseFromStream(builder, in, &dump, &errors)) << errors;
    return dump;
}

TEST(HeadlessRun, TheMouseAimsWithoutAPressAndItsRightButtonSwaps)
{
    // Level 1 has begun by frame 300; the pointer goes up and left of the shooter.
    const std::string level = "--level 1 --seed 5 --frames 310";
    // The run to compare with: an empty script, so that the pointer's move is all that differs in
    // the next one.
    const Json::Value still = scriptedDump("mouse-still", level, "");
    const Json::Value aimed = scriptedDump("mouse-aimed", level, "300 pointer-move 100 600\n");
    const Json::Value swapped
        = scriptedDump("mouse-swapped", level, "300 pointer-move 100 600\n302 right-click 100 600\n");
    const Json::Value& before = still["shooter"];
    const Json::Value& after = aimed["shooter"];
    ASSERT_TRUE(before.isObject() && after.isObject()) << aimed;
    EXPECT_NEAR(before["rotation"].asDouble(), 180, 1e-3);
    // The barrel points at (100, 600) from wherever level 1 puts the shooter.
    const double dx = before["x"].asDouble() - 100;
    // The difference across comes first in atan2, so the angle is measured from the vertical,
    // where the rotation is 180. A shooter 140 to the right of the point and 140 below it would
    // turn by 45 degrees, to 135.
    const double dy = 600 - before["y"].asDouble();
    EXPECT_NEAR(after["rotation"].asDouble(), 180 - std::atan2(dx, dy) * 180 / M_PI, 1e-3);
    EXPECT_TRUE(after["canShoot"].asBool()) << "nothing was fired";
    EXPECT_EQ(after["flying"].size(), 0u);
    EXPECT_EQ(after["current"], before["current"]);
    EXPECT_EQ(aimed["chains"], still["chains"]);

    // Compared with the aimed run, not the still one: both have the same pointer move, so the
    // click alone must account for the exchange, and the barrel must stay where it was.
    EXPECT_EQ(swapped["shooter"]["current"], after["next"]);
    EXPECT_EQ(swapped["shooter"]["next"], after["current"]);
    EXPECT_EQ(swapped["shooter"]["rotation"], after["rotation"]);
    EXPECT_EQ(swapped["shooter"]["flying"].size(), 0u);
}

TEST(HeadlessRun, SpaceSwapsPPausesAndTheWheelScrollsTheLevelTable)
{
    const std::string level = "--level 1 --seed 5 --frames 310";
    const Json::Value still = scriptedDump("keys-still", level, "");
    const Json::Value spaced = scriptedDump("keys-space", level, "300 key space\n");
    EXPECT_EQ(spaced["shooter"]["current"], still["shooter"]["next"]);
    const Json::Value paused = scriptedDump("keys-paused", level, "300 key p\n");
    EXPECT_TRUE(paused["play"]["paused"].asBool()) << paused["play"];
    // Both presses come before the last frame, 310, so the dump shows the state after the second.
    const Json::Value resumed = scriptedDump("keys-resumed", level, "300 key p\n305 key p\n");
    EXPECT_FALSE(resumed["play"]["paused"].asBool()) << resumed["play"];

    // The menu's play button, then the wheel towards the player over the table.
    const std::string table = "40 touch-begin 240 490\n41 touch-end 240 490\n";
    const Json::Value top = scriptedDump("wheel-top", "--frames 60", table);
    // The wheel turns at frame 50, after the press at 40 and 41 has opened the table; earlier it
    // would meet the menu.
    const Json::Value down = scriptedDump("wheel-down", "--frames 60", table + "50 wheel 240 400 -20\n");
    ASSERT_EQ(top["screen"], "LevelLayer") << top;
    EXPECT_EQ(top["levelTable"]["topLevel"], 1);
    EXPECT_GT(down["levelTable"]["topLevel"].asInt(), 5) << down["levelTable"];
}

TEST(HeadlessRun, ARelativeDataFolderKeepsTheSettings)
{
    // The game is started from the scratch folder with a relative --data-dir.
    std::string base = scratch("relative");
    // The cd comes first, so `rel` is looked up in the scratch folder, and GLIMMORA_EXE has to be
    // an absolute path.
    std::string command = "mkdir -p '" + base + "' && cd '" + base + "' && '" + GLIMMORA_EXE
        + "' --headless --mute --frames 3 --data-dir rel >'" + base + ".out' 2>&1";
    // The first run writes the settings and the second has to read them back; the output searched
    // below is the second's, as each run overwrites it.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(base + ".out");
    }
    EXPECT_FALSE(readFile(base + "/rel/files/UserDefault.json").empty());
    EXPECT_EQ(readFile(base + ".out").find("unreadable"), std::string::npos) << readFile(base + ".out");
}

TEST(HeadlessRun, RelativeFoldersInTheEnvironmentKeepTheSettings)
{
    // A relative GLIMMORA_DATA_DIR is taken from the working folder; a relative
    // XDG_DATA_HOME is ignored and the settings go under HOME.
    struct Case {
        const char* name;
        const char* environment;
        const char* store;
    };
    // The second case empties GLIMMORA_DATA_DIR because the game would otherwise inherit the value
    // these tests run with. Only the XDG and HOME route adds glimmora/files to the folder.
    const Case cases[] = {
        { "env-data", "GLIMMORA_DATA_DIR=rel", "/rel/UserDefault.json" },
        { "env-xdg", "GLIMMORA_DATA_DIR= XDG_DATA_HOME=rel", "/home/.local/share/glimmora/files/UserDefault.json" },
    };
    for (const Case& test : cases) {
        std::string base = scratch(test.name);
        // Output is appended here, so the search below covers both runs.
        std::string command = "mkdir -p '" + base + "/home' && cd '" + base + "' && env HOME='" + base + "/home' "
            + test.environment + " '" + GLIMMORA_EXE + "' --headless --mute --frames 3 >>'" + base + ".out' 2>&1";
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(std::system(command.c_str()), 0) << readFile(base + ".out");
        }
        EXPECT_FALSE(readFile(base + test.store).empty()) << test.name;
        EXPECT_EQ(readFile(base + ".out").find("unreadable"), std::string::npos) << readFile(base + ".out");
    }
}

TEST(HeadlessRun, BadCommandLinesExitWithStatusTwo)
{
    std::string dir = scratch("bad");
    std::ofstream(dir + ".script") << "10 back\n11 jump\n";
    EXPECT_EQ(runGame("--frames 5 --script '" + dir + ".script'", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("script line 2"), std::string::npos);
    EXPECT_EQ(runGame("--frames 5 --level 0", dir), 2);
    EXPECT_EQ(runGame("--frames 5 --wobble", dir), 2);
    // A sign is refused even though the number after it would be a valid level.
    EXPECT_EQ(runGame("--frames 5 --level +5", dir), 2);
    // A folder is not a script.
    EXPECT_EQ(runGame("--frames 5 --script '" + scratch("") + "'", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("is a folder"), std::string::npos) << readFile(dir + ".out");
}

TEST(HeadlessRun, AFailedScreenshotFailsTheRunAndAnUnusableDataFolderIsSaid)
{
    std::string dir = scratch("unsaved");
    // Status 1 is for a run that fails at its work; a command line that is refused gives 2.
    EXPECT_EQ(runGame("--frames 2 --screenshot /nonexistent/folder/shot.png", dir), 1);
    EXPECT_NE(readFile(dir + ".out").find("cannot write /nonexistent/folder/shot.png"), std::string::npos)
        << readFile(dir + ".out");

    // A data folder that is a file: the game plays on and says that nothing is kept.
    std::string file = scratch("a-file");
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(runGame("--frames 2", file), 0);
    EXPECT_NE(readFile(file + ".out").find("nothing will be saved"), std::string::npos) << readFile(file + ".out");
}

// The game's debug lines (a shot's aim, the goals as they are read) are for whoever asks:
// a player's first minute of level 1 leaves none in the terminal or the log file.
TEST(HeadlessRun, DebugLinesAppearOnlyWhenAskedFor)
{
    // The option wins over the environment: info beside GLIMMORA_LOG_LEVEL=debug shows no debug
    // lines. An unknown level in the environment does not stop the game, which goes on without
    // them and says which values it takes.
    struct Case {
        const char* name;
        const char* arguments;
        const char* environment;
        bool debugLines;
    } cases[] = {
        { "log-default", "", "-u GLIMMORA_LOG_LEVEL", false },
        { "log-option", "--log-level debug", "-u GLIMMORA_LOG_LEVEL", true },
        { "log-environment", "", "GLIMMORA_LOG_LEVEL=debug", true },
        { "log-option-first", "--log-level info", "GLIMMORA_LOG_LEVEL=debug", false },
        { "log-bad-environment", "", "GLIMMORA_LOG_LEVEL=loud", false },
    };
    for (const Case& c : cases) {
        std::string dir = scratch(c.name);
        ASSERT_EQ(runGame(std::string("--level 1 --seed 3 --frames 600 ") + c.arguments, dir, c.environment), 0)
            << c.name << "\n"
            << readFile(dir + ".out");
        const std::string out = readFile(dir + ".out");
        const std::string logged = readFile(dir + "/files/glimmora.log");
        // Shows that the log was written at all; without this, a missing file would pass as one
        // free of debug lines.
        EXPECT_NE(logged.find("[info] "), std::string::npos) << c.name << ": the log file has its info lines";
        EXPECT_EQ(out.find("[debug] ") != std::string::npos, c.debugLines) << c.name << "\n" << out;
        EXPECT_EQ(logged.find("[debug] ") != std::string::npos, c.debugLines) << c.name;
    }
    EXPECT_NE(readFile(scratch("log-bad-environment") + ".out").find("GLIMMORA_LOG_LEVEL takes debug"),
        std::string::npos);
}

} // namespace
