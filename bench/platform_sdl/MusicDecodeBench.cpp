// Streaming the game's music: a minute of it decoded in the sound thread's pieces
// (1,024 frames), at the rate the desktop opens its device (44.1 kHz, the file's
// own) and at 48 kHz, where SDL's resampler follows the decoder (a phone's browser).
// "load_pct" is the share of one core, in per cent, that playing the music costs: decoding time ÷
// the minute of music it gave.
#include "platform/backend/sdl/MusicStream.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr std::size_t kPiece = 1024;
constexpr int kSeconds = 60;

void decodeMinute(benchmark::State& state, int rate)
{
    plat::sdl::MusicStream stream;
    std::string error;
    if (!stream.open(GLIMMORA_BENCH_MUSIC, rate, 2, error)) {
        state.SkipWithError(("the music: " + error).c_str());
        return;
    }
    std::vector<float> piece(kPiece * 2);
    std::size_t frames = static_cast<std::size_t>(rate) * kSeconds;
    for (auto _ : state) {
        stream.rewind();
        for (std::size_t done = 0; done < frames; done += kPiece) {
            benchmark::DoNotOptimize(stream.read(piece.data(), kPiece, true));
        }
        benchmark::ClobberMemory();
    }
    state.counters["load_pct"] = benchmark::Counter(static_cast<double>(kSeconds) / 100.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["held_MB"] = static_cast<double>(stream.encodedBytes()) / 1e6;
}

void BM_DecodeMusicMinute(benchmark::State& state)
{
    decodeMinute(state, 44100);
}
BENCHMARK(BM_DecodeMusicMinute)->Unit(benchmark::kMillisecond);

void BM_DecodeMusicMinuteAt48k(benchmark::State& state)
{
    decodeMinute(state, 48000);
}
BENCHMARK(BM_DecodeMusicMinuteAt48k)->Unit(benchmark::kMillisecond);

} // namespace
