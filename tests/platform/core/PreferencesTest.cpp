/*
 * Checks that stored settings survive reloads, damaged files and a process killed while writing,
 * and that the file helpers resolve paths as expected. Each test runs against a scratch folder set
 * as the writable path before settings are first asked for. Destroying the UserDefault instance
 * and fetching it again stands in for a restart, since the new instance has to read the file on
 * disk. Direct looks at the disk then confirm what was written, kept aside or left out.
 */
#include "PlatformFixture.h"
#include "platform/core/FileUtils.h"
#include "platform/core/UserDefault.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plat;

namespace {

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Follows links, so a link whose target is missing counts as absent; a folder counts as present.
bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

class PreferencesTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    TempFolder scratch;
    std::string folder;

    // The path has to be set before a test first calls UserDefault::getInstance(), or the settings
    // would not be loaded from the scratch folder.
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        folder = scratch.path();
        FileUtils::getInstance()->setWritablePath(folder);
    }
    std::string file() const { return folder + "/UserDefault.json"; }
};

} // namespace

TEST_F(PreferencesTest, ValuesSurviveAFlushAndAReload)
{
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_EQ(prefs->getIntegerForKey("kPerference_coins", 300), 300);
    EXPECT_TRUE(prefs->getBoolForKey("kPerference_music", true));
    prefs->setIntegerForKey("kPerference_coins", 1250);
    prefs->setIntegerForKey("kPerference_negative", -7);
    prefs->setBoolForKey("kPerference_music", false);
    // Quotes and a backslash in the key must be escaped on writing and restored on reading, or the
    // lookup after the reload misses.
    prefs->setIntegerForKey("odd \"key\"\\", 1);
    ASSERT_TRUE(prefs->flush());
    UserDefault::destroyInstance();

    prefs = UserDefault::getInstance();
    // The defaults here differ from the stored values, so a lost key cannot pass as a saved one.
    EXPECT_EQ(prefs->getIntegerForKey("kPerference_coins", 0), 1250);
    EXPECT_EQ(prefs->getIntegerForKey("kPerference_negative", 0), -7);
    EXPECT_FALSE(prefs->getBoolForKey("kPerference_music", true));
    EXPECT_EQ(prefs->getIntegerForKey("odd \"key\"\\", 0), 1);
    EXPECT_FALSE(exists(file() + ".tmp"));
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndWhatStillReadsIsUsed)
{
    // Only the first text still holds a whole coins entry, though its closing brace is missing.
    // The others have no coins to recover: 1.5 is no integer, and 99999999999 is beyond a 32-bit
    // int, whose top is 2147483647.
    const char* broken[]
        = { "{\"kPerference_coins\": 12", "not json at all", "{\"a\": 1.5}", "{\"a\": 99999999999}" };
    const int coins[] = { 12, 5, 5, 5 };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(broken[i]);
        {
            // The inner scope closes the stream, so the text is on disk before the settings are
            // loaded.
            std::ofstream out(file());
            out << broken[i];
        }
        // No last good copy: only the damaged file itself can give anything back.
        std::remove((file() + ".bak").c_str());
        UserDefault::destroyInstance();
        harness.clearLog();
        setLogToStderr(false);
        UserDefault* prefs = UserDefault::getInstance();
        setLogToStderr(true);
        EXPECT_EQ(prefs->getIntegerForKey("kPerference_coins", 5), coins[i]);
        EXPECT_TRUE(prefs->repaired());
        EXPECT_TRUE(harness.logged(file() + " is unreadable"));
        // The files of earlier rounds stay in place, so the names run .unreadable, .unreadable-1,
        // .unreadable-2, .unreadable-3.
        std::string aside = i == 0 ? file() + ".unreadable" : file() + ".unreadable-" + std::to_string(i);
        EXPECT_EQ(readText(aside), broken[i]); // each bad file kept, none overwritten
        prefs->setIntegerForKey("kPerference_coins", 9);
        EXPECT_TRUE(prefs->flush());
    }
}

TEST_F(PreferencesTest, FileThatCannotBeOpenedIsKeptAsideToo)
{
    // A folder where the file should be: it cannot be read as a file.
    ASSERT_TRUE(FileUtils::createDirectories(file()));
    // The note shows that the folder is moved with its contents.
    std::ofstream(file() + "/note") << "keep me";
    setLogToStderr(false);
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_TRUE(harness.logged("(cannot open it: not a regular file); kept as " + file() + ".unreadable"));
    EXPECT_EQ(readText(file() + ".unreadable/note"), "keep me");
    prefs->setBoolForKey("kPerference_sound", true);
    EXPECT_TRUE(prefs->flush());
}

// The child flushes again and again, each time with every key set to the round number;
// the parent kills it at random moments. What is on disk must always be one whole
// round: the old file or the new one, never a mix, never empty.
TEST_F(PreferencesTest, FileSurvivesKillDuringFlush)
{
    // A fixed seed repeats the same pauses, here 200 to 6000 microseconds, but where a kill lands
    // still depends on scheduling.
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> pause(200, 6000);
    constexpr int kKeys = 400;
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault* prefs = UserDefault::getInstance();
            // The loop has no exit, so the child ends normally by the kill alone, which
            // WIFSIGNALED checks below.
            for (int n = 1;; ++n) {
                for (int k = 0; k < kKeys; ++k) {
                    prefs->setIntegerForKey("kPerference_key_" + std::to_string(k), n);
                }
                prefs->flush();
            }
        }
        usleep(static_cast<useconds_t>(pause(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and makes sure it can write no more before the file is read.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        // Files stay from round to round, so once one exists, an early kill leaves the previous
        // round's file to be checked.
        if (!exists(file())) {
            continue; // killed before the first rename: nothing was ever written
        }
        std::map<std::string, UserDefault::Value> values;
        std::string error;
        ASSERT_TRUE(UserDefault::parse(readText(file()), values, &error)) << error;
        ASSERT_EQ(values.size(), static_cast<size_t>(kKeys));
        // Any key can serve as the reference: a whole flush gives all 400 the same number.
        int first = std::get<int>(values.begin()->second);
        for (const auto& [key, value] : values) {
            ASSERT_EQ(std::get<int>(value), first) << key;
        }
    }
    // And the game reads it as usual, with nothing moved aside.
    UserDefault::destroyInstance();
    UserDefault::getInstance();
    EXPECT_FALSE(exists(file() + ".unreadable"));
}

TEST_F(PreferencesTest, WritablePathEndsWithSlashAndIsCreated)
{
    FileUtils* files = FileUtils::getInstance();
    // Two missing levels and no closing slash, so both the creation and the added slash are
    // tested.
    files->setWritablePath(folder + "/deeper/files");
    std::string path = files->getWritablePath();
    EXPECT_EQ(path, folder + "/deeper/files/");
    struct stat st;
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST_F(PreferencesTest, SearchPathsFindFilesInOrder)
{
    FileUtils* files = FileUtils::getInstance();
    files->setResourceRoot(folder);
    ASSERT_TRUE(FileUtils::createDirectories(folder + "/images/en"));
    std::ofstream(folder + "/images/en/title.png") << "en";
    std::ofstream(folder + "/images/title.png") << "plain";
    // The explicit length is needed because the data starts with a zero byte, where a plain C
    // string would end.
    std::ofstream(folder + "/images/ball.png") << std::string("\x00\x01\x02", 3);
    std::ofstream(folder + "/top.json") << "{}";
    files->addSearchPath("images/en");
    files->addSearchPath("images");
    files->addSearchPath("images"); // once is enough
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string> { "images/en/", "images/" }));
    EXPECT_EQ(files->fullPathForFilename("title.png"), folder + "/images/en/title.png");
    EXPECT_EQ(files->fullPathForFilename("top.json"), folder + "/top.json");
    EXPECT_EQ(files->fullPathForFilename("nothing.png"), "");
    // An absolute path comes back unchanged, even though the test never creates that file.
    EXPECT_EQ(files->fullPathForFilename("/data/new.sqlite"), "/data/new.sqlite");
    bool ok = false;
    EXPECT_EQ(files->getFileData("ball.png", &ok), (std::vector<uint8_t> { 0, 1, 2 }));
    EXPECT_TRUE(ok);
    // ok is still true from the read before, so the failed read has to clear it.
    files->getFileData("nothing.png", &ok);
    EXPECT_FALSE(ok);
    // Replacing the list must also change the answer for title.png, which was found under
    // images/en above.
    files->setSearchPaths({ "images" });
    EXPECT_EQ(files->fullPathForFilename("title.png"), folder + "/images/title.png");
    EXPECT_TRUE(files->isFileExist(folder + "/top.json"));
}
