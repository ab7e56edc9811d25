/*
 * Checks the audio front end and the logger against the headless harness, whose audio backend
 * records calls as text and whose log lines can be read back. The audio tests run in a scratch
 * resource folder filled before each test, so relative names resolve to real files. The log tests
 * build their own harness, keep output off stderr, and look at the captured lines or at the log
 * files on disk.
 */
#include "PlatformFixture.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace plat;

namespace {

// Members are destroyed in reverse order, so the scratch folder is deleted while the harness still
// exists.
class AudioTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    TempFolder scratch;
    std::string root;
    AudioEngine* audio = AudioEngine::getInstance();

    void SetUp() override
    {
        // TempFolder leaves its path empty when mkdtemp fails; going on would put the folders
        // under /sounds at the file system root.
        ASSERT_FALSE(scratch.path().empty());
        root = scratch.path();
        FileUtils::createDirectories(root + "/sounds");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test looks it up.
        std::ofstream(root + "/sounds/clicksound.mp3") << "mp3";
        std::ofstream(root + "/sounds/music.mp3") << "mp3";
        FileUtils::getInstance()->setResourceRoot(root);
    }
};

} // namespace

TEST_F(AudioTest, CallsReachTheBackendWithFullPaths)
{
    // The whole call list is compared below, so anything recorded earlier has to go first.
    harness.audio().clear();
    audio->playBackgroundMusic("sounds/music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    unsigned id = audio->playEffect("sounds/clicksound.mp3");
    audio->stopEffect(id);
    audio->stopBackgroundMusic();
    std::string full = root + "/sounds/";
    EXPECT_EQ(harness.audio().calls(),
        (std::vector<std::string> { "playMusic " + full + "music.mp3 loop=1", "pauseMusic", "resumeMusic",
            "playEffect " + std::to_string(id) + " " + full + "clicksound.mp3 loop=0",
            "stopEffect " + std::to_string(id), "stopMusic" }));
}

TEST_F(AudioTest, EffectIdsAreNeverZeroEvenForMissingFiles)
{
    setLogToStderr(false);
    unsigned first = audio->playEffect("sounds/clicksound.mp3");
    unsigned missing = audio->playEffect("sounds/none.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(missing, 0u);
    EXPECT_NE(first, missing);
    EXPECT_TRUE(harness.logged("AudioEngine: cannot find sounds/none.mp3"));
    // The missing file got an id and a log line but stopped short of the backend.
    EXPECT_EQ(harness.audio().count("playEffect"), 1u);
}

TEST(Log, AssertionLineAndCapture)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    logAssert("Classes/Chain", "insertBall", 120);
    log(Priority::Info, "%d balls on %s", 3, "path");
    std::vector<LogLine> lines = capturedLogLines();
    // Stops here on a wrong count, since the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, Priority::Error);
    EXPECT_EQ(lines[0].text, "Classes/Chain function:insertBall line:120");
    EXPECT_EQ(lines[1].text, "3 balls on path");
    clearCapturedLogLines();
    EXPECT_TRUE(capturedLogLines().empty());

    // The file sink in the writable folder got both lines.
    std::ifstream in(logFilePath());
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[error] Classes/Chain function:insertBall line:120"), std::string::npos);
}

TEST(Log, LargeLogFileIsRolledOverWhenOpened)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    std::string path = FileUtils::getInstance()->getWritablePath() + "rolled.log";
    {
        std::ofstream big(path);
        big << std::string(2 << 20, 'x');
    }
    setLogFilePath(path);
    log(Priority::Info, "fresh start");
    resetLog();
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[info] fresh start\n");
    // Opened at the end, so tellg gives the size; a missing file would give -1 and fail.
    std::ifstream old(path + ".old", std::ios::ate);
    EXPECT_EQ(static_cast<long>(old.tellg()), 2L << 20);
}

TEST(Log, ALineEveryFrameNeverGrowsTheFileWithoutBound)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    std::string path = FileUtils::getInstance()->getWritablePath() + "every-frame.log";
    setLogFilePath(path);
    // An hour of frames, each logging a line as a frame hook may.
    const std::string line(60, 'f');
    // 216000 lines of 68 bytes, prefix and newline included, come to about 14.7 MB, far past the
    // limit checked below.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        log(Priority::Info, "%s", line.c_str());
    }
    resetLog();
    for (const std::string& file : { path, path + ".old" }) {
        std::ifstream in(file, std::ios::ate);
        EXPECT_LE(static_cast<long>(in.tellg()), (1L << 20) + 100) << file;
    }
}
