#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string scratch(const std::string& name)
{
    return std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/" + name;
}

// Runs the game with `arguments` and a data folder of its own; its exit status.
int runGame(const std::string& arguments, const std::string& dataDir)
{
    std::string command = std::string("'") + GLIMMORA_EXE + "' --headless --mute --data-dir '" + dataDir + "' "
        + arguments + " >'" + dataDir + ".out' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRun, ASeedMakesTwoRunsAlike)
{
    for (int run = 0; run < 2; ++run) {
        std::string dir = scratch("seeded-" + std::to_string(run));
        ASSERT_EQ(runGame("--seed 7 --frames 60 --screenshot '" + dir + ".png' --dump '" + dir + ".json'", dir), 0)
            << readFile(dir + ".out");
    }
    std::string dumpA = readFile(scratch("seeded-0.json"));
    EXPECT_FALSE(dumpA.empty());
    EXPECT_EQ(dumpA, readFile(scratch("seeded-1.json")));
    std::string shotA = readFile(scratch("seeded-0.png"));
    EXPECT_FALSE(shotA.empty());
    EXPECT_TRUE(shotA == readFile(scratch("seeded-1.png"))) << "the screenshots differ";
}

TEST(HeadlessRun, AScriptPressesTheMenusPlayButton)
{
    std::string dir = scratch("scripted");
    std::ofstream(dir + ".script") << "# the play button of the menu\n"
                                      "40 touch-begin 240 490\n"
                                      "41 touch-end 240 490\n";
    ASSERT_EQ(runGame("--frames 60 --script '" + dir + ".script' --dump '" + dir + ".json'", dir), 0)
        << readFile(dir + ".out");
    std::string dump = readFile(dir + ".json");
    EXPECT_NE(dump.find("\"screen\" : \"LevelLayer\""), std::string::npos) << dump;
}

TEST(HeadlessRun, ARelativeDataFolderKeepsTheSettings)
{
    // The game is started from the scratch folder with a relative --data-dir.
    std::string base = scratch("relative");
    std::string command = "mkdir -p '" + base + "' && cd '" + base + "' && '" + GLIMMORA_EXE
        + "' --headless --mute --frames 3 --data-dir rel >'" + base + ".out' 2>&1";
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(std::system(command.c_str()), 0) << readFile(base + ".out");
    }
    EXPECT_FALSE(readFile(base + "/rel/files/UserDefault.json").empty());
    EXPECT_EQ(readFile(base + ".out").find("unreadable"), std::string::npos) << readFile(base + ".out");
}

TEST(HeadlessRun, BadCommandLinesExitWithStatusTwo)
{
    std::string dir = scratch("bad");
    std::ofstream(dir + ".script") << "10 back\n11 jump\n";
    EXPECT_EQ(runGame("--frames 5 --script '" + dir + ".script'", dir), 2);
    EXPECT_NE(readFile(dir + ".out").find("script line 2"), std::string::npos);
    EXPECT_EQ(runGame("--frames 5 --level 0", dir), 2);
    EXPECT_EQ(runGame("--frames 5 --wobble", dir), 2);
}

} // namespace
