// The loudest moments of the game, mixed as the game mixes them: the effects asked
// for through the audio engine (which spaces repeated starts and caps each sound's
// voices), each started at the head of the mixer's next buffer and faded over 30 ms
// when stopped, summed at full volume, then through the master bus with the music's
// loud passages. Nothing may reach over -1 dBFS, and the last limiter may not pull
// the whole mix down by more than 1 dB: more would be heard as the music pumping.
#include "Analysis.h"
#include "DecodedSound.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/FileUtils.h"
#include "platform/core/MasterBus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBufferFrames = 1024;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kFadeSeconds = 0.03;

// A sound the game asks for at a moment of the scene.
struct Cue {
    double at;
    const char* sound;
    bool loop = false;
    double stopAt = -1.0; // a loop is stopped then
};

struct MixFigures {
    double peakDb = -200.0;
    double cutDb = 0.0;
    double effectsCutDb = 0.0;
};

class SoundMixTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(decoder.open());
        music = decoder.decode("bgMusic.mp3");
        ASSERT_GT(music.frames(), 0u);
        rate = music.rate;
        // The music's loud passages: where its 400 ms loudness is highest.
        std::vector<double> power = soundgen::weightedPower(music.pcm(), true, false);
        std::vector<double> blocks = soundgen::blockLoudness(power, 0.4, true);
        auto loudest = std::max_element(blocks.begin(), blocks.end()) - blocks.begin();
        loudFrame = static_cast<std::size_t>(loudest) * static_cast<std::size_t>(rate) / 10;
    }

    const DecodedSound& effect(const std::string& name)
    {
        auto it = effects.find(name);
        if (it == effects.end()) {
            it = effects.emplace(name, decoder.decode(name)).first;
        }
        return it->second;
    }

    std::size_t onBuffer(double seconds) const
    {
        return static_cast<std::size_t>(std::ceil(seconds * rate / kBufferFrames)) * kBufferFrames;
    }

    // Plays the cues through the engine frame by frame, mixes what it started and
    // stopped over the music from `musicFrom`, and limits the mix.
    MixFigures mix(const std::vector<Cue>& cues, std::size_t musicFrom)
    {
        plat::HeadlessHarness harness;
        plat::FileUtils::getInstance()->setResourceRoot(SoundDecoder::soundsFolder().parent_path().string());
        plat::AudioEngine* audio = plat::AudioEngine::getInstance();
        std::string folder = SoundDecoder::soundsFolder().string() + "/";
        for (const Cue& cue : cues) {
            harness.audio().setEffectSeconds(folder + cue.sound, effect(cue.sound).seconds());
        }
        struct Voice {
            const DecodedSound* sound;
            bool loop;
            std::size_t start;
            std::size_t stop = SIZE_MAX;
        };
        std::map<unsigned, Voice> voices;
        std::map<unsigned, const Cue*> asked;
        std::vector<unsigned> loopIds(cues.size(), 0);
        double end = 0.0;
        for (const Cue& cue : cues) {
            end = std::max({ end, cue.at + effect(cue.sound).seconds(), cue.stopAt + kFadeSeconds });
        }
        harness.audio().clear();
        for (int frame = 0; frame * kFrame < end + 0.1; ++frame) {
            double now = frame * kFrame;
            for (std::size_t i = 0; i < cues.size(); ++i) {
                const Cue& cue = cues[i];
                if (cue.at >= now - 1e-9 && cue.at < now + kFrame - 1e-9) {
                    unsigned id = audio->playEffect(std::string("sounds/") + cue.sound, cue.loop);
                    asked[id] = &cue;
                    loopIds[i] = cue.loop ? id : 0;
                }
                if (cue.loop && cue.stopAt >= now - 1e-9 && cue.stopAt < now + kFrame - 1e-9) {
                    audio->stopEffect(loopIds[i]);
                }
            }
            for (const std::string& call : harness.audio().calls()) {
                unsigned id = 0;
                if (std::sscanf(call.c_str(), "playEffect %u", &id) == 1) {
                    voices[id] = { &effect(asked[id]->sound), asked[id]->loop, onBuffer(now) };
                } else if (std::sscanf(call.c_str(), "stopEffect %u", &id) == 1 && voices.count(id)) {
                    voices[id].stop = onBuffer(now);
                }
            }
            harness.audio().clear();
            harness.runFrame();
        }

        auto frames = static_cast<std::size_t>((end + 0.2) * rate);
        std::vector<float> out(frames * 2, 0.0f);
        std::vector<float> under(frames * 2, 0.0f);
        for (std::size_t f = 0; f < frames; ++f) {
            std::size_t m = (musicFrom + f) % music.frames();
            under[f * 2] = music.at(m, 0);
            under[f * 2 + 1] = music.at(m, 1);
        }
        auto fade = static_cast<std::size_t>(kFadeSeconds * rate);
        for (const auto& [id, voice] : voices) {
            for (std::size_t f = voice.start; f < frames; ++f) {
                std::size_t i = f - voice.start;
                if (!voice.loop && i >= voice.sound->frames()) {
                    break;
                }
                double gain = 1.0;
                if (f >= voice.stop) {
                    gain = 1.0 - static_cast<double>(f - voice.stop) / static_cast<double>(fade);
                    if (gain <= 0.0) {
                        break;
                    }
                }
                std::size_t at = i % voice.sound->frames();
                out[f * 2] += static_cast<float>(voice.sound->at(at, 0) * gain);
                out[f * 2 + 1] += static_cast<float>(voice.sound->at(at, 1) * gain);
            }
        }
        plat::MasterBus bus(2, rate);
        for (std::size_t at = 0; at < frames; at += kBufferFrames) {
            bus.process(out.data() + at * 2, under.data() + at * 2, std::min(kBufferFrames, frames - at));
        }
        MixFigures figures;
        float peak = 0.0f;
        for (float s : out) {
            peak = std::max(peak, std::abs(s));
        }
        figures.peakDb = 20.0 * std::log10(std::max(peak, 1e-9f));
        figures.cutDb = bus.deepestCutDb();
        figures.effectsCutDb = bus.deepestEffectsCutDb();
        return figures;
    }

    // The worst of the moment over several places in the music's loudest passage.
    void expectCleanMix(const std::vector<Cue>& cues, const char* moment)
    {
        MixFigures worst;
        for (int step = 0; step < 6; ++step) {
            MixFigures figures = mix(cues, loudFrame + static_cast<std::size_t>(step * rate / 3));
            worst.peakDb = std::max(worst.peakDb, figures.peakDb);
            worst.cutDb = std::max(worst.cutDb, figures.cutDb);
            worst.effectsCutDb = std::max(worst.effectsCutDb, figures.effectsCutDb);
        }
        std::printf("%s: peak %.2f dBFS, limiter cut %.2f dB (the effects among themselves %.2f dB)\n",
            moment, worst.peakDb, worst.cutDb, worst.effectsCutDb);
        EXPECT_LE(worst.peakDb, -1.0) << moment;
        EXPECT_LE(worst.cutDb, 1.0) << moment;
    }

    SoundDecoder decoder;
    DecodedSound music;
    int rate = 44100;
    std::size_t loudFrame = 0;
    std::map<std::string, DecodedSound> effects;
};

// A won level with three chains: every chain's coins rise in the same frames, and
// every third coin of each pops.
TEST_F(SoundMixTest, CoinRunOfThreeChains)
{
    std::vector<Cue> cues;
    for (int chain = 0; chain < 3; ++chain) {
        for (int coin = 0; coin < 12; coin += 3) {
            cues.push_back({ 0.05 * coin, "suc_boom.mp3" });
        }
    }
    expectCleanMix(cues, "coin run of three chains");
}

// The fire prop's meteors rain down (the fire roaring until the first lands, then
// thirteen impacts 0.15 s apart) while the player shoots, a run goes with a fifth
// combo, and a coin rings.
TEST_F(SoundMixTest, BusiestMomentOfPlay)
{
    std::vector<Cue> cues = { { 0.0, "fire.mp3", true, 0.8 } };
    for (int meteor = 0; meteor < 13; ++meteor) {
        cues.push_back({ 0.8 + 0.15 * meteor, "fire_destory.mp3" });
    }
    cues.push_back({ 0.9, "shoot.mp3" });
    cues.push_back({ 1.1, "blast.mp3" });
    cues.push_back({ 1.1, "combo_5.mp3" });
    cues.push_back({ 1.15, "award_coin.mp3" });
    expectCleanMix(cues, "busiest moment");
}

// A shot sets off five closing gaps in a row, each a run removed with its combo
// chime (the fourth and fifth both the fifth's), the player firing again at any
// moment of it.
TEST_F(SoundMixTest, ChainOfFiveCombos)
{
    constexpr const char* kChimes[]
        = { "combo_1.mp3", "combo_2.mp3", "combo_3.mp3", "combo_5.mp3", "combo_5.mp3" };
    for (double shot = 0.0; shot < 1.6; shot += 0.2) {
        std::vector<Cue> cues = { { 0.0, "shoot.mp3" }, { 0.1, "collision.mp3" }, { 0.2, "blast.mp3" } };
        for (int combo = 0; combo < 5; ++combo) {
            cues.push_back({ 0.5 + 0.3 * combo, "blast.mp3" });
            cues.push_back({ 0.5 + 0.3 * combo, kChimes[combo] });
        }
        cues.push_back({ 0.3 + shot, "shoot.mp3" });
        expectCleanMix(cues, "five combos");
    }
}

} // namespace
