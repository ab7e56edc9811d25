// A level in the editor: every edit is one step that undo takes back exactly and redo
// puts again, a drag is one step however many moves it has, edits the reader could not
// read are refused, the rules are checked after each step with a place on the canvas,
// and a saved file reads back as the same bytes, never over another level's file.
#include "level/LevelDraft.h"

#include "level/CustomLevel.h"

#include "platform/core/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Binary mode leaves line ends as they are, so a comparison is one of bytes. A file that cannot be
// opened reads as an empty string.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LevelDraftTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::FileUtils::getInstance()->setResourceRoot(std::getenv("GLIMMORA_RESOURCES"));
        // The process id keeps test programs running side by side out of each other's folder. An
        // id can come round again, so leftovers are removed first. The folder is not created here:
        // save has to manage without it, and a test that writes files directly makes it itself.
        folder = std::filesystem::temp_directory_path().string() + "/draft-" + std::to_string(getpid()) + "/";
        std::filesystem::remove_all(folder);
    }
    // remove_all does not count a folder that is not there as an error, so tests that save nothing
    // pass through here too.
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Our level 1, on a place of the editor's.
    static levels::Level ourLevelOne()
    {
        levels::Level level;
        std::string error;
        // EXPECT, since a function that returns a value cannot use ASSERT. On failure the level
        // goes on as far as it was read.
        EXPECT_TRUE(levels::readLevelFile(
            std::string(std::getenv("GLIMMORA_RESOURCES")) + "/all_test_level/lv1/test_1.json", level, error))
            << error;
        level.background = LevelDraft::placePicture(1);
        return level;
    }

    // Ends in a slash, so a file name can be added straight to it.
    std::string folder;
};

TEST_F(LevelDraftTest, EveryEditIsOneStepThatUndoAndRedoTakeBackAndPutAgain)
{
    // edit returns whether the draft took the change. Some cases join that with a look at the
    // level, so an edit that is taken but has the wrong result fails as well.
    struct Case {
        const char* what;
        std::function<bool(LevelDraft&)> edit;
    };
    // Switching to plates has to give two shooters at once, and a tunnel has to set the path's
    // start order to 1. Both make further changes to the level, yet must still be undone as a
    // single step.
    const Case cases[] = {
        { "move a point", [](LevelDraft& d) { return d.movePoint(0, 5, { 200, 300 }); } },
        { "insert a point", [](LevelDraft& d) { return d.insertPoint(0, 3, { 150, 400 }); } },
        { "remove a point", [](LevelDraft& d) { return d.removePoint(0, 4); } },
        { "add a path", [](LevelDraft& d) { return d.addPath({ { 60, 700 }, { 240, 650 }, { 420, 700 } }); } },
        { "remove a path", [](LevelDraft& d) { return d.removePath(0); } },
        { "place the hole", [](LevelDraft& d) { return d.placeHole(0, { 300, 500 }); } },
        { "plates", [](LevelDraft& d) { return d.setShooterKind(LevelDraft::kPlates) && d.level().batterys.size() == 2; } },
        { "slider", [](LevelDraft& d) { return d.setShooterKind(LevelDraft::kSlider); } },
        { "move the shooter", [](LevelDraft& d) { return d.moveShooter(0, { 240, 200 }); } },
        { "mark a bridge", [](LevelDraft& d) { return d.markBridge(0, 10, 14); } },
        { "a tunnel", [](LevelDraft& d) { return d.markTunnel(0, 6) && d.level().startZOrders[0] == 1; } },
        { "a place", [](LevelDraft& d) { return d.setPlace(42); } },
        { "goals", [](LevelDraft& d) { return d.setGoals({ { 16, 20 }, { 1, 60 } }); } },
        { "ball counts", [](LevelDraft& d) { return d.setBallCounts(10, 30); } },
        { "plays like level 40", [](LevelDraft& d) { return d.setLikeLevel(40); } },
    };
    for (const Case& c : cases) {
        // A new draft for each case starts with nothing to undo. That is why canUndo being false
        // after one undo proves that the edit made one step and not several.
        LevelDraft draft(ourLevelOne());
        // The file text stands for the whole level, so comparing it shows a change in anything the
        // file keeps, not only in the part that was edited.
        const std::string before = draft.fileText();
        ASSERT_TRUE(c.edit(draft)) << c.what;
        const std::string after = draft.fileText();
        EXPECT_NE(after, before) << c.what;
        EXPECT_TRUE(draft.unsaved()) << c.what;
        // ASSERT, as the checks below mean nothing if the step was not taken back.
        ASSERT_TRUE(draft.undo()) << c.what;
        EXPECT_EQ(draft.fileText(), before) << c.what;
        EXPECT_FALSE(draft.canUndo()) << c.what;
        ASSERT_TRUE(draft.redo()) << c.what;
        EXPECT_EQ(draft.fileText(), after) << c.what;
        EXPECT_FALSE(draft.canRedo()) << c.what;
    }
}

TEST_F(LevelDraftTest, EditsBeyondWhatALevelCanHoldAreRefusedAndLeaveNoStep)
{
    // prepare brings the draft right up to a limit and must succeed. refused is the one edit
    // beyond it and must return false.
    struct Case {
        const char* what;
        std::function<bool(LevelDraft&)> prepare;
        std::function<bool(LevelDraft&)> refused;
    };
    const auto none = [](LevelDraft&) { return true; };
    const auto plates = [](LevelDraft& d) { return d.setShooterKind(LevelDraft::kPlates); };
    // Three points are the fewest a path may have, so taking one away from this path is refused.
    const std::vector<levels::Control> little { { 60, 700 }, { 240, 650 }, { 420, 700 } };
    // An added path has index 1, behind level 1's own. The bridge from 12 to 20 runs into the one
    // from 10 to 14, and a tunnel up to 12 would reach past that bridge's start. Plates begin as
    // two, which is also the fewest allowed, so removing one fails. Two more make four, and the
    // next is refused.
    const Case cases[] = {
        { "a path below three points", [&](LevelDraft& d) { return d.addPath(little); },
            [](LevelDraft& d) { return d.removePoint(1, 0); } },
        { "a ninth path",
            [&](LevelDraft& d) {
                // Seven added to the one path of level 1 make eight, the most a level holds.
                bool added = true;
                for (int i = 0; i < 7; ++i) {
                    // addPath stands before the && so that it runs on each turn, even after an
                    // earlier one has failed.
                    added = d.addPath(little) && added;
                }
                return added;
            },
            [&](LevelDraft& d) { return d.addPath(little); } },
        { "a bridge from the entry", none, [](LevelDraft& d) { return d.markBridge(0, 0, 5); } },
        { "a bridge across another", [](LevelDraft& d) { return d.markBridge(0, 10, 14); },
            [](LevelDraft& d) { return d.markBridge(0, 12, 20); } },
        { "a tunnel out after a bridge", [](LevelDraft& d) { return d.markBridge(0, 10, 14); },
            [](LevelDraft& d) { return d.markTunnel(0, 12); } },
        { "three goals", none, [](LevelDraft& d) { return d.setGoals({ { 1, 60 }, { 2, 10 }, { 128, 500 } }); } },
        { "one kind twice", none, [](LevelDraft& d) { return d.setGoals({ { 2, 10 }, { 2, 20 } }); } },
        { "a goal of nothing", none, [](LevelDraft& d) { return d.setGoals({ { 128, 0 } }); } },
        { "no balls to roll in", none, [](LevelDraft& d) { return d.setBallCounts(0, 50); } },
        { "plays like a level we lack", none, [](LevelDraft& d) { return d.setLikeLevel(101); } },
        { "a fifth plate",
            [&](LevelDraft& d) { return plates(d) && d.addPlate({ 100, 200 }) && d.addPlate({ 300, 200 }); },
            [](LevelDraft& d) { return d.addPlate({ 200, 150 }); } },
        { "one plate", plates, [](LevelDraft& d) { return d.removePlate(0); } },
        { "a plate of a fixed shooter", none, [](LevelDraft& d) { return d.addPlate({ 100, 200 }); } },
        { "a point of no path", none, [](LevelDraft& d) { return d.movePoint(3, 0, { 1, 1 }); } },
    };
    for (const Case& c : cases) {
        LevelDraft draft(ourLevelOne());
        ASSERT_TRUE(c.prepare(draft)) << c.what;
        const std::string before = draft.fileText();
        // Compared with its earlier value and not with false, because prepare may have left steps
        // of its own that can be undone.
        const bool undoable = draft.canUndo();
        EXPECT_FALSE(c.refused(draft)) << c.what;
        EXPECT_EQ(draft.fileText(), before) << c.what;
        EXPECT_EQ(draft.canUndo(), undoable) << c.what;
        EXPECT_FALSE(draft.canRedo()) << c.what;
    }
}

TEST_F(LevelDraftTest, ADragIsOneStepAndANewEditDropsWhatRedoWouldPutBack)
{
    LevelDraft draft(ourLevelOne());
    const std::string start = draft.fileText();
    draft.beginDrag();
    for (int i = 0; i < 40; ++i) {
        // The last move is i = 39, giving 100 + 39 * 3.33 = 229.87. The level is expected to hold
        // 229.9, so positions are rounded to tenths as the edit is made and not only when the file
        // is written.
        ASSERT_TRUE(draft.movePoint(0, 8, { 100.0f + static_cast<float>(i) * 3.33f, 300 }));
    }
    // The level follows the finger while it moves.
    EXPECT_FLOAT_EQ(draft.level().paths[0][8].x, 229.9f);
    // Undo is refused while a drag is open, since its step is not complete until endDrag.
    EXPECT_FALSE(draft.undo());
    draft.endDrag();
    const std::string dragged = draft.fileText();
    EXPECT_NE(dragged, start);
    // One undo takes back the forty moves together and leaves no step behind.
    ASSERT_TRUE(draft.undo());
    EXPECT_EQ(draft.fileText(), start);
    EXPECT_FALSE(draft.canUndo());

    ASSERT_TRUE(draft.redo());
    // Leaves the drag waiting to be redone, so the edit that follows has something to drop.
    ASSERT_TRUE(draft.undo());
    ASSERT_TRUE(draft.setBallCounts(12, 40));
    EXPECT_FALSE(draft.canRedo());

    // The rules are checked when the drag ends, not on every move.
    ASSERT_TRUE(draft.problems().empty()) << draft.problems().front().words;
    // x = 600 lies off the canvas, yet the list of problems stays empty until endDrag. The check
    // before this makes sure it was empty to begin with.
    draft.beginDrag();
    ASSERT_TRUE(draft.movePoint(0, 30, { 600, 400 }));
    EXPECT_TRUE(draft.problems().empty());
    draft.endDrag();
    // Searches the whole list, as a point that far out may break other rules as well and the order
    // is not what is tested.
    EXPECT_TRUE(std::any_of(draft.problems().begin(), draft.problems().end(),
        [](const LevelDraft::Problem& p) { return p.words.find("leaves the playfield") != std::string::npos; }));
}

TEST_F(LevelDraftTest, BrokenRulesAreNamedWhereTheyAreAndBridgesGetTheirSlabs)
{
    // A new draft has no path and must report so straight away, before any edit has set off a
    // check.
    LevelDraft blank;
    ASSERT_FALSE(blank.problems().empty());
    EXPECT_EQ(blank.problems().front().words, "no path");

    LevelDraft draft(ourLevelOne());
    // The words after << are evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(draft.problems().empty()) << draft.problems().front().words;

    // A bridge: its stretch goes under slabs of the plain cover, and the rules hold.
    ASSERT_TRUE(draft.markBridge(0, 20, 24));
    // Needed before the loop, which would pass without checking anything if there were no slabs.
    EXPECT_FALSE(draft.level().covers.empty());
    for (const levels::Decoration& slab : draft.level().covers) {
        EXPECT_EQ(slab.picName, levels::kPlainCover);
    }
    EXPECT_TRUE(draft.problems().empty()) << draft.problems().front().words;
    // And a tunnel the chain rolls in through, before the bridge.
    const std::size_t slabs = draft.level().covers.size();
    // 8 lies before the bridge's start at 20. A tunnel reaching past that start would be refused.
    ASSERT_TRUE(draft.markTunnel(0, 8));
    EXPECT_GT(draft.level().covers.size(), slabs);
    EXPECT_TRUE(draft.problems().empty()) << draft.problems().front().words;

    // A point dragged off the canvas: the rule names it and points at the track there.
    ASSERT_TRUE(draft.movePoint(0, 30, { 600, 400 }));
    auto found = std::find_if(draft.problems().begin(), draft.problems().end(),
        [](const LevelDraft::Problem& p) { return p.words.find("leaves the playfield") != std::string::npos; });
    ASSERT_NE(found, draft.problems().end());
    // A reference into the draft's own list, so the draft must not be edited while off is in use.
    const LevelDraft::Problem& off = *found;
    // x and y of the spot are read only once placed is known to be true.
    ASSERT_TRUE(off.spot.placed);
    // The spot lies on the track near the point and need not be the point itself. So x only has to
    // be past the right-hand margin, and y within 60 of 400, between 340 and 460.
    EXPECT_GT(off.spot.x, levels::kCanvasWidth - levels::kPathMarginX);
    EXPECT_LT(std::abs(off.spot.y - 400), 60);
}

TEST_F(LevelDraftTest, ASavedLevelReadsBackAsTheSameBytesAndNeverReplacesAnotherFile)
{
    LevelDraft draft(ourLevelOne());
    // Finger positions finer than the file keeps.
    const levels::Control eighth = draft.level().paths[0][8];
    // eighth is a copy taken before the move, so both coordinates are worked out from the old
    // place. The shifts have three decimals, and the draft must round them now, or the bytes read
    // back later would differ from its text.
    ASSERT_TRUE(draft.movePoint(0, 8, { eighth.x + 3.456f, eighth.y - 2.678f }));
    ASSERT_TRUE(draft.markBridge(0, 20, 24));
    std::string error;
    // Among these are names that would leave the folder, hide the file or carry a control
    // character. A refused save returns an empty path and gives its reason in error.
    for (const char* name : { "", "../escape", "a/b", ".hidden", "x\\y", "tab\there", " padded" }) {
        EXPECT_EQ(draft.save(folder, name, error), "") << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "../escape.json"));

    // freeName offers the first number not taken: level 1 while nothing is stored, level 2 once
    // that file exists.
    EXPECT_EQ(LevelDraft::freeName(folder), "level 1");
    const std::string path = draft.save(folder, "level 1", error);
    ASSERT_EQ(path, folder + "level 1.json") << error;
    EXPECT_FALSE(draft.unsaved());
    EXPECT_EQ(LevelDraft::freeName(folder), "level 2");
    const std::string bytes = readText(path);
    // Saving must not alter the draft either: what it would write now is what is on disk.
    EXPECT_EQ(bytes, draft.fileText());

    LevelDraft again;
    ASSERT_TRUE(LevelDraft::open(path, again, error)) << error;
    // Opening and writing out again changes no byte, so a level can be opened and saved repeatedly
    // without drifting.
    EXPECT_EQ(again.fileText(), bytes);
    EXPECT_FALSE(again.unsaved());
    EXPECT_TRUE(again.problems().empty()) << again.problems().front().words;

    // Its own file it replaces; another level's it does not.
    ASSERT_TRUE(again.setBallCounts(14, 44));
    ASSERT_TRUE(again.setLikeLevel(55));
    EXPECT_EQ(again.save(folder, "level 1", error), path) << error;
    LevelDraft likeOurs;
    ASSERT_TRUE(LevelDraft::open(path, likeOurs, error)) << error;
    EXPECT_EQ(likeOurs.level().likeLevel, 55);
    // This draft was neither opened from the path nor saved to it, so the same name is refused
    // here although again was allowed to use it.
    LevelDraft other(ourLevelOne());
    EXPECT_EQ(other.save(folder, "level 1", error), "");
    EXPECT_NE(error.find("another level's file"), std::string::npos) << error;
    // The refused save must leave the file as again last wrote it.
    EXPECT_EQ(readText(path), again.fileText());
}

} // namespace

namespace {

TEST_F(LevelDraftTest, AFileThatBreaksARuleOpensToBeMendedAHostileOneDoesNot)
{
    // writeTextFile is called directly here and SetUp leaves no folder behind, so it has to be
    // made first.
    std::filesystem::create_directories(folder);
    levels::Level broken = ourLevelOne();
    // Set on the level itself, because LevelDraft::setGoals refuses three goals and could not
    // produce this file.
    broken.goals = { { 1, 60 }, { 2, 10 }, { 128, 500 } };
    const std::string mend = folder + "mend.json";
    ASSERT_TRUE(levels::writeTextFile(mend, levels::toJson(broken)));
    LevelDraft draft;
    std::string error;
    ASSERT_TRUE(LevelDraft::open(mend, draft, error)) << error;
    ASSERT_FALSE(draft.problems().empty());
    EXPECT_EQ(draft.problems().front().words, "3 goals: a level needs one or two to be unlocked");
    // Opening is not an edit, even when the file breaks a rule.
    EXPECT_FALSE(draft.unsaved());

    struct Case {
        const char* what;
        std::string text;
        const char* said;
    };
    std::string far = levels::toJson(ourLevelOne());
    // The search starts at "points" so that a path's x is changed and not a shooter's. The five
    // characters replaced are the key, colon and space, and the old number passes to a new key:
    // "x": 12 becomes "x": 1e30, "was": 12, which is still valid JSON.
    far.replace(far.find("\"x\": ", far.find("\"points\"")), 5, "\"x\": 1e30, \"was\": ");
    levels::Level many = ourLevelOne();
    for (int i = 0; i < 8; ++i) {
        // Eight copies and the original make nine. startZOrders grows alongside to keep one entry
        // for each path.
        many.paths.push_back(many.paths[0]);
        many.startZOrders.push_back(4);
    }
    const Case cases[] = {
        { "not JSON", "{ \"points\": [", "" },
        { "huge coordinates", far, "is 1e+30" },
        { "nine paths", levels::toJson(many), "holds 9 paths, more than 8" },
        { "larger than a level file", std::string(CustomLevel::kFileLimit + 1, ' '), "" },
    };
    for (const Case& c : cases) {
        const std::string path = folder + "hostile.json";
        ASSERT_TRUE(levels::writeTextFile(path, c.text));
        // Holds a good level beforehand, to show that a failed open leaves the draft it was given
        // untouched.
        LevelDraft kept(ourLevelOne());
        const std::string before = kept.fileText();
        // Cleared on each turn, or a message from the case before could satisfy the checks below.
        error.clear();
        EXPECT_FALSE(LevelDraft::open(path, kept, error)) << c.what;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_EQ(kept.fileText(), before) << c.what;
    }
}

} // namespace
