// glimsoundgen SOUNDS_DIR REVIEW_FILE — composes the music and synthesizes every
// effect of the game into SOUNDS_DIR as MP3 and writes the sound report to
// REVIEW_FILE: the music's form and loudness, each sound's level over the music's
// loud passages (also through a phone's high-pass), its character (bands, click,
// ring, key) and the targets all of this is held to.
#include "Analysis.h"
#include "Mp3Encoder.h"
#include "SoundBook.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace soundgen;

// Music is long: a low rate keeps its file within the browser's download budget,
// and a calm piece of pads and bells loses little at it.
constexpr int kMusicKbps = 64;
// Used for every role but music, so loops such as the bed are encoded at this rate too.
constexpr int kEffectKbps = 128;

// What making one sound left behind, kept at the same index as its recipe in the book. It starts
// as a failure and makeSound sets ok as its last step, so any early return counts as failed
// without further work.
struct Outcome {
    bool ok = false;
    std::string error;
    int channels = 1;
    SoundFigures figures;
    // Size of the encoded file; stays 0 unless the file was written.
    std::size_t bytes = 0;
    // The music only: each section's loudness, whole and at its loudest 3 s.
    std::vector<std::pair<double, double>> sections;
};

// A stream that failed to open ignores the write and stays failed, so the single test at the end
// answers for the open as well as the write. An existing file is replaced.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Weights the whole piece once and then cuts the result into sections, so each section is measured
// as it stands in the piece and not as a sound of its own. The pairs come out in the order of
// musicSections(), which writeReview relies on when it joins the two lists by index.
std::vector<std::pair<double, double>> sectionLoudness(const Pcm& pcm)
{
    std::vector<double> power = weightedPower(pcm, true, false);
    std::vector<std::pair<double, double>> out;
    for (const MusicSection& section : musicSections()) {
        // Bars become an index into the power by way of seconds, which takes one power value per
        // sample. If a bar lasted 2 s, a section from bar 8 would start at 16 * kSampleRate. The
        // cast drops any fraction of a sample.
        auto first = static_cast<std::size_t>(section.firstBar * musicBarSeconds() * kSampleRate);
        auto count = static_cast<std::size_t>(section.bars * musicBarSeconds() * kSampleRate);
        // The start has to be clamped before the count: both are unsigned, so a start past the end
        // would make the subtraction wrap. With 1000 values and a start of 1200, first becomes
        // 1000 and count 0, an empty part.
        first = std::min(first, power.size());
        count = std::min(count, power.size() - first);
        std::vector<double> part(power.begin() + static_cast<std::ptrdiff_t>(first),
            power.begin() + static_cast<std::ptrdiff_t>(first + count));
        out.emplace_back(integratedLoudness(part, false), loudestWindow(part, 3.0, false));
    }
    return out;
}

// Renders, measures, encodes and writes one sound. It runs on several threads at once and keeps
// its results in locals, handing them back by value. For the music the reference passed in has no
// effect, since renderSound levels that role to kMusicLufs.
Outcome makeSound(const SoundRecipe& recipe, const MusicReference& music, const std::filesystem::path& folder)
{
    Outcome outcome;
    Pcm pcm = renderSound(recipe, music);
    outcome.channels = pcm.stereo() ? 2 : 1;
    // Measured before encoding, so a sound whose encoding or writing fails still has its figures
    // for the report, and the music's still serve to level the effects.
    outcome.figures = measureSound(pcm, recipe.loop);
    if (recipe.role == SoundRole::Music) {
        outcome.sections = sectionLoudness(pcm);
    }
    std::vector<uint8_t> mp3;
    // The encoder puts its own message into outcome.error, which main prints.
    if (!encodeMp3(pcm, recipe.role == SoundRole::Music ? kMusicKbps : kEffectKbps, mp3, outcome.error)) {
        return outcome;
    }
    if (!writeFile(folder / recipe.name, mp3)) {
        outcome.error = "could not write " + (folder / recipe.name).string();
        return outcome;
    }
    outcome.bytes = mp3.size();
    outcome.ok = true;
    return outcome;
}

// Text beyond 511 characters is cut off. The values go through C varargs, so a std::string must be
// passed as c_str() and each type must fit its format, for example %zu for a size_t.
std::string formatted(const char* format, auto... values)
{
    char line[512];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

// Drops the last four characters, the extension: "shoot.mp3" has nine, so five remain, "shoot".
// Every name in the book therefore needs an extension of exactly three letters and its dot.
std::string shortName(const SoundRecipe& recipe)
{
    return recipe.name.substr(0, recipe.name.size() - 4);
}

// The report's checks, one line each: what is wanted, what was measured, whether it holds.
class Checks {
public:
    void add(const std::string& what, bool holds) { mLines.push_back({ what, holds }); }
    // Prints the lines in the order they were added, then the tally. A target that is off shows
    // only here; it changes neither writeReview's result nor the exit code.
    void write(std::ofstream& out) const
    {
        int failed = 0;
        for (const auto& [what, holds] : mLines) {
            out << (holds ? "  ok   " : "  OFF  ") << what << "\n";
            failed += holds ? 0 : 1;
        }
        out << formatted("\n%d of %zu hold\n", static_cast<int>(mLines.size()) - failed, mLines.size());
    }

private:
    std::vector<std::pair<std::string, bool>> mLines;
};

// Needs outcomes to run parallel to book. Checks are gathered while the tables are written and
// printed after them, because the character loop still adds some. A failed stream stays failed, so
// the test on return covers opening and all the writing before it. A book without music also gives
// false.
bool writeReview(const std::filesystem::path& path, const std::vector<SoundRecipe>& book,
    const std::vector<Outcome>& outcomes)
{
    std::ofstream out(path, std::ios::trunc);
    // Indices are sorted and not the recipes, so that one index still finds both the recipe and
    // its outcome.
    std::vector<std::size_t> order(book.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Roles compare by their place in the SoundRole enum, so reordering the enum reorders the
        // report; within a role the file name decides.
        return book[a].role != book[b].role ? book[a].role < book[b].role : book[a].name < book[b].name;
    });
    const Outcome* musicOutcome = nullptr;
    for (std::size_t i = 0; i < book.size(); ++i) {
        // With more than one music recipe the last one wins, as it does for the reference in main.
        musicOutcome = book[i].role == SoundRole::Music ? &outcomes[i] : musicOutcome;
    }
    // Every level below is a difference from the music, so nothing can be reported without it. The
    // file has already been emptied by then.
    if (!musicOutcome) {
        return false;
    }
    const SoundFigures& music = musicOutcome->figures;
    Checks checks;

    out << "# The game's sounds, measured from the synthesized samples before encoding, as the game\n"
           "# plays them (a mono sound on both speakers). Loudness in LUFS after K-weighting:\n"
           "# integrated (gated, whole sound; loops measured round their seam), the loudest 400 ms\n"
           "# window and, for the music, \"loud\": the 90th percentile of its 400 ms loudness, its loud\n"
           "# passages; \"hp\" the same through a 500 Hz high-pass, what a phone speaker keeps. \"over\"\n"
           "# is a sound's loudest 400 ms (a loop's whole) less the music's loud passages, in LU.\n\n";

    out << "## The music\n\n";
    // Minutes and seconds come from whole seconds: 372.4 s gives 372 / 60 = 6 and 372 % 60 = 12,
    // printed as 6:12.
    out << formatted("length %.1f s (%d:%02d), %zu bytes; integrated %.1f LUFS, loud passages %.1f LUFS "
                     "(%.1f through the high-pass), loudness range %.1f LU, true peak %.1f dBTP, seam step "
                     "%.4f against %.4f beside it\n\n",
        music.seconds, static_cast<int>(music.seconds) / 60, static_cast<int>(music.seconds) % 60,
        musicOutcome->bytes, music.integratedLufs, music.loud400msLufs, music.highpassLoud400msLufs,
        music.loudnessRangeLu, music.truePeakDb, music.seamStep, music.stepsNearSeam);
    out << "pitch classes, % of the tonal power:";
    constexpr const char* kPitchNames[12]
        = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    for (std::size_t pc = 0; pc < 12; ++pc) {
        out << formatted(" %s %.1f", kPitchNames[pc], 100.0 * music.pitchClasses[pc]);
    }
    out << "\n\n";
    out << "section               from    bars  seconds  LUFS  loudest 3 s\n";
    std::vector<MusicSection> sections = musicSections();
    for (std::size_t s = 0; s < sections.size() && s < musicOutcome->sections.size(); ++s) {
        double from = sections[s].firstBar * musicBarSeconds();
        out << formatted("%-20s %2d:%04.1f  %4d  %7.1f %5.1f  %6.1f\n", sections[s].name,
            static_cast<int>(from) / 60, std::fmod(from, 60.0), sections[s].bars,
            sections[s].bars * musicBarSeconds(), musicOutcome->sections[s].first,
            musicOutcome->sections[s].second);
    }
    checks.add(formatted("music at least six minutes: %.1f s", music.seconds), music.seconds >= 360.0);
    checks.add(formatted("music in sections: %zu", sections.size()), sections.size() >= 6);
    // The tests use the unrounded figures while the text shows rounded ones, so a range of 4.96 LU
    // reads 5.0 and is still off.
    checks.add(formatted("music loudness range at least 5 LU: %.1f", music.loudnessRangeLu),
        music.loudnessRangeLu >= 5.0);
    // Holds from -19 to -17 LUFS. The 18 is written out here, so a change to kMusicLufs has to be
    // made here as well.
    checks.add(formatted("music near -18 LUFS: %.1f", music.integratedLufs),
        std::abs(music.integratedLufs + 18.0) <= 1.0);
    checks.add(formatted("music true peak under -1 dBTP: %.1f", music.truePeakDb), music.truePeakDb < -1.0);
    // Megabytes are decimal here. Together with the six minutes this leaves a narrow range: 64
    // kbit/s is 8000 bytes a second, so 360 s take about 2.88 MB and 3 MB are full at about 375 s.
    checks.add(
        formatted("music file at most 3 MB: %.2f MB", static_cast<double>(musicOutcome->bytes) / 1.0e6),
        musicOutcome->bytes <= 3'000'000);

    out << "\n## Levels\n\n";
    out << "name              role       loop seconds  tpeak  integ  400ms  hp-400   over  hp-over  band\n";
    out << "                                            dBTP   LUFS   LUFS    LUFS     LU       LU    LU\n";
    for (std::size_t i : order) {
        const SoundRecipe& recipe = book[i];
        const SoundFigures& f = outcomes[i].figures;
        const RoleLevel& role = roleLevel(recipe.role);
        if (recipe.role == SoundRole::Music) {
            continue;
        }
        // With the music's loud passages at -16 LUFS, a shot measured at -12 stands 4 LU over.
        double over = f.level(recipe.loop) - music.loud400msLufs;
        double hpOver = f.highpassLevel(recipe.loop) - music.highpassLoud400msLufs;
        // The lift moves the band along with the target: a match lifted by 1 LU is held to 6.5 to
        // 8.5 instead of 5.5 to 7.5.
        double low = role.lowLu + recipe.liftLu;
        double high = role.highLu + recipe.liftLu;
        out << formatted("%-17s %-10s %-4s %7.3f %6.1f %6.1f %6.1f %7.1f %6.1f %8.1f  %.1f to %.1f\n",
            shortName(recipe).c_str(), role.name, recipe.loop ? "yes" : "no", f.seconds, f.truePeakDb,
            f.integratedLufs, f.loudest400msLufs, f.highpassLoudest400msLufs, over, hpOver, low, high);
        // The table shows the plain band, the check allows 0.25 LU more on either side: 2.75 to
        // 5.25 for a shot without lift. A sound raised further for the phone level, or held back
        // by mostLimitingDb, can land outside and shows up here.
        checks.add(formatted("%s %.1f LU over the music, wanted %.1f to %.1f", shortName(recipe).c_str(),
                       over, low - 0.25, high + 0.25),
            over >= low - 0.25 && over <= high + 0.25);
        // No slack is given, as renderSound already aims 0.2 LU above this level. The lift is left
        // out in both places, so the phone level is the same for all sounds of a role.
        if (role.phoneLu != kNoPhoneLevel) {
            checks.add(formatted("%s %.1f LU over the music through the high-pass, wanted %.1f or more",
                           shortName(recipe).c_str(), hpOver, role.phoneLu),
                hpOver >= role.phoneLu);
        }
    }

    out << "\n## Character\n\n"
           "# onset: until within 20 dB of the loudest millisecond; centroid: the spectrum's centre of\n"
           "# power; shares of the power: under 80 Hz, 80-300 Hz (an impact's body), under 200 Hz,\n"
           "# 1-4 kHz (its crack), over 2 kHz and over 8 kHz; click: how long the part over 4 kHz\n"
           "# stays within 20 dB of its loudest millisecond; ring: from the loudest millisecond until\n"
           "# 40 dB down; sweep: how far the centroid moves over the loud part, octaves; key: the\n"
           "# pitch classes' match with the music's (correlation), for the sounds with a pitch.\n\n";
    out << "name              onset centroid  <80 80-300  <200  1-4k   >2k   >8k  click  ring  sweep   key\n";
    out << "                     ms       Hz    %      %     %     %     %     %     ms    ms    oct\n";
    for (std::size_t i : order) {
        const SoundRecipe& recipe = book[i];
        const SoundFigures& f = outcomes[i].figures;
        double key = pitchClassMatch(f.pitchClasses, music.pitchClasses);
        out << formatted("%-17s %5.1f %8.0f %4.1f %6.1f %5.1f %5.1f %5.1f %5.1f %6.1f %5.0f %6.2f",
            shortName(recipe).c_str(), f.onsetMs, f.centroidHz, 100.0 * f.shareBelow80Hz,
            100.0 * f.share80To300Hz, 100.0 * f.shareBelow200Hz, 100.0 * f.share1To4kHz,
            100.0 * f.shareAbove2kHz, 100.0 * f.shareAbove8kHz, f.transientMs, f.ringMs,
            f.centroidSweepOctaves);
        // Both forms are six characters wide, which keeps the column straight. The match is worked
        // out for each sound but shown and checked only for tonal ones.
        out << (recipe.tonal ? formatted(" %5.2f\n", key) : std::string("     -\n"));
        if (recipe.tonal) {
            checks.add(
                formatted("%s in the music's key: %.2f, wanted 0.5 or more", shortName(recipe).c_str(), key),
                key >= 0.5);
        }
        // The checks below pick their sound by file name without extension, letter for letter.
        // Renaming a sound in the book drops its checks without any message, unless the name is
        // changed here too.
        std::string name = shortName(recipe);
        if (name == "collision") {
            checks.add(formatted("collision a knock: click %.0f ms (5 to 15), ring %.0f ms (under 100)",
                           f.transientMs, f.ringMs),
                f.transientMs >= 5.0 && f.transientMs <= 15.0 && f.ringMs < 100.0);
        }
        if (name == "bomb" || name == "fire_destory") {
            // Shares are fractions of 1 and only the text turns them into percent, so 0.2 in the
            // test is the 20 in the line.
            checks.add(
                formatted("%s body and crack: 80-300 Hz %.0f%% (20 or more), 1-4 kHz %.0f%% (15 or more), "
                          "under 80 Hz %.0f%% (under 10)",
                    name.c_str(), 100.0 * f.share80To300Hz, 100.0 * f.share1To4kHz, 100.0 * f.shareBelow80Hz),
                f.share80To300Hz >= 0.2 && f.share1To4kHz >= 0.15 && f.shareBelow80Hz < 0.1);
        }
        if (name == "fog") {
            checks.add(
                formatted("fog low-passed with a moving band: over 8 kHz %.1f%% (under 2), centroid %.0f Hz "
                          "(under 2500), sweep %.2f octaves (1 or more)",
                    100.0 * f.shareAbove8kHz, f.centroidHz, f.centroidSweepOctaves),
                f.shareAbove8kHz < 0.02 && f.centroidHz < 2500.0 && f.centroidSweepOctaves >= 1.0);
        }
    }

    out << "\n## Targets\n\n";
    checks.write(out);
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for wrong arguments, 1 if a sound or the report failed and 0 otherwise. One failed
// sound does not stop the others.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimsoundgen SOUNDS_DIR REVIEW_FILE\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::path review = argv[2];
    std::error_code error;
    // The error is not looked at here: if the folder cannot be made, each file in it fails to open
    // and is reported under its own name.
    std::filesystem::create_directories(folder, error);
    // A bare file name has no parent path, so there is no folder to make.
    if (review.has_parent_path()) {
        std::filesystem::create_directories(review.parent_path(), error);
    }

    // The effects are levelled against the music's loud passages, so the music comes
    // first; the effects then share the threads.
    const std::vector<SoundRecipe> book = soundBook();
    // Sized in full before any thread starts, so the vector never moves and each worker writes
    // only to the slot of the index it drew, without a lock.
    std::vector<Outcome> outcomes(book.size());
    MusicReference reference;
    for (std::size_t i = 0; i < book.size(); ++i) {
        if (book[i].role == SoundRole::Music) {
            std::fprintf(stderr, "glimsoundgen: composing %s\n", book[i].name.c_str());
            outcomes[i] = makeSound(book[i], reference, folder);
            // Replaces the default levels with the measured ones. This has to be finished before
            // the workers start, since they read reference without a lock.
            reference = { outcomes[i].figures.loud400msLufs, outcomes[i].figures.highpassLoud400msLufs };
        }
    }
    std::atomic<std::size_t> next = 0;
    // hardware_concurrency() may return 0 when the number is unknown, which becomes one thread; 16
    // becomes 8.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // The workers hold references to main's locals, so they must be joined before main leaves.
        // They also call the recipes' make functions side by side, so those must not share state
        // they change.
        workers.emplace_back([&] {
            // Each increment is atomic and hands out an index once, so a thread with a short sound
            // simply takes the next. A thread stops at the first index past the end.
            for (std::size_t i = next++; i < book.size(); i = next++) {
                if (book[i].role != SoundRole::Music) {
                    outcomes[i] = makeSound(book[i], reference, folder);
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }

    // Errors are printed only after the joins, when all outcomes are complete, and so come out in
    // the order of the book.
    int failures = 0;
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
