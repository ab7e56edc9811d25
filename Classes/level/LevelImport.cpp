/*
 * Stores level bytes that come with a name from outside as a file in the levels folder. plainName
 * reduces the name to a single file name ending in ".json". store then checks that the bytes make
 * a level, that the folder exists and has room, and tries the name and numbered variants of it
 * until one is free or already holds the same bytes. Existing files are not overwritten, and the
 * outcome carries either the name and path or the error in words.
 */
#include "level/LevelImport.h"

#include "level/CustomLevel.h"

#include "platform/core/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Must stay in lower case: endsWithSuffix lowers the name's end before comparing it with this.
constexpr const char* kSuffix = ".json";
// Names beyond this many taken ones are not tried: the folder lists at most
// CustomLevel::kMaxListed levels anyway.
constexpr int kMaxTries = 1000;

// The length of the UTF-8 sequence at `at`, or 0 when it is broken or encodes a control
// character or an overlong form.
std::size_t sequenceAt(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the length. 0x80 to 0xc1 and 0xf5 upwards cannot start a valid sequence
    // and give 0. So does ASCII, which is why plainName asks plainAscii first.
    std::size_t length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 && lead < 0xf0 ? 3 : lead >= 0xc2 && lead < 0xe0 ? 2 : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) {
            return 0;
        }
    }
    // There is a second byte to read, since `length` is at least 2 here and the sequence was found
    // to fit.
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xf0 && second < 0x90) || (lead == 0xf4 && second > 0x8f)
        || (lead == 0xed && second > 0x9f) || (lead == 0xc2 && second < 0xa0)) {
        return 0; // overlong, beyond Unicode, a surrogate, or a C1 control character
    }
    return length;
}

bool plainAscii(char c)
{
    // The cast matters: isalnum is undefined for a negative char. Characters not listed, such as
    // ":", "*" and "?", become "_" in plainName.
    return std::isalnum(static_cast<unsigned char>(c)) || std::string_view(" -_.,()[]+'&!#@=~").find(c) != std::string_view::npos;
}

bool endsWithSuffix(const std::string& name)
{
    const std::size_t n = std::char_traits<char>::length(kSuffix);
    if (name.size() < n) {
        return false;
    }
    std::string tail = name.substr(name.size() - n);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == kSuffix;
}

// The link itself is looked at and not its target, so a dangling link counts as taken. So does a
// path whose state cannot be found out, which keeps store from writing there.
bool taken(const std::string& path)
{
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

bool holds(const std::string& path, const std::string& bytes)
{
    bool ok = false;
    std::vector<uint8_t> there = plat::FileUtils::readWholeFile(path, &ok, CustomLevel::kFileLimit);
    // The cast is needed where char is signed: byte 0xe9 would be -23 there and not equal 233. A
    // file that cannot be read counts as different.
    return ok && there.size() == bytes.size() && std::equal(there.begin(), there.end(), bytes.begin(), bytes.end(),
                                                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
}

} // namespace

std::string LevelImport::plainName(const std::string& offered)
{
    // Both separators are cut at, whatever the platform. "maps\My?Map.JSON" becomes "My?Map.JSON",
    // then "My_Map", and comes back as "My_Map.json".
    const std::size_t slash = offered.find_last_of("/\\");
    const std::string last = slash == std::string::npos ? offered : offered.substr(slash + 1);
    std::string stem;
    for (std::size_t at = 0; at < last.size();) {
        if (plainAscii(last[at])) {
            stem += last[at++];
        } else if (const std::size_t length = sequenceAt(last, at)) {
            stem.append(last, at, length);
            at += length;
        } else {
            // One mark for each character, or each byte of a broken one.
            stem += '_';
            ++at;
        }
    }
    // Taken off before the length is cut, so kMaxStem counts the stem alone, and put back in lower
    // case at the end.
    if (endsWithSuffix(stem)) {
        stem.resize(stem.size() - std::char_traits<char>::length(kSuffix));
    }
    // A leading dot hides a file ("." and ".." are folders); trailing dots and spaces
    // vanish on some systems the file may travel to.
    stem.erase(0, std::min(stem.find_first_not_of(". "), stem.size()));
    if (stem.size() > kMaxStem) {
        std::size_t cut = kMaxStem;
        // stem[cut] is the first byte to go. If it continues a character, the cut moves back to
        // that character's lead byte and the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xc0) == 0x80) {
            --cut; // not inside a character
        }
        stem.resize(cut);
    }
    // Trimmed after the cut, which may itself leave a dot or space at the end. For an empty stem
    // the search gives npos, and npos + 1 wraps to 0.
    stem.erase(std::min(stem.find_last_not_of(". ") + 1, stem.size()));
    return (stem.empty() ? std::string("level") : stem) + kSuffix;
}

LevelImport::Outcome LevelImport::store(const std::string& folder, const std::string& offered, const std::string& bytes)
{
    Outcome outcome;
    outcome.name = plainName(offered);
    // The contents are checked before the disk is touched, so bytes that are no level do not even
    // create the folder.
    if (!CustomLevel::fromText(outcome.name, bytes, outcome.error)) {
        return outcome;
    }
    if (folder.empty() || !plat::FileUtils::createDirectories(folder)) {
        outcome.error = outcome.name + ": there is no folder to keep levels in";
        return outcome;
    }
    if (CustomLevel::filesIn(folder).size() >= CustomLevel::kMaxListed) {
        outcome.error = outcome.name + ": the levels folder holds " + std::to_string(CustomLevel::kMaxListed)
            + " levels already";
        return outcome;
    }
    // plainName ends each name in the suffix, so the subtraction cannot wrap.
    const std::string stem = outcome.name.substr(0, outcome.name.size() - std::char_traits<char>::length(kSuffix));
    // Tries "a.json", "a (2).json" and so on up to "a (1000).json". The number comes on top of
    // kMaxStem, adding up to 7 bytes.
    for (int copy = 1; copy <= kMaxTries; ++copy) {
        const std::string name = copy == 1 ? outcome.name : stem + " (" + std::to_string(copy) + ")" + kSuffix;
        // No separator is put in between, so `folder` must end in one.
        const std::string path = folder + name;
        if (taken(path)) {
            // Storing the same bytes under the same name again finds the earlier copy, numbered or
            // not, and adds no new one.
            if (holds(path, bytes)) {
                outcome = { Result::AlreadyThere, name, path, "" };
                return outcome;
            }
            continue;
        }
        std::string why;
        // A failed write ends the search, and the next number is not tried.
        if (!plat::FileUtils::writeFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end()), &why)) {
            outcome.error = name + ": cannot be stored (" + why + ")";
            return outcome;
        }
        outcome = { Result::Stored, name, path, "" };
        return outcome;
    }
    outcome.error = outcome.name + ": every name like it is taken";
    return outcome;
}
