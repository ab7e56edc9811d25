#pragma once

#include "level/LevelModel.h"
#include "level/Validator.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A level being made in the game's editor: the level as its file will state it, every
// edit one step that undo takes back and redo puts again, and the level rules checked
// after each step, each broken rule with its place on the canvas where it has one.
//
// Positions are kept to the tenth of a point the file keeps, so the level checked here is
// the level the file holds, and a saved file read back writes the same bytes again.
// Hidden stretches are marked by pairs of control points; the plain slabs that cover
// them are laid again after every edit, so they follow the track when it moves.
class LevelDraft {
public:
    // The shooter kinds, as the file's "gametype" states them.
    enum ShooterKind { kFixed = 0, kPlates = 1, kSlider = 2 };
    static constexpr int kMinPlates = 2;
    static constexpr int kMaxPlates = 4;
    static constexpr int kPlaces = 100;
    static constexpr int kMaxGoals = 2;
    // Slabs of the plain cover stand this far apart along a hidden stretch.
    static constexpr float kSlabSpacing = 50;
    static constexpr std::size_t kNameLimit = 60;

    struct Problem {
        std::string words;
        levels::Verdict::Spot spot;
    };

    // An empty canvas: no path, a fixed shooter near the bottom, a score goal, place 1.
    LevelDraft();
    explicit LevelDraft(const levels::Level& level);

    const levels::Level& level() const { return mLevel; }
    const std::vector<levels::SampledPath>& paths() const { return mPaths; }
    // The broken rules of the level as it stands (during a drag, as it stood when the
    // drag began); empty when it can be played.
    const std::vector<Problem>& problems() const { return mProblems; }

    // ---- Edits: each one step; false (and nothing changes) when it cannot be made ----
    // A drag is one step however many moves it makes: moves between beginDrag and
    // endDrag change the level (and its paths) at once and are undone together; the
    // rules are checked when it ends.
    void beginDrag();
    void endDrag();
    bool dragging() const { return mDragging; }
    bool movePoint(int path, int index, plat::Point to);
    // A new control point after `index` (-1: before the first).
    bool insertPoint(int path, int index, plat::Point at);
    // A path keeps its three points.
    bool removePoint(int path, int index);
    // A new path from `controls` (three at least); its start on top.
    bool addPath(const std::vector<levels::Control>& controls);
    bool removePath(int path);
    // The hole is the path's last point.
    bool placeHole(int path, plat::Point at);
    bool setShooterKind(int kind);
    bool moveShooter(int place, plat::Point to);
    bool addPlate(plat::Point at);
    bool removePlate(int place);
    // Marks control points `first` and `last` (inner points of the path, first < last)
    // as where the path goes under a cover and comes out again.
    bool markBridge(int path, int first, int last);
    // The path starts under a cover (a tunnel) and comes out at control point `exit`,
    // before any bridge of the path.
    bool markTunnel(int path, int exit);
    // No bridges and no tunnel on the path.
    bool clearBridges(int path);
    // One of our places (1 to 100): the cavern of that level, without its track.
    bool setPlace(int place);
    // At most two goals of different kinds, each asking for something.
    bool setGoals(std::vector<std::pair<int, int>> goals);
    bool setBallCounts(int initBalls, int totalBalls);
    // Which of our levels (1 to 100) the level plays like where play goes by the level's
    // number: runs of one colour, prop balls, the score a star asks for.
    bool setLikeLevel(int level);
    // Everything at once, as a new step (a path family to start from, or a file opened).
    bool replaceLevel(const levels::Level& level);

    bool canUndo() const { return mStep > 0; }
    bool canRedo() const { return mStep + 1 < mHistory.size(); }
    bool undo();
    bool redo();

    // ---- Files ----
    // What the file will hold.
    std::string fileText() const { return levels::toJson(mLevel); }
    // The place the background names (1 to 100), or 0 when it names none of them.
    int place() const;
    static std::string placePicture(int place);
    // Whether a name (outside input) may name a level file in the player's folder: a
    // plain name of letters, digits, spaces, "-" and "_" (and any non-ASCII letters),
    // without the ".json".
    static bool isFileName(const std::string& name);
    // The first of "level 1", "level 2", ... with no file in `folder`.
    static std::string freeName(const std::string& folder);
    // Writes the level as `name`.json into `folder` (whole or not at all). A file of that
    // name is replaced only when it is the one this draft was opened from or last saved
    // to. The path written, or "" and `error` in words.
    std::string save(const std::string& folder, const std::string& name, std::string& error);
    // Reads a level file for editing: it may break the level rules (that is what the
    // editor is for) but not the reader's bounds.
    static bool open(const std::string& path, LevelDraft& draft, std::string& error);
    const std::string& filePath() const { return mFilePath; }
    // Whether there are edits since the draft was opened or last saved.
    bool unsaved() const { return mHistory[mStep].text != mSavedText; }

private:
    struct Step {
        levels::Level level;
        std::string text;
    };
    bool validPath(int path) const;
    // Snaps positions to the file's tenths, lays the cover slabs and (when `check`)
    // checks the rules.
    void settle(bool check = true);
    // Ends an edit: a new step unless this is a drag, which becomes one at its end.
    bool commit();
    void layCovers();

    levels::Level mLevel;
    std::vector<levels::SampledPath> mPaths;
    std::vector<Problem> mProblems;
    std::vector<Step> mHistory;
    std::size_t mStep = 0;
    bool mDragging = false;
    std::string mFilePath;
    std::string mSavedText;
};
