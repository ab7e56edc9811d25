/*
 * Turns the text of a level file into a playable level, or into one line saying why it cannot be
 * played. load reads the bytes and hands them to fromText, which runs the checks from cheapest to
 * dearest and only then fills in the path and the hash key. The level being played sits in a
 * single static slot that setCurrent fills and that current and playedAs read. The folder
 * functions find the files a player can choose from.
 */
#include "level/CustomLevel.h"

#include "level/LevelModel.h"
#include "level/Validator.h"

#include "platform/core/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Owns the level in play. Replacing it destroys the previous one, so a pointer from current() is
// good only until the next setCurrent.
std::unique_ptr<CustomLevel>& inPlay()
{
    static std::unique_ptr<CustomLevel> level;
    return level;
}

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string CustomLevel::sizeRefusal(const LevelFile& file)
{
    if (file.paths.size() > CustomLevel::kMaxPaths) {
        return "\"points\" holds " + std::to_string(file.paths.size()) + " paths, more than "
            + std::to_string(CustomLevel::kMaxPaths);
    }
    double length = 0;
    for (const std::vector<NodeItem>& path : file.paths) {
        // Starting at 1 measures each leg back to the point before it; a path of one point or none
        // adds nothing.
        for (std::size_t i = 1; i < path.size(); ++i) {
            length += std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        }
    }
    if (length > CustomLevel::kMaxPolygonLength) {
        char text[160];
        std::snprintf(text, sizeof text, "the paths' control points span %.0f points, more than %.0f", length,
            CustomLevel::kMaxPolygonLength);
        return text;
    }
    return "";
}

namespace {

// What keeps `text` from being played, in the words of the reader or of the level
// rules, or "" when it can be; the file read goes to `file`.
std::string whyUnplayable(const std::string& text, LevelFile& file)
{
    if (text.size() > CustomLevel::kFileLimit) {
        return "the file is larger than " + std::to_string(CustomLevel::kFileLimit >> 10) + " kB";
    }
    std::string why;
    // The reader names the line and column of a broken text, or the member beyond its
    // bounds.
    if (file.parse(text, why) != LevelFile::Status::Read) {
        return why;
    }
    // This has to come before samplePaths below, whose work grows with the length of the paths.
    if (why = CustomLevel::sizeRefusal(file); !why.empty()) {
        return why;
    }
    levels::Level model;
    levels::fromJson(text, model, why);
    levels::Verdict verdict = levels::validate(model, levels::samplePaths(model));
    if (verdict.ok()) {
        return plat::FileUtils::getInstance()->fullPathForFilename(file.background).empty()
            ? "\"game_bg\" \"" + file.background + "\" is none of the game's pictures"
            : "";
    }
    why = verdict.violations.front();
    // Only the first violation is spelled out: three of them read as the first followed by "(and 2
    // more)".
    if (verdict.violations.size() > 1) {
        why += " (and " + std::to_string(verdict.violations.size() - 1) + " more)";
    }
    return why;
}

} // namespace

std::unique_ptr<CustomLevel> CustomLevel::load(const std::string& path, std::string& error)
{
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, kFileLimit, &why);
    if (!ok) {
        error = path + ": " + (why.empty() ? std::string("cannot be read") : why);
        return nullptr;
    }
    return fromText(path, std::string(bytes.begin(), bytes.end()), error);
}

std::unique_ptr<CustomLevel> CustomLevel::fromText(
    const std::string& path, const std::string& text, std::string& error)
{
    auto level = std::make_unique<CustomLevel>();
    // The reader fills the new level's own file, so a refused text leaves a half-made level that
    // is dropped here and never handed out.
    const std::string why = whyUnplayable(text, level->mFile);
    if (!why.empty()) {
        error = baseName(path) + ": " + why;
        return nullptr;
    }
    level->mPath = path;
    level->mKey = hashKey(text);
    return level;
}

std::string CustomLevel::name() const
{
    std::string name = baseName(mPath);
    const std::string suffix = ".json";
    // The strict size test leaves a file called just ".json" with its whole name instead of an
    // empty one.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

// Level 7 gives 7. Level 0 gives 35 when the current file says 35, and 1 when it names none or no
// custom level is set.
int CustomLevel::playedAs(int level)
{
    if (level != kLevel) {
        return level;
    }
    const CustomLevel* custom = current();
    return custom && custom->file().likeLevel > 0 ? custom->file().likeLevel : 1;
}

const CustomLevel* CustomLevel::current()
{
    return inPlay().get();
}

void CustomLevel::setCurrent(std::unique_ptr<CustomLevel> level)
{
    inPlay() = std::move(level);
}

std::string CustomLevel::playerFolder()
{
    const std::string folder = plat::FileUtils::getInstance()->getWritablePath();
    return folder.empty() ? std::string() : folder + "levels/";
}

std::vector<std::string> CustomLevel::filesIn(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code error;
    if (folder.empty()) {
        return out;
    }
    // With the error code given, a folder that is missing or cannot be opened yields no entries
    // instead of throwing.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path& path = entry.path();
        if (path.extension() == ".json" && entry.is_regular_file(error)) {
            out.push_back(path.string());
        }
    }
    // Sorting before the cut keeps the first names, not whichever the directory happened to give
    // first. The order is by bytes, so "level 10.json" comes before "level 2.json".
    std::sort(out.begin(), out.end());
    if (out.size() > kMaxListed) {
        out.resize(kMaxListed);
    }
    return out;
}

std::string CustomLevel::hashKey(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
