// The win journal reader: any bytes are read or refused; what it reads is a win the
// game could have won, and is written back the same.
#include "common/Tally.h"
#include "progress/WinJournal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Wins must match in order as well as in value. The settings fields are compared only when both
// entries have settings.
bool sameEntry(const WinJournal::Entry& a, const WinJournal::Entry& b)
{
    if (a.wins.size() != b.wins.size() || a.hasSettings != b.hasSettings) {
        return false;
    }
    for (size_t i = 0; i < a.wins.size(); ++i) {
        if (a.wins[i].level != b.wins[i].level || a.wins[i].score != b.wins[i].score
            || a.wins[i].stars != b.wins[i].stars) {
            return false;
        }
    }
    // The flags are known to be equal here, so one check covers both entries; without settings,
    // differences in the remaining fields do not count.
    if (!a.hasSettings) {
        return true;
    }
    for (int i = 0; i < 9; ++i) {
        if (a.counts[i] != b.counts[i] || a.levels[i] != b.levels[i]) {
            return false;
        }
    }
    return a.coins == b.coins && a.sound == b.sound && a.music == b.music;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WinJournal::Entry entry;
    if (!WinJournal::read(std::string(reinterpret_cast<const char*>(data), size), entry)) {
        return 0;
    }
    for (const WinJournal::Win& won : entry.wins) {
        // Both ends are allowed: levels 1 and 100 pass, 0 and 101 abort, and a win with no stars
        // is valid.
        if (won.level < 1 || won.level > 100 || won.score < 0 || won.score > kTallyCeiling || won.stars < 0
            || won.stars > 3) {
            std::abort();
        }
    }
    if (entry.hasSettings) {
        if (entry.coins < 0 || entry.coins > kTallyCeiling) {
            std::abort();
        }
        for (int i = 0; i < 9; ++i) {
            if (entry.counts[i] < 0 || entry.counts[i] > kTallyCeiling || entry.levels[i] < 0
                || entry.levels[i] > 5) {
                std::abort();
            }
        }
    }
    WinJournal::Entry again;
    // The order matters: `again` is compared only after the written text has been read back, so a
    // refusal aborts before the comparison.
    if (!WinJournal::read(WinJournal::write(entry), again) || !sameEntry(entry, again)) {
        std::abort();
    }
    return 0;
}
