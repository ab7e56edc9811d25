// glimsoundgen SOUNDS_DIR REVIEW_FILE — synthesizes every sound of the game into
// SOUNDS_DIR as MP3 and writes the sound report to REVIEW_FILE: each file's
// lengths, peaks, loudness, start, spectrum and seam, and how far each role sits
// above the music.
#include "Analysis.h"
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

// One slot per book entry, filled by makeSound. ok stays false until the MP3 has been encoded and
// written, and error then says which of the two failed.
struct Outcome {
    bool ok = false;
    std::string error;
    int channels = 1;
    SoundFigures figures;
};

bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // A failed open leaves the stream in a failed state, so the write does nothing and the single
    // test at the end covers both cases.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

Outcome makeSound(const SoundRecipe& recipe, const std::filesystem::path& folder)
{
    Outcome outcome;
    Pcm pcm = renderSound(recipe);
    outcome.channels = pcm.stereo() ? 2 : 1;
    // Measured before encoding, so a sound whose encoding or writing fails still has real figures
    // for its row in the report.
    outcome.figures = measureSound(pcm, recipe.loop);
    std::vector<uint8_t> mp3;
    // The bit rate follows the channel count, not the role: a stereo sound gets 160 kbps and a
    // mono one 128, whatever it is used for.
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

// Text beyond 255 characters is cut off. The values go straight to snprintf, so their types must
// match the format, and a std::string has to be passed as c_str().
std::string formatted(const char* format, auto... values)
{
    char line[256];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

bool writeReview(const std::filesystem::path& path, const std::vector<SoundRecipe>& book,
    const std::vector<Outcome>& outcomes)
{
    std::ofstream out(path, std::ios::trunc);
    // Indices are sorted instead of the book, because book[i] and outcomes[i] must keep belonging
    // together. Sorting by role first puts the sounds of a role side by side, which the second
    // table relies on.
    std::vector<std::size_t> order(book.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return book[a].role != book[b].role ? book[a].role < book[b].role : book[a].name < book[b].name;
    });
    const SoundFigures* music = nullptr;
    for (std::size_t i = 0; i < book.size(); ++i) {
        music = book[i].role == SoundRole::Music ? &outcomes[i].figures : music;
    }

    out << "# The game's sounds, measured from the synthesized samples before encoding, as the game\n"
           "# plays them (a mono sound on both speakers). Loudness in LUFS after K-weighting:\n"
           "# integrated (gated, whole sound; loops measured round their seam) and the loudest 400 ms\n"
           "# window; \"hp\" the same through a 500 Hz high-pass, what a phone speaker keeps. Onset:\n"
           "# until the sound is within 20 dB of its loudest millisecond. Centroid: the spectrum's\n"
           "# centre of power; low/high/top: share of the power below 200 Hz, above 2 kHz and above\n"
           "# 8 kHz. Seam: a loop's step from last to first sample against the largest step within\n"
           "# 10 ms of it.\n\n";
    out << "name              role       loop  seconds  peak  tpeak  integ  400ms  hp-int  hp-400  onset"
           "  centroid   low  high   top  seam\n";
    out << "                                         dBFS   dBTP   LUFS   LUFS    LUFS    LUFS     ms"
           "        Hz     %     %     %\n";
    for (std::size_t i : order) {
        const SoundFigures& f = outcomes[i].figures;
        // Drops the last four characters, so "shoot.mp3" is listed as "shoot"; a longer extension
        // would leave part of itself behind.
        std::string name = book[i].name.substr(0, book[i].name.size() - 4);
        // The field widths line up with the two heading lines above, so change them together.
        // Shares are fractions and are printed as percentages: 0.25 becomes 25.0.
        out << formatted(
            "%-17s %-10s %-4s %8.3f %5.1f %6.1f %6.1f %6.1f %7.1f %7.1f %6.1f %9.0f %5.1f %5.1f %5.1f",
            name.c_str(), roleLevel(book[i].role).name, book[i].loop ? "yes" : "no", f.seconds, f.peakDb,
            f.truePeakDb, f.integratedLufs, f.loudest400msLufs, f.highpassIntegratedLufs,
            f.highpassLoudest400msLufs, f.onsetMs, f.centroidHz, 100.0 * f.shareBelow200Hz,
            100.0 * f.shareAbove2kHz, 100.0 * f.shareAbove8kHz);
        if (book[i].loop) {
            out << formatted("  %.4f/%.4f", f.seamStep, f.stepsNearSeam);
        }
        out << "\n";
    }
    // Everything below is relative to the music, so without a music entry the report ends after
    // the first table and counts as failed.
    if (!music) {
        return false;
    }

    out << "\n# Above the music: each sound's level (loudest 400 ms, or integrated for a loop) less the\n"
           "# music's integrated loudness, in LU, and the same through the 500 Hz high-pass. A role's\n"
           "# spread is its loudest less its quietest sound.\n\n";
    out << formatted("music: %.1f LUFS integrated, %.1f LUFS through the high-pass, true peak %.1f dBTP\n\n",
        music->integratedLufs, music->highpassIntegratedLufs, music->truePeakDb);
    out << "role       band LU    name              over  hp-over\n";
    // Music doubles as "no role open yet", since the loop below skips music; closeRole therefore
    // prints nothing before the first real role.
    SoundRole shown = SoundRole::Music;
    double lowest = 0.0;
    double highest = 0.0;
    auto closeRole = [&] {
        if (shown != SoundRole::Music) {
            out << formatted("%-10s spread %.1f LU\n", roleLevel(shown).name, highest - lowest);
        }
    };
    for (std::size_t i : order) {
        if (book[i].role == SoundRole::Music) {
            continue;
        }
        const SoundFigures& f = outcomes[i].figures;
        const RoleLevel& role = roleLevel(book[i].role);
        // A shot measured at -19.0 LUFS against music at -23.0 gives 4.0, which is its role's
        // target and inside its 3.0 to 6.0 band.
        double over = f.level(book[i].loop) - music->integratedLufs;
        double hpOver = f.highpassLevel(book[i].loop) - music->highpassIntegratedLufs;
        // The finished role's spread must be printed before lowest and highest restart from the
        // new role's first sound. Levels of 3.2, 4.1 and 4.6 give a spread of 1.4.
        if (book[i].role != shown) {
            closeRole();
            shown = book[i].role;
            lowest = highest = over;
        }
        lowest = std::min(lowest, over);
        highest = std::max(highest, over);
        std::string name = book[i].name.substr(0, book[i].name.size() - 4);
        out << formatted("%-10s %4.1f–%-4.1f  %-17s %5.1f  %6.1f\n", role.name, role.lowLu, role.highLu,
            name.c_str(), over, hpOver);
    }
    // No change of role follows the last one, so its spread is printed here.
    closeRole();
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for a wrong argument count, 1 if a sound or the report failed, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimsoundgen SOUNDS_DIR REVIEW_FILE\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::path review = argv[2];
    std::error_code error;
    // This overload reports through error instead of throwing. The value is not read; a folder
    // that could not be made shows up later as failed writes.
    std::filesystem::create_directories(folder, error);
    if (review.has_parent_path()) {
        std::filesystem::create_directories(review.parent_path(), error);
    }

    // Each sound is made on its own; the music, by far the longest, comes first in
    // the book so that it starts at once while the rest share the other threads.
    const std::vector<SoundRecipe> book = soundBook();
    // Sized before the workers start and never resized, so each can write its own element without
    // a lock.
    std::vector<Outcome> outcomes(book.size());
    std::atomic<std::size_t> next = 0;
    // hardware_concurrency may return 0 when the count is unknown, which becomes one thread; 16
    // becomes 8.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // The atomic increment hands each index to exactly one worker. With three sounds and
            // two threads, 0, 1 and 2 are rendered, and drawing 3 or 4 ends a worker.
            for (std::size_t i = next++; i < book.size(); i = next++) {
                outcomes[i] = makeSound(book[i], folder);
            }
        });
    }
    // The outcomes may be read only after every worker has been joined.
    for (std::thread& worker : workers) {
        worker.join();
    }

    int failures = 0;
    // One failure does not stop the others, and messages come out in book order, whichever thread
    // finished first.
    for (std::size_t i = 0; i < book.size(); ++i) {
        if (!outcomes[i].ok) {
            std::fprintf(stderr, "glimsoundgen: %s: %s\n", book[i].name.c_str(), outcomes[i].error.c_str());
            ++failures;
        }
    }
    if (!writeReview(review, book, outcomes)) {
        std::fprintf(stderr, "glimsoundgen: could not write %s\n", review.string().c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
