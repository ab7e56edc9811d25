/*
 * Holds the level being edited and turns each edit into a settled, checked and undoable state. An
 * editing method tests its arguments, changes mLevel and ends in commit, which calls settle to
 * snap coordinates, lay the covers, sample the paths and list the problems. commit then adds a
 * snapshot to mHistory if the file text has changed, and mStep marks the snapshot in force. Broken
 * level rules do not refuse an edit; they only show up in mProblems. Between beginDrag and endDrag
 * both the rule check and the history wait.
 */
#include "level/LevelDraft.h"

#include "level/CustomLevel.h"

#include "platform/core/FileUtils.h"
#include "platform/core/OutputFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

constexpr plat::Point kBlankShooter { 240, 430 };
constexpr int kBlankScoreGoal = 3000;

float tenths(float v)
{
    return std::round(v * 10) / 10;
}

// Keeps a point inside the bounds of the level file and on a grid of tenths, so 12.34 becomes
// 12.3.
void snap(float& x, float& y)
{
    x = tenths(std::clamp(x, LevelFile::kMinX, LevelFile::kMaxX));
    y = tenths(std::clamp(y, LevelFile::kMinY, LevelFile::kMaxY));
}

// The goals in the order the reader lists them (their names byte-wise), so the level
// read back from its file is the level written.
void sortGoals(std::vector<std::pair<int, int>>& goals)
{
    // Comparing the decimal texts puts kinds 2, 16 and 128 in the order 128, 16, 2.
    std::sort(goals.begin(), goals.end(),
        [](const auto& a, const auto& b) { return std::to_string(a.first) < std::to_string(b.first); });
}

// A kind is a single bit from 1 to 128: 64 & 63 is 0 and passes, 96 & 95 is 64 and fails.
bool isGoalKind(int kind)
{
    return kind > 0 && kind <= 128 && (kind & (kind - 1)) == 0;
}

} // namespace

LevelDraft::LevelDraft()
{
    levels::Level blank;
    blank.background = placePicture(1);
    blank.batterys.push_back({ kBlankShooter.x, kBlankShooter.y });
    blank.goals = { { 128, kBlankScoreGoal } };
    mLevel = blank;
    // Settling comes before the first snapshot, so the history starts from the normalized level
    // and a later commit without a real change compares equal to it.
    settle();
    mHistory = { { mLevel, fileText() } };
    mSavedText = mHistory.front().text;
}

// The given level may break the rules; settle lists what is wrong and the draft is made all the
// same.
LevelDraft::LevelDraft(const levels::Level& level)
{
    mLevel = level;
    settle();
    mHistory = { { mLevel, fileText() } };
    mSavedText = mHistory.front().text;
}

std::string LevelDraft::placePicture(int place)
{
    // Out-of-range places are clamped, so 0 gives the picture of place 1.
    return "editor/all_test_level/lv" + std::to_string(std::clamp(place, 1, kPlaces)) + "/game_bg.jpg";
}

// Finds the place by comparing picture names; 0 means the background is not one of the editor's
// places, as can happen with an opened level.
int LevelDraft::place() const
{
    for (int n = 1; n <= kPlaces; ++n) {
        if (mLevel.background == placePicture(n)) {
            return n;
        }
    }
    return 0;
}

// Brings mLevel into the form that is saved and refreshes what is derived from it. Without `check`
// the sampled paths and covers are still renewed, but mProblems keeps the findings of the last
// full check.
void LevelDraft::settle(bool check)
{
    for (auto& path : mLevel.paths) {
        for (levels::Control& c : path) {
            snap(c.x, c.y);
        }
    }
    for (levels::Shooter& s : mLevel.batterys) {
        snap(s.x, s.y);
    }
    // Paths without a start level get 4, and surplus entries at the end are cut, so the two lists
    // can be indexed together.
    mLevel.startZOrders.resize(mLevel.paths.size(), 4);
    sortGoals(mLevel.goals);
    layCovers();
    if (!check) {
        return;
    }
    // layCovers must have run by now, since it fills the mPaths judged here.
    levels::Verdict verdict = levels::validate(mLevel, mPaths);
    mProblems.clear();
    for (std::size_t i = 0; i < verdict.violations.size(); ++i) {
        mProblems.push_back({ verdict.violations[i], i < verdict.spots.size() ? verdict.spots[i] : levels::Verdict::Spot {} });
    }
    if (!mLevel.background.empty() && plat::FileUtils::getInstance()->fullPathForFilename(mLevel.background).empty()) {
        mProblems.push_back({ "\"game_bg\" \"" + mLevel.background + "\" is none of the game's pictures", {} });
    }
}

void LevelDraft::layCovers()
{
    // Slabs are the editor's own; the pictures of a level opened from elsewhere stay.
    std::erase_if(mLevel.covers, [](const levels::Decoration& d) { return d.picName == levels::kPlainCover; });
    mPaths = levels::samplePaths(mLevel);
    for (const levels::SampledPath& path : mPaths) {
        for (const levels::Run& stretch : levels::hiddenStretches(path)) {
            const int length = stretch.last - stretch.first;
            // One slab more than there are gaps, so both ends of the stretch are covered. If the
            // spacing were 40, a stretch of length 100 would take ceil(2.5) + 1 = 4 slabs, at
            // offsets 0, 33, 66 and 100.
            const int slabs = std::max(1, static_cast<int>(std::ceil(static_cast<float>(length) / kSlabSpacing)) + 1);
            for (int s = 0; s < slabs; ++s) {
                // A stretch of a single sample has length 0 and gets one slab; the separate case
                // avoids dividing by zero.
                const int at = stretch.first + (slabs == 1 ? length / 2 : length * s / (slabs - 1));
                const NodePoint& pt = path.points[static_cast<std::size_t>(at)];
                levels::Decoration slab;
                slab.picName = levels::kPlainCover;
                slab.x = tenths(pt.mX);
                slab.y = tenths(pt.mY);
                // The slab lies along the track; it looks the same either way round.
                slab.rotation = tenths(pt.mAngle);
                // Between start level 1, which runs under the cover, and level 4 of the open
                // track.
                slab.zOrder = 2;
                mLevel.covers.push_back(slab);
            }
        }
    }
}

bool LevelDraft::commit()
{
    // A drag checks the rules once, when it ends: tracks that cross everywhere take the
    // rules longer than a frame, and a finger must not wait for them.
    settle(!mDragging);
    if (mDragging) {
        return true;
    }
    std::string text = fileText();
    // An edit that settles back to the same file text, such as a move of less than a tenth, leaves
    // no undo step.
    if (text == mHistory[mStep].text) {
        return true;
    }
    // A new edit discards the steps that could have been redone. With five snapshots and mStep at
    // 2, snapshots 0 to 2 stay and the new one becomes number 3.
    mHistory.resize(mStep + 1);
    mHistory.push_back({ mLevel, std::move(text) });
    ++mStep;
    return true;
}

void LevelDraft::beginDrag()
{
    mDragging = true;
}

void LevelDraft::endDrag()
{
    if (mDragging) {
        // The flag must fall before commit, which otherwise returns early; the whole drag then
        // becomes one undo step.
        mDragging = false;
        commit();
    }
}

bool LevelDraft::validPath(int path) const
{
    return path >= 0 && path < static_cast<int>(mLevel.paths.size());
}

// `to` may lie outside the playfield, because settle clamps it.
bool LevelDraft::movePoint(int path, int index, plat::Point to)
{
    if (!validPath(path) || index < 0 || index >= static_cast<int>(mLevel.paths[path].size())) {
        return false;
    }
    levels::Control& c = mLevel.paths[path][index];
    c.x = to.x;
    c.y = to.y;
    return commit();
}

// The new point goes after `index`: -1 puts it before the first point, and the last index appends
// it.
bool LevelDraft::insertPoint(int path, int index, plat::Point at)
{
    if (!validPath(path) || index < -1 || index >= static_cast<int>(mLevel.paths[path].size())
        || mLevel.paths[path].size() >= static_cast<std::size_t>(LevelFile::kMaxCount)) {
        return false;
    }
    levels::Control c;
    c.x = at.x;
    c.y = at.y;
    mLevel.paths[path].insert(mLevel.paths[path].begin() + (index + 1), c);
    return commit();
}

bool LevelDraft::removePoint(int path, int index)
{
    // Three control points are the fewest that still make a curve.
    if (!validPath(path) || index < 0 || index >= static_cast<int>(mLevel.paths[path].size())
        || mLevel.paths[path].size() <= 3) {
        return false;
    }
    mLevel.paths[path].erase(mLevel.paths[path].begin() + index);
    return commit();
}

bool LevelDraft::addPath(const std::vector<levels::Control>& controls)
{
    if (controls.size() < 3 || controls.size() > static_cast<std::size_t>(LevelFile::kMaxCount)
        || mLevel.paths.size() >= CustomLevel::kMaxPaths) {
        return false;
    }
    mLevel.paths.push_back(controls);
    mLevel.startZOrders.push_back(4);
    return commit();
}

bool LevelDraft::removePath(int path)
{
    if (!validPath(path)) {
        return false;
    }
    mLevel.paths.erase(mLevel.paths.begin() + path);
    // Erasing the same index here keeps the later paths with their own start levels; the resize in
    // settle would only trim the last entry.
    mLevel.startZOrders.erase(mLevel.startZOrders.begin() + path);
    return commit();
}

bool LevelDraft::placeHole(int path, plat::Point at)
{
    // The hole is the path's last control point. validPath is tested first because the size of the
    // path is read in the same expression.
    return validPath(path) && movePoint(path, static_cast<int>(mLevel.paths[path].size()) - 1, at);
}

bool LevelDraft::setShooterKind(int kind)
{
    if (kind < kFixed || kind > kSlider) {
        return false;
    }
    mLevel.gameType = kind;
    if (mLevel.batterys.empty()) {
        mLevel.batterys.push_back({ kBlankShooter.x, kBlankShooter.y });
    }
    if (kind == kPlates) {
        // A second plate beside the first, on the canvas.
        while (mLevel.batterys.size() < kMinPlates) {
            const levels::Shooter& first = mLevel.batterys.front();
            levels::Shooter plate = first;
            // The second plate goes 120 towards the far side of the middle: from x 300 to 180,
            // from 240 to 360.
            plate.x = first.x > 240 ? first.x - 120 : first.x + 120;
            mLevel.batterys.push_back(plate);
        }
    } else {
        // Only the plates stand in more than one place.
        mLevel.batterys.resize(1);
    }
    return commit();
}

// `place` is an index into the shooters here, not a scenery place as in setPlace.
bool LevelDraft::moveShooter(int place, plat::Point to)
{
    if (place < 0 || place >= static_cast<int>(mLevel.batterys.size())) {
        return false;
    }
    mLevel.batterys[place].x = to.x;
    mLevel.batterys[place].y = to.y;
    return commit();
}

bool LevelDraft::addPlate(plat::Point at)
{
    if (mLevel.gameType != kPlates || mLevel.batterys.size() >= kMaxPlates) {
        return false;
    }
    levels::Shooter plate;
    plate.x = at.x;
    plate.y = at.y;
    mLevel.batterys.push_back(plate);
    return commit();
}

bool LevelDraft::removePlate(int place)
{
    if (mLevel.gameType != kPlates || mLevel.batterys.size() <= kMinPlates || place < 0
        || place >= static_cast<int>(mLevel.batterys.size())) {
        return false;
    }
    mLevel.batterys.erase(mLevel.batterys.begin() + place);
    return commit();
}

// Marks both ends of a stretch where the path changes level and changes back. All tests run before
// the first mark is set, so a refused call changes nothing.
bool LevelDraft::markBridge(int path, int first, int last)
{
    if (!validPath(path)) {
        return false;
    }
    std::vector<levels::Control>& controls = mLevel.paths[path];
    // The index of the last point. With 10 points it is 9, so `first` can be 1 at the lowest and
    // `last` 8 at the highest.
    const int inner = static_cast<int>(controls.size()) - 1;
    // The first and the last point mark nothing; a marked point between the two would
    // turn the levels over inside the stretch.
    if (first < 1 || last >= inner || first >= last) {
        return false;
    }
    for (int i = first; i <= last; ++i) {
        if (controls[i].isSegNode) {
            return false;
        }
    }
    controls[first].isSegNode = true;
    controls[last].isSegNode = true;
    return commit();
}

bool LevelDraft::markTunnel(int path, int exit)
{
    // A path that already starts under the cover has its tunnel, and a second exit would upset the
    // pairs of marks.
    if (!validPath(path) || mLevel.startZOrders[path] == 1) {
        return false;
    }
    std::vector<levels::Control>& controls = mLevel.paths[path];
    if (exit < 1 || exit >= static_cast<int>(controls.size()) - 1) {
        return false;
    }
    for (int i = 0; i <= exit; ++i) {
        if (controls[i].isSegNode) {
            return false;
        }
    }
    // Starting under the cover, the first marked point is where the path comes out; the
    // bridges after it keep their pairs.
    mLevel.startZOrders[path] = 1;
    controls[exit].isSegNode = true;
    return commit();
}

bool LevelDraft::clearBridges(int path)
{
    if (!validPath(path)) {
        return false;
    }
    for (levels::Control& c : mLevel.paths[path]) {
        c.isSegNode = false;
    }
    // The start level goes back with the marks; a tunnel path without its exit mark would
    // otherwise stay under the cover to its end.
    mLevel.startZOrders[path] = 4;
    return commit();
}

bool LevelDraft::setPlace(int place)
{
    if (place < 1 || place > kPlaces) {
        return false;
    }
    mLevel.background = placePicture(place);
    return commit();
}

bool LevelDraft::setGoals(std::vector<std::pair<int, int>> goals)
{
    if (goals.empty() || goals.size() > kMaxGoals) {
        return false;
    }
    for (std::size_t i = 0; i < goals.size(); ++i) {
        if (!isGoalKind(goals[i].first) || goals[i].second <= 0 || (i > 0 && goals[i].first == goals[0].first)) {
            return false;
        }
    }
    // The order given does not matter, since settle sorts the goals.
    mLevel.goals = std::move(goals);
    return commit();
}

bool LevelDraft::setBallCounts(int initBalls, int totalBalls)
{
    // A total of 0 is accepted, but at least one ball must be there at the start.
    if (initBalls < 1 || initBalls > LevelFile::kMaxCount || totalBalls < 0 || totalBalls > LevelFile::kMaxCount) {
        return false;
    }
    mLevel.initBallCount = initBalls;
    mLevel.totalBallCount = totalBalls;
    return commit();
}

bool LevelDraft::setLikeLevel(int level)
{
    if (level < 1 || level > LevelFile::kOurLevels) {
        return false;
    }
    mLevel.likeLevel = level;
    return commit();
}

bool LevelDraft::replaceLevel(const levels::Level& level)
{
    // Only the number of paths is refused here, before commit samples them; other trouble is
    // listed in mProblems. The replacement is an ordinary step that undo takes back.
    if (level.paths.size() > CustomLevel::kMaxPaths) {
        return false;
    }
    mLevel = level;
    return commit();
}

bool LevelDraft::undo()
{
    // Changes made during a drag are not in the history yet, so stepping through it has to wait
    // for endDrag.
    if (mDragging || !canUndo()) {
        return false;
    }
    --mStep;
    mLevel = mHistory[mStep].level;
    // Snapshots hold only the level and its text, so the sampled paths and the problems are worked
    // out again.
    settle();
    return true;
}

bool LevelDraft::redo()
{
    if (mDragging || !canRedo()) {
        return false;
    }
    ++mStep;
    mLevel = mHistory[mStep].level;
    settle();
    return true;
}

// Neither a dot nor a slash passes, so a name cannot lead out of its folder or bring its own
// extension. The limit counts bytes, not characters.
bool LevelDraft::isFileName(const std::string& name)
{
    if (name.empty() || name.size() > kNameLimit || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up are let through so that names in UTF-8, such as Chinese ones, work.
        // The unsigned value is needed because isalnum is undefined for negative arguments.
        return u >= 0x80 || std::isalnum(u) || c == ' ' || c == '-' || c == '_';
    });
}

// Takes the lowest free number: with "level 1" and "level 3" present it returns "level 2".
std::string LevelDraft::freeName(const std::string& folder)
{
    for (int n = 1;; ++n) {
        const std::string name = "level " + std::to_string(n);
        std::error_code error;
        if (!std::filesystem::exists(folder + name + ".json", error)) {
            return name;
        }
    }
}

std::string LevelDraft::save(const std::string& folder, const std::string& name, std::string& error)
{
    if (folder.empty()) {
        error = "there is no folder for the player's levels";
        return "";
    }
    if (!isFileName(name)) {
        error = "\"" + name + "\" cannot name a level file (letters, digits, spaces, - and _)";
        return "";
    }
    // The parts are simply joined, so `folder` must end in a slash, as the one from
    // CustomLevel::playerFolder does.
    const std::string path = folder + name + ".json";
    std::error_code ignored;
    // The draft may overwrite the file it was opened from or last saved to, but no other existing
    // one.
    if (path != mFilePath && std::filesystem::exists(path, ignored)) {
        error = name + ".json is another level's file";
        return "";
    }
    if (!plat::FileUtils::createDirectories(folder)) {
        error = "cannot make the folder " + folder;
        return "";
    }
    const std::string text = fileText();
    if (!plat::OutputFile::writeWhole(path, text, error)) {
        return "";
    }
    // Path and saved text change only after the write has succeeded, so a failed save leaves the
    // draft's record of its file as it was.
    mFilePath = path;
    mSavedText = text;
    return path;
}

// Opens a level for editing even when it breaks the level rules, which CustomLevel::load would
// refuse. On failure `draft` is left untouched.
bool LevelDraft::open(const std::string& path, LevelDraft& draft, std::string& error)
{
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, CustomLevel::kFileLimit, &why);
    if (!ok) {
        error = path + ": " + (why.empty() ? std::string("cannot be read") : why);
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    LevelFile file;
    // The size test runs only on a file that parsed, and before the LevelDraft constructor samples
    // its paths.
    if (file.parse(text, why) != LevelFile::Status::Read || !(why = CustomLevel::sizeRefusal(file)).empty()) {
        error = path + ": " + why;
        return false;
    }
    levels::Level level;
    levels::fromJson(text, level, why);
    // Replaces the whole draft, so the undo history starts anew with the opened level.
    draft = LevelDraft(level);
    draft.mFilePath = path;
    // A file written by another tool reads as unsaved only once it is changed.
    draft.mSavedText = draft.fileText();
    return true;
}
