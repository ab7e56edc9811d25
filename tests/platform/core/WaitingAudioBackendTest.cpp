// Sounds whose files are still on their way: what asks for them waits, and happens as
// they arrive; what was called off meanwhile never happens.
#include "platform/core/WaitingAudioBackend.h"
#include "platform/backend/headless/RecordingAudioBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace plat;

namespace {

// Runs the waiting backend over a recording device and compares, call by call, what reaches that
// device. A set of paths says which files are there, and the backend asks it through a callback.
// Requests for a missing path are held, dropped or called off; adding the path and then calling
// filesArrived() lets the held ones through. The device's log is cleared between stages, so a
// later comparison covers only the calls made since.
class WaitingAudioTest : public ::testing::Test {
protected:
    std::shared_ptr<RecordingAudioBackend> device = std::make_shared<RecordingAudioBackend>();
    std::set<std::string> here { "/res/sounds/click.mp3" };
    // The callback reads the set whenever it is called, so a later insert changes its answer.
    // Members are built in the order declared: device and here must come before audio, which uses
    // both.
    WaitingAudioBackend audio { device, [this](const std::string& path) { return here.count(path) > 0; } };

    void arrive(const std::string& path)
    {
        here.insert(path);
        audio.filesArrived();
    }
};

} // namespace

TEST_F(WaitingAudioTest, MusicOnItsWayPlaysAsItArrivesAsTheGameLastLeftIt)
{
    audio.playMusic("/res/sounds/music.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying()) << "the game asked for music and it will sound";
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.filesArrived(); // something else arrived
    EXPECT_EQ(device->count("playMusic"), 0u);
    arrive("/res/sounds/music.mp3");
    // The log runs from the start of the test. The pause was asked for while the file was missing,
    // so it has to be passed on after the play.
    EXPECT_EQ(device->calls(),
        (std::vector<std::string> { "stopMusic", "playMusic /res/sounds/music.mp3 loop=1", "pauseMusic" }));
    device->clear();
    arrive("/res/sounds/other.mp3");
    EXPECT_TRUE(device->calls().empty()) << "the music starts once";

    // Stopped before it came: it never plays.
    audio.playMusic("/res/sounds/later.mp3", false);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    arrive("/res/sounds/later.mp3");
    EXPECT_EQ(device->count("playMusic"), 0u);

    // Music that is there plays at once and ends a wait.
    audio.playMusic("/res/sounds/slow.mp3", true);
    audio.playMusic("/res/sounds/click.mp3", true);
    arrive("/res/sounds/slow.mp3");
    EXPECT_EQ(device->count("playMusic /res/sounds/slow.mp3"), 0u);
    EXPECT_EQ(device->currentMusic(), "/res/sounds/click.mp3");
}

TEST_F(WaitingAudioTest, PreloadsAndLoopsWaitAndSingleShotsAreSkipped)
{
    audio.preloadEffect("/res/sounds/click.mp3");
    audio.preloadEffect("/res/sounds/blast.mp3");
    audio.preloadEffect("/res/sounds/unloaded.mp3");
    audio.unloadEffect("/res/sounds/unloaded.mp3");
    audio.preloadMusic("/res/sounds/music.mp3");
    audio.playEffect(1, "/res/sounds/blast.mp3", false);
    audio.playEffect(2, "/res/sounds/rolling.mp3", true);
    audio.playEffect(3, "/res/sounds/fire.mp3", true);
    audio.stopEffect(3);
    audio.playEffect(4, "/res/sounds/click.mp3", false);
    EXPECT_EQ(device->calls(),
        (std::vector<std::string> {
            "preloadEffect /res/sounds/click.mp3", "playEffect 4 /res/sounds/click.mp3 loop=0" }));
    device->clear();
    // All five paths are added before the one notice, so the order checked is the backend's own:
    // the music preload comes first although blast was asked for earlier.
    for (const char* file : { "blast", "unloaded", "music", "rolling", "fire" }) {
        here.insert(std::string("/res/sounds/") + file + ".mp3");
    }
    audio.filesArrived();
    EXPECT_EQ(device->calls(),
        (std::vector<std::string> { "preloadMusic /res/sounds/music.mp3",
            "preloadEffect /res/sounds/blast.mp3", "playEffect 2 /res/sounds/rolling.mp3 loop=1" }));

    // A loop called off with all the others never starts.
    here.erase("/res/sounds/rolling.mp3");
    audio.playEffect(5, "/res/sounds/rolling.mp3", true);
    audio.stopAllEffects();
    // Cleared after the stop, so whatever that passed on to the device does not count here.
    device->clear();
    arrive("/res/sounds/rolling.mp3");
    EXPECT_TRUE(device->calls().empty());
}
