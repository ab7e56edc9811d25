// The balance a player hears, measured on the decoded files as the game plays
// them: the music a long piece in sections at a phone's usual level; every sound
// in its place over the music's loud passages (the 90th percentile of its 400 ms
// loudness), also through a phone's small speaker; the sounds with a pitch in the
// music's key; the impacts, the knock and the fog shaped as they should be.
#include "Analysis.h"
#include "DecodedSound.h"
#include "SoundBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kNoPhone = -100.0;

struct Sound {
    const char* name;
    double low; // LU over the music's loud passages: its loudest 400 ms, a loop's whole
    double high;
    double phone = 5.0; // at least this much over them through the 500 Hz high-pass
    bool tonal = false;
    bool loop = false;
};

// Shots and inserts about +4, matches and combos +6 to +7 rising with the combo,
// the big props and the rewards +7 to +8, each at least +5 on a phone; the cues
// between; buttons only heard; the chains' rumble under the music.
const Sound kSounds[] = {
    { "shoot.mp3", 3.0, 5.0 },
    { "collision.mp3", 3.0, 5.0, 5.0, true },
    { "blast.mp3", 5.5, 7.5 },
    { "combo_1.mp3", 5.5, 7.5, 5.0, true },
    { "combo_2.mp3", 5.5, 7.5, 5.0, true },
    { "combo_3.mp3", 5.5, 7.5, 5.0, true },
    { "combo_4.mp3", 5.5, 7.5, 5.0, true },
    { "combo_5.mp3", 5.5, 7.5, 5.0, true },
    { "back.mp3", 6.5, 8.5 },
    { "ice.mp3", 6.5, 8.5, 5.0, true },
    { "magic.mp3", 6.5, 8.5, 5.0, true },
    { "lighting.mp3", 6.5, 8.5 },
    { "fog.mp3", 6.5, 8.5 },
    { "bomb.mp3", 6.5, 8.5 },
    { "fire_destory.mp3", 6.5, 8.5 },
    { "fire.mp3", 4.5, 6.5, 5.0, false, true },
    { "suc_boom.mp3", 6.5, 8.5 },
    { "award_coin.mp3", 6.5, 8.5, 5.0, true },
    { "star_bomb.mp3", 6.5, 8.5, 5.0, true },
    { "upgrade.mp3", 6.5, 8.5, 5.0, true },
    { "pathhint.mp3", 4.0, 6.0, 5.0, true },
    { "prop_appear.mp3", 4.0, 6.0, 5.0, true },
    { "pro_click.mp3", 4.0, 6.0, 5.0, true },
    { "will_died.mp3", 4.0, 6.0, 5.0, true },
    { "clicksound.mp3", -4.5, 1.0, kNoPhone },
    { "changeball.mp3", -4.5, 1.0, kNoPhone },
    { "rolling.mp3", -9.0, -3.0, kNoPhone, false, true },
};

class SoundLevelsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sDecoder = new SoundDecoder;
        DecodedSound decoded = sDecoder->decode("bgMusic.mp3");
        sMusicSeconds = decoded.seconds();
        sMusicPcm = new soundgen::Pcm(decoded.pcm());
        sMusic = soundgen::measureSound(*sMusicPcm, true);
    }
    static void TearDownTestSuite()
    {
        delete sDecoder;
        delete sMusicPcm;
        sDecoder = nullptr;
        sMusicPcm = nullptr;
    }
    static soundgen::SoundFigures measure(const Sound& sound)
    {
        DecodedSound decoded = sDecoder->decode(sound.name);
        EXPECT_GT(decoded.frames(), 0u) << sound.name;
        return soundgen::measureSound(decoded.pcm(), sound.loop);
    }
    static const Sound& sound(const std::string& name)
    {
        return *std::find_if(
            std::begin(kSounds), std::end(kSounds), [&](const Sound& s) { return name == s.name; });
    }

    static SoundDecoder* sDecoder;
    static soundgen::Pcm* sMusicPcm;
    static soundgen::SoundFigures sMusic;
    static double sMusicSeconds;
};

SoundDecoder* SoundLevelsTest::sDecoder = nullptr;
soundgen::Pcm* SoundLevelsTest::sMusicPcm = nullptr;
soundgen::SoundFigures SoundLevelsTest::sMusic;
double SoundLevelsTest::sMusicSeconds = 0.0;

TEST_F(SoundLevelsTest, TheMusicIsALongPieceInSectionsAtAPhonesLevel)
{
    EXPECT_GE(sMusicSeconds, 360.0);
    EXPECT_NEAR(sMusic.integratedLufs, -18.0, 1.0);
    EXPECT_LT(sMusic.truePeakDb, -1.0);
    EXPECT_GE(sMusic.loudnessRangeLu, 5.0);
    EXPECT_LE(std::filesystem::file_size(SoundDecoder::soundsFolder() / "bgMusic.mp3"), 3'000'000u)
        << "the browser fetches it after the menu shows";

    // Section by section it moves: each one sounds unlike the one before, in level
    // or in harmony, and the quiet ones lie well under the loud ones.
    std::vector<soundgen::MusicSection> sections = soundgen::musicSections();
    ASSERT_GE(sections.size(), 6u);
    double quietest = 0.0;
    double loudest = -100.0;
    std::optional<soundgen::SoundFigures> before;
    for (const soundgen::MusicSection& section : sections) {
        auto first = static_cast<std::size_t>(
            section.firstBar * soundgen::musicBarSeconds() * soundgen::kSampleRate);
        auto count
            = static_cast<std::size_t>(section.bars * soundgen::musicBarSeconds() * soundgen::kSampleRate);
        ASSERT_LE(first + count, sMusicPcm->frames() + soundgen::kSampleRate / 10) << section.name;
        count = std::min(count, sMusicPcm->frames() - first);
        soundgen::Pcm part;
        part.left.assign(sMusicPcm->left.begin() + static_cast<std::ptrdiff_t>(first),
            sMusicPcm->left.begin() + static_cast<std::ptrdiff_t>(first + count));
        part.right.assign(sMusicPcm->right.begin() + static_cast<std::ptrdiff_t>(first),
            sMusicPcm->right.begin() + static_cast<std::ptrdiff_t>(first + count));
        soundgen::SoundFigures figures = soundgen::measureSound(part, false);
        quietest = std::min(quietest, figures.integratedLufs);
        loudest = std::max(loudest, figures.integratedLufs);
        if (before) {
            double step = std::abs(figures.integratedLufs - before->integratedLufs);
            double harmony = soundgen::pitchClassMatch(figures.pitchClasses, before->pitchClasses);
            std::printf("%-20s %6.1f LUFS, %4.1f LU from the one before, harmony alike %.3f\n", section.name,
                figures.integratedLufs, step, harmony);
            EXPECT_TRUE(step >= 1.0 || harmony < 0.98) << section.name;
        }
        before = figures;
    }
    EXPECT_GE(loudest - quietest, 6.0);
}

TEST_F(SoundLevelsTest, EverySoundHasItsPlaceOverTheMusic)
{
    std::map<std::string, double> over;
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        soundgen::SoundFigures figures = measure(sound);
        over[sound.name] = figures.level(sound.loop) - sMusic.loud400msLufs;
        double phoneOver = figures.highpassLevel(sound.loop) - sMusic.highpassLoud400msLufs;
        std::printf(
            "%-17s %5.1f LU over the music, %5.1f on a phone\n", sound.name, over[sound.name], phoneOver);
        EXPECT_GE(over[sound.name], sound.low);
        EXPECT_LE(over[sound.name], sound.high);
        EXPECT_GE(phoneOver, sound.phone);
        if (!sound.loop) {
            EXPECT_LT(figures.onsetMs, 5.0);
        }
    }
    for (int combo = 2; combo <= 5; ++combo) {
        EXPECT_GE(over["combo_" + std::to_string(combo) + ".mp3"],
            over["combo_" + std::to_string(combo - 1) + ".mp3"] + 0.1)
            << "each combo a little louder than the one before";
    }
}

TEST_F(SoundLevelsTest, SoundsWithAPitchAreInTheMusicsKey)
{
    for (const Sound& sound : kSounds) {
        if (!sound.tonal) {
            continue;
        }
        double match = soundgen::pitchClassMatch(measure(sound).pitchClasses, sMusic.pitchClasses);
        std::printf("%-17s key %.2f\n", sound.name, match);
        EXPECT_GE(match, 0.5) << sound.name;
    }
}

TEST_F(SoundLevelsTest, KnockImpactsAndFogAreShapedAsTheyShouldBe)
{
    soundgen::SoundFigures knock = measure(sound("collision.mp3"));
    EXPECT_GE(knock.transientMs, 5.0);
    EXPECT_LE(knock.transientMs, 15.0);
    EXPECT_LT(knock.ringMs, 100.0);
    for (const char* name : { "bomb.mp3", "fire_destory.mp3" }) {
        SCOPED_TRACE(name);
        soundgen::SoundFigures impact = measure(sound(name));
        EXPECT_GE(impact.share80To300Hz, 0.2) << "a body";
        EXPECT_GE(impact.share1To4kHz, 0.15) << "a crack";
        EXPECT_LT(impact.shareBelow80Hz, 0.1) << "no rumble a phone cannot play";
    }
    soundgen::SoundFigures fog = measure(sound("fog.mp3"));
    EXPECT_LT(fog.shareAbove8kHz, 0.02);
    EXPECT_LT(fog.centroidHz, 2500.0);
    EXPECT_GE(fog.centroidSweepOctaves, 1.0) << "its band moves";
}

} // namespace
