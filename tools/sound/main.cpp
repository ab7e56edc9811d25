// glimsoundgen SOUNDS_DIR REVIEW_FILE — synthesizes every sound of the game into
// SOUNDS_DIR as MP3 and lists each with its length and levels in REVIEW_FILE.
#include "Mp3Encoder.h"
#include "SoundBook.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace soundgen;

// Music wants a little more room than the effects.
constexpr int kMusicKbps = 160;
constexpr int kEffectKbps = 128;

struct Outcome {
    bool ok = false;
    std::string error;
    double seconds = 0.0;
    int channels = 1;
    double peak = 0.0;
    double rms = 0.0;
};

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Outcome makeSound(const SoundRecipe& recipe, const std::filesystem::path& folder)
{
    Outcome outcome;
    Pcm pcm = renderSound(recipe);
    outcome.seconds = pcm.seconds();
    outcome.channels = pcm.stereo() ? 2 : 1;
    outcome.peak = peakDb(pcm);
    outcome.rms = rmsDb(pcm);
    std::vector<uint8_t> mp3;
    if (!encodeMp3(pcm, pcm.stereo() ? kMusicKbps : kEffectKbps, mp3, outcome.error)) {
        return outcome;
    }
    if (!writeFile(folder / recipe.name, mp3)) {
        outcome.error = "could not write " + (folder / recipe.name).string();
        return outcome;
    }
    outcome.ok = true;
    return outcome;
}

bool writeReview(const std::filesystem::path& path, const std::vector<SoundRecipe>& book,
    const std::vector<Outcome>& outcomes)
{
    std::ofstream out(path, std::ios::trunc);
    out << "# Every sound of the game, measured from the synthesized samples before encoding.\n";
    out << "# name                 seconds  channels  peak dBFS  RMS dBFS  loop\n";
    std::vector<std::size_t> order(book.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return book[a].name < book[b].name; });
    for (std::size_t i : order) {
        const Outcome& o = outcomes[i];
        char line[160];
        std::snprintf(line, sizeof line, "%-22s %7.3f  %8d  %9.1f  %8.1f  %s\n", book[i].name.c_str(),
            o.seconds, o.channels, o.peak, o.rms, book[i].loop ? "yes" : "no");
        out << line;
    }
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimsoundgen SOUNDS_DIR REVIEW_FILE\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::path review = argv[2];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (review.has_parent_path()) {
        std::filesystem::create_directories(review.parent_path(), error);
    }

    // Each sound is made on its own; the music, by far the longest, comes first in
    // the book so that it starts at once while the rest share the other threads.
    const std::vector<SoundRecipe> book = soundBook();
    std::vector<Outcome> outcomes(book.size());
    std::atomic<std::size_t> next = 0;
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < book.size(); i = next++) {
                outcomes[i] = makeSound(book[i], folder);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    int failures = 0;
    for (std::size_t i = 0; i < book.size(); ++i) {
        if (!outcomes[i].ok) {
            std::fprintf(stderr, "soundgen: %s: %s\n", book[i].name.c_str(), outcomes[i].error.c_str());
            ++failures;
        }
    }
    if (!writeReview(review, book, outcomes)) {
        std::fprintf(stderr, "soundgen: could not write %s\n", review.string().c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
