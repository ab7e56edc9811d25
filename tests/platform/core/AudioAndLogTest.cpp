/*
 * Drives the sound engine and the log through a headless harness and checks what comes out: the
 * exact list of backend calls, the captured log lines and the log files on disk. The audio tests
 * share a fixture that fills a scratch resource folder with dummy sound files and then play them
 * by relative path. Sound starts are timed by the frames a test runs, so expected calls can carry
 * frame numbers. The log tests each make their own harness and write into the writable folder.
 */
#include "PlatformFixture.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace plat;

namespace {

class AudioTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the harness is up before the
    // engine is fetched and outlives the scratch folder.
    HeadlessHarness harness;
    TempFolder scratch;
    std::string root;
    AudioEngine* audio = AudioEngine::getInstance();

    void SetUp() override
    {
        // With an empty path the folder below would become "/sounds" at the file system root; a
        // fatal failure here also skips the test body.
        ASSERT_FALSE(scratch.path().empty());
        root = scratch.path();
        FileUtils::createDirectories(root + "/sounds");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test plays it.
        std::ofstream(root + "/sounds/clicksound.mp3") << "mp3";
        std::ofstream(root + "/sounds/music.mp3") << "mp3";
        FileUtils::getInstance()->setResourceRoot(root);
    }
};

} // namespace

TEST_F(AudioTest, CallsReachTheBackendWithFullPaths)
{
    // Drops calls recorded earlier, since the whole list is compared below.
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
    // The missing file used up an id but never reached the backend.
    EXPECT_EQ(harness.audio().count("playEffect"), 1u);
}

// Coins of three chains ask for one sound in the same frame, again and again: the
// starts are spread 40 ms apart on the engine's clock (three frames at 60 a second),
// never more than two sound at once, and a start that would come too late is dropped.
TEST_F(AudioTest, StartsOfOneEffectAreSpreadAndAtMostTwoSound)
{
    std::ofstream(root + "/sounds/coin.mp3") << "mp3";
    const std::string coin = root + "/sounds/coin.mp3";
    const std::string click = root + "/sounds/clicksound.mp3";
    // At 0.6 s a coin far outlasts the gap between starts, so a third start always meets two still
    // sounding.
    harness.audio().setEffectSeconds(coin, 0.6);
    harness.audio().clear();
    std::vector<std::string> heard;
    auto listen = [&](int frame) {
        for (const std::string& call : harness.audio().calls()) {
            heard.push_back(std::to_string(frame) + " " + call);
        }
        // Emptied after each reading, so a call is listed once, under the frame that made it.
        harness.audio().clear();
    };
    auto play = [&](const std::string& file) { return std::to_string(audio->playEffect(file)); };

    std::string first = play("sounds/coin.mp3");
    std::string second = play("sounds/coin.mp3");
    std::string third = play("sounds/coin.mp3");
    std::string other = play("sounds/clicksound.mp3");
    listen(0);
    for (int frame = 1; frame <= 6; ++frame) {
        harness.runFrame();
        listen(frame);
    }
    // Six more at once, 0.1 s in: the queue reaches 0.2 s ahead and no further.
    std::vector<std::string> late;
    for (int i = 0; i < 6; ++i) {
        late.push_back(play("sounds/coin.mp3"));
    }
    // This one is still queued, yet the stop reaches the backend: the list has its stopEffect at
    // frame 6 and no playEffect.
    audio->stopEffect(std::stoul(late[2]));
    listen(6);
    for (int frame = 7; frame <= 80; ++frame) {
        harness.runFrame();
        listen(frame);
    }
    // Long after the run, a coin sounds at once and stops nothing.
    std::string after = play("sounds/coin.mp3");
    // No frame has run since the call, so the start must have come from playEffect itself.
    listen(80);

    auto started = [&](int frame, const std::string& id, const std::string& path) {
        return std::to_string(frame) + " playEffect " + id + " " + path + " loop=0";
    };
    auto stopped
        = [&](int frame, const std::string& id) { return std::to_string(frame) + " stopEffect " + id; };
    // Slots 40 ms apart are 2.4 frames apart: 2.4, 4.8, 7.2 and 9.6 round up to frames 3, 5, 8 and
    // 10. The stopped coin keeps its slot at 12, so the next start is at 14.4, frame 15. From the
    // third coin on, the oldest is stopped just before the new one starts.
    EXPECT_EQ(heard,
        (std::vector<std::string> { started(0, first, coin), started(0, other, click),
            started(3, second, coin), stopped(5, first), started(5, third, coin), stopped(6, late[2]),
            stopped(8, second), started(8, late[0], coin), stopped(10, third), started(10, late[1], coin),
            // late[2] was stopped while it waited; late[5] would have waited 0.22 s.
            stopped(15, late[0]), started(15, late[3], coin), stopped(17, late[1]),
            started(17, late[4], coin), started(80, after, coin) }));
}

TEST(Log, AssertionLineAndCapture)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    logAssert("Classes/Chain", "insertBall", 120);
    log(Priority::Info, "%d balls on %s", 3, "path");
    std::vector<LogLine> lines = capturedLogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].priority, Priority::Error);
    EXPECT_EQ(lines[0].text, "Classes/Chain function:insertBall line:120");
    EXPECT_EQ(lines[1].text, "3 balls on path");
    clearCapturedLogLines();
    EXPECT_TRUE(capturedLogLines().empty());

    // The file sink in the writable folder got both lines.
    std::ifstream in(logFilePath());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[error] Classes/Chain function:insertBall line:120"), std::string::npos);
}

TEST(Log, LargeLogFileIsRolledOverWhenOpened)
{
    HeadlessHarness harness;
    setLogToStderr(false);
    std::string path = FileUtils::getInstance()->getWritablePath() + "rolled.log";
    {
        // The inner scope closes the stream, so all 2 MiB are on disk before the log opens the
        // file.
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
    // 216,000 lines of 68 bytes, prefix and newline included, come to about 14.7 MB, so the file
    // must roll over many times while open.
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        log(Priority::Info, "%s", line.c_str());
    }
    resetLog();
    for (const std::string& file : { path, path + ".old" }) {
        std::ifstream in(file, std::ios::ate);
        // The 100 spare bytes leave room for one line to cross the 1 MiB mark.
        EXPECT_LE(static_cast<long>(in.tellg()), (1L << 20) + 100) << file;
    }
}
