// A level file brought in from outside the player's folder is stored only when it plays,
// under a name the game makes plain, never over another of the player's levels.
#include "level/CustomLevel.h"
#include "level/LevelImport.h"

#include "platform/core/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Binary, so the stored bytes can be compared with the ones handed in.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LevelImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string resources = std::getenv("GLIMMORA_RESOURCES");
        plat::FileUtils::getInstance()->setResourceRoot(resources);
        std::string dir = (std::filesystem::temp_directory_path() / "glimmora-import-XXXXXX").string();
        // mkdtemp writes the finished name into dir, so the string must not be const. A failed
        // ASSERT in SetUp keeps the test itself from running.
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        root = dir + "/";
        // One level below root, so a file that escaped through ../ would land in root, where a
        // test can look for it and TearDown removes it. store has to create the folder.
        folder = root + "levels/";
        level = readFile(resources + "/all_test_level/lv1/test_1.json");
        const std::string ours = "\"game_bg\": \"game_bg.jpg\"";
        ASSERT_NE(level.find(ours), std::string::npos);
        // Edited as text and not parsed and written again, so the rest of the file keeps its
        // bytes. The picture is now named from the resource root, as a shared level has to name
        // it.
        level.replace(level.find(ours), ours.size(), "\"game_bg\": \"all_test_level/lv1/game_bg.jpg\"");
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::string root;
    std::string folder;
    std::string level;
};

// Needs no fixture, as plainName works on the name alone and touches no file.
TEST(LevelImportName, OutsideNamesBecomePlainFileNamesOfTheFolder)
{
    // What stands before the last slash or backslash is dropped, and a stem with nothing left
    // becomes level. Unwanted characters turn into one underscore each: in a\nb<c>|$(rm) the three
    // in a row give three. Bytes that are not valid UTF-8 are replaced singly, so four of them
    // give four underscores.
    const struct {
        const char* offered;
        const char* plain;
    } cases[] = {
        { "mine.json", "mine.json" },
        { "My Level (2).JSON", "My Level (2).json" },
        { "../../.config/autostart/run.json", "run.json" },
        { "C:\\Users\\me\\Desktop\\cave.json", "cave.json" },
        { "..", "level.json" },
        { ".json", "level.json" },
        { "", "level.json" },
        { ".hidden.json", "hidden.json" },
        { "notes.txt", "notes.txt.json" },
        { "a\nb<c>|$(rm).json", "a_b_c___(rm).json" },
        { "关卡 一.json", "关卡 一.json" },
        { "\xff\xfe\xc0\xafx.json", "____x.json" },
        { "trailing . .json", "trailing.json" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LevelImport::plainName(c.offered), c.plain) << c.offered;
    }
    // A long name is cut between characters, never inside one.
    std::string longName;
    // The character takes three bytes in UTF-8, so forty make 120. The expected 63 bytes are 21
    // whole characters, and one more would need 66.
    for (int i = 0; i < 40; ++i) {
        longName += "关";
    }
    const std::string plain = LevelImport::plainName(longName + ".json");
    EXPECT_EQ(plain, longName.substr(0, 63) + ".json");
    // The 5 is the length of .json, which the limit on the stem does not count.
    EXPECT_LE(plain.size(), LevelImport::kMaxStem + 5);
}

TEST_F(LevelImportTest, AGoodFileIsStoredOnceAndNeverOverAnother)
{
    LevelImport::Outcome first = LevelImport::store(folder, "../mine.json", level);
    ASSERT_EQ(first.result, LevelImport::Result::Stored) << first.error;
    EXPECT_EQ(first.path, folder + "mine.json");
    EXPECT_EQ(readFile(first.path), level);

    // The same bytes again: nothing new. Other bytes under the name: a name of their own.
    LevelImport::Outcome again = LevelImport::store(folder, "mine.json", level);
    EXPECT_EQ(again.result, LevelImport::Result::AlreadyThere);
    EXPECT_EQ(again.path, first.path);
    // A line break at the end leaves the level playable but makes its bytes differ, and bytes are
    // what store compares.
    const std::string changed = level + "\n";
    LevelImport::Outcome other = LevelImport::store(folder, "mine.json", changed);
    ASSERT_EQ(other.result, LevelImport::Result::Stored) << other.error;
    // The number goes before the extension, so the file is still found as a level.
    EXPECT_EQ(other.name, "mine (2).json");
    EXPECT_EQ(readFile(first.path), level);
    EXPECT_EQ(readFile(other.path), changed);
    // Two files after three calls: the repeated one added none.
    EXPECT_EQ(CustomLevel::filesIn(folder).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(root + "mine.json"));
}

TEST_F(LevelImportTest, ABadFileIsRefusedWithTheRulesWordsAndNothingIsStored)
{
    std::string offPlayfield = level;
    // The first x after "points" becomes 900 and its old number moves to the key "was", so the
    // JSON stays valid and only the place is wrong. The message counts paths from one, so index 0
    // is path 1.
    offPlayfield.replace(offPlayfield.find("\"x\"", offPlayfield.find("\"points\"")), 3, "\"x\": 900, \"was\"");
    const struct {
        std::string bytes;
        const char* words;
    } cases[] = {
        { offPlayfield, "bad.json: path 1 point" },
        { "{ \"points\": [ [ { \"x\": 1e30 } ] ] }", "bad.json: " },
        { "not json at all", "bad.json: " },
        { std::string(CustomLevel::kFileLimit + 1, ' '), "bad.json: the file is larger than" },
    };
    for (const auto& c : cases) {
        LevelImport::Outcome outcome = LevelImport::store(folder, "bad.json", c.bytes);
        EXPECT_EQ(outcome.result, LevelImport::Result::Refused);
        // The words must open the message, so the file's plain name comes first and the reason
        // follows it.
        EXPECT_EQ(outcome.error.rfind(c.words, 0), 0u) << outcome.error;
        EXPECT_TRUE(outcome.path.empty());
    }
    // Checked after the loop, so a file left behind by any of the cases would show.
    EXPECT_TRUE(CustomLevel::filesIn(folder).empty());
}

} // namespace
