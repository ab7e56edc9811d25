// The balance a player hears, measured on the decoded files as the game plays
// them: each role's sounds sit in their band above the music, also through a
// phone's small speaker; a role's sounds match each other; one-shots start at once.
#include "Analysis.h"
#include "DecodedSound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

enum class Role { Shot, Insert, Match, Prop, Reward, Interface, Bed };

struct Band {
    double low;
    double high;
    // The band through the 500 Hz high-pass, what a phone's small speaker plays;
    // none when the sound may fade there (a button is heard anyway).
    bool onPhone;
    double phoneLow = 0.0;
    double phoneHigh = 0.0;
};

// LU above the music: its loudest 400 ms for a one-shot, the whole for a loop,
// against the music's integrated loudness. The sounds of play and reward hold
// their band on a phone too; a prop's impact may lose a little there but must
// not sink under the music, and the chains' rumble must still be heard.
const std::map<Role, Band> kBands = {
    { Role::Shot, { 3.0, 8.0, true, 3.0, 8.0 } },
    { Role::Insert, { 3.0, 8.0, true, 3.0, 8.0 } },
    { Role::Match, { 3.0, 8.0, true, 3.0, 8.0 } },
    { Role::Reward, { 3.0, 8.0, true, 3.0, 8.0 } },
    { Role::Prop, { 4.0, 8.0, true, 2.0, 8.0 } },
    { Role::Interface, { 0.0, 3.0, false } },
    { Role::Bed, { -10.0, -1.0, true, -10.0, -1.0 } },
};

struct Sound {
    const char* name;
    Role role;
    bool loop = false;
};

const Sound kSounds[] = {
    { "shoot.mp3", Role::Shot },
    { "collision.mp3", Role::Insert },
    { "blast.mp3", Role::Match },
    { "combo_1.mp3", Role::Match },
    { "combo_2.mp3", Role::Match },
    { "combo_3.mp3", Role::Match },
    { "combo_4.mp3", Role::Match },
    { "combo_5.mp3", Role::Match },
    { "award_coin.mp3", Role::Reward },
    { "suc_boom.mp3", Role::Reward },
    { "star_bomb.mp3", Role::Reward },
    { "upgrade.mp3", Role::Reward },
    { "prop_appear.mp3", Role::Prop },
    { "pro_click.mp3", Role::Prop },
    { "back.mp3", Role::Prop },
    { "ice.mp3", Role::Prop },
    { "magic.mp3", Role::Prop },
    { "lighting.mp3", Role::Prop },
    { "fog.mp3", Role::Prop },
    { "bomb.mp3", Role::Prop },
    { "fire_destory.mp3", Role::Prop },
    { "fire.mp3", Role::Prop, true },
    { "clicksound.mp3", Role::Interface },
    { "changeball.mp3", Role::Interface },
    { "rolling.mp3", Role::Bed, true },
};

TEST(SoundLevelsTest, EachRoleSitsInItsBandAboveTheMusic)
{
    SoundDecoder decoder;
    ASSERT_TRUE(decoder.open());
    DecodedSound music = decoder.decode("bgMusic.mp3");
    ASSERT_GT(music.frames(), 0u);
    soundgen::SoundFigures musicFigures = soundgen::measureSound(music.pcm(), true);

    std::map<Role, std::pair<double, double>> spread; // quietest and loudest per role
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        DecodedSound decoded = decoder.decode(sound.name);
        ASSERT_GT(decoded.frames(), 0u);
        soundgen::SoundFigures figures = soundgen::measureSound(decoded.pcm(), sound.loop);
        const Band& band = kBands.at(sound.role);
        double over = figures.level(sound.loop) - musicFigures.integratedLufs;
        EXPECT_GE(over, band.low);
        EXPECT_LE(over, band.high);
        if (band.onPhone) {
            double phoneOver = figures.highpassLevel(sound.loop) - musicFigures.highpassIntegratedLufs;
            EXPECT_GE(phoneOver, band.phoneLow);
            EXPECT_LE(phoneOver, band.phoneHigh);
        }
        if (!sound.loop) {
            EXPECT_LT(figures.onsetMs, 5.0);
        }
        auto [it, fresh] = spread.try_emplace(sound.role, over, over);
        it->second = { std::min(it->second.first, over), std::max(it->second.second, over) };
    }
    for (const auto& [role, range] : spread) {
        EXPECT_LT(range.second - range.first, 4.0) << "role " << static_cast<int>(role);
    }
}

} // namespace
