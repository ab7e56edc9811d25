#pragma once

#include "level/LevelDraft.h"

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {
class LabelTTF;
class Node;
class Sprite;
class Touch;
} // namespace plat

class TrackGroove;
class WordButton;

// The level editor: the level open in the editor session on the 480 x 854 canvas, on
// its cavern, its track carved as it will play, a handle on every control point, the
// shooter in its places, and each broken rule said in words where it is. Touch or mouse
// drags a handle or the shooter; the tool bar picks what a tap does (add or remove a
// point, draw a new path, put the hole or the shooter, mark a bridge). Undo, redo, save
// into the player's folder, test play, rate, and a panel for the cavern, the shooter
// kind, the goals and the ball counts. Back asks before it leaves changes unsaved.
class EditorLayer : public plat::Layer {
public:
    enum class Tool { Move, AddPoint, RemovePoint, NewPath, Hole, Shooter, Bridge };
    static constexpr int kToolCount = 7;
    // The bars keep the canvas's top and bottom to themselves.
    static constexpr float kBottomBar = 100;
    static constexpr float kTopBar = 784;
    static constexpr float kToolY = 74;
    static constexpr float kActionY = 26;
    static constexpr plat::Point kBackAt { 38, 819 };
    static constexpr plat::Point kUndoAt { 270, 819 };
    static constexpr plat::Point kRedoAt { 338, 819 };
    static constexpr plat::Point kSaveAt { 422, 819 };
    static constexpr plat::Point kLevelAt { 62, kActionY };
    static constexpr plat::Point kShapesAt { 178, kActionY };
    static constexpr plat::Point kTestAt { 294, kActionY };
    static constexpr plat::Point kRateAt { 410, kActionY };
    // A touch this near a handle takes it.
    static constexpr float kReach = 24;
    // The most broken rules shown on the canvas at once; the rest are counted.
    static constexpr int kShownProblems = 4;

    // The editor on the session's draft; a new blank draft when there is none.
    static EditorLayer* create();
    bool init() override;
    void keyBackClicked() override;

    static plat::Point toolAt(Tool tool);

    bool touchBegan(plat::Touch* touch) override;
    void touchMoved(plat::Touch* touch) override;
    void touchEnded(plat::Touch* touch) override;
    void touchCancelled(plat::Touch* touch) override;

    void toolClicked(plat::Node* button);
    void undoBtnClicked();
    void redoBtnClicked();
    void saveBtnClicked();
    void testBtnClicked();
    void rateBtnClicked();
    void levelBtnClicked();
    void shapesBtnClicked();
    void backBtnClicked();
    // The question Back asks over unsaved changes.
    void saveAndLeaveClicked();
    void leaveClicked();

    Tool getTool() const { return mTool; }
    void setTool(Tool tool);
    LevelDraft& getDraft() const;
    // What the notice line says; and the words of the rules shown on the canvas.
    std::string getNotice() const;
    std::vector<std::string> getShownProblems() const;
    // Saves the draft under its own name, or the first free one; the path, or "" (the
    // notice says why).
    std::string saveDraft();
    // Plays the draft as a level of the player's own; false (the notice says why) when
    // its rules are broken.
    bool testPlay();
    // The draft changed: the canvas shows it anew.
    void refresh();
    // A new start from a shape (a path family, or none): its tracks and shooter, with
    // the draft's cavern, goals and balls kept. One step, as every edit.
    void startFrom(const levels::Level& shape);

protected:
    EditorLayer() = default;

private:
    struct Grip {
        enum class Kind { None, Point, Shooter } kind = Kind::None;
        int path = -1;
        int index = -1;
    };
    Grip gripAt(plat::Point at) const;
    void tapAt(plat::Point at);
    void leave();
    void showNotice(const std::string& words);
    void showCanvas();
    void showProblems();
    void showButtons();

    std::shared_ptr<LevelDraft> mDraft;
    Tool mTool = Tool::Move;
    Grip mDragged;
    // A new path's first taps, until it has the three points a path needs.
    std::vector<levels::Control> mPending;
    // The path a new path's later taps extend, or -1.
    int mDrawing = -1;
    // The first end of a bridge being marked.
    Grip mBridgeStart;
    plat::Sprite* mBackground = nullptr;
    TrackGroove* mGroove = nullptr;
    plat::Node* mMarks = nullptr;
    plat::Node* mProblemLayer = nullptr;
    plat::LabelTTF* mTitle = nullptr;
    plat::LabelTTF* mStatus = nullptr;
    plat::LabelTTF* mNotice = nullptr;
    std::vector<WordButton*> mTools;
    WordButton* mUndo = nullptr;
    WordButton* mRedo = nullptr;
    std::vector<std::string> mShownProblems;
};
