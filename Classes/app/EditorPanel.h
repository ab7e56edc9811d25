#pragma once

#include "ui/InfoPanel.h"

#include <utility>
#include <vector>

class EditorLayer;
class WordButton;

// The editor's "Level..." panel: the cavern the level is played in (one of our hundred),
// which of our levels it plays like, the shooter kind, one or two goals with what each asks for, and the balls each chain
// rolls in and supplies. Each change is one step of the editor's draft.
class EditorPanel : public InfoPanel {
public:
    // Goal kinds in the order a touch on a goal's name goes through them.
    static constexpr int kGoalKinds[] = { 128, 1, 2, 4, 8, 16, 32, 64 };
    // Rows in panel coordinates, top to bottom.
    static constexpr float kPlaceY = 478;
    static constexpr float kLikeY = 426;
    static constexpr float kShooterY = 374;
    static constexpr float kGoalY[2] = { 318, 216 };
    // A goal's amount sits under its kind.
    static constexpr float kAmountDrop = 46;
    static constexpr float kInitY = 118;
    static constexpr float kTotalY = 66;
    static constexpr float kDownX = 250;
    static constexpr float kValueX = 310;
    static constexpr float kUpX = 370;
    static constexpr float kKindX = 310;

    static EditorPanel* create(EditorLayer* editor);
    bool initWithEditor(EditorLayer* editor);

    // Buttons tagged with the row (0, 1: the goals; the shooter kinds by kind).
    void placeDownClicked();
    void placeUpClicked();
    void likeDownClicked();
    void likeUpClicked();
    void shooterClicked(plat::Node* button);
    void goalKindClicked(plat::Node* button);
    void goalDownClicked(plat::Node* button);
    void goalUpClicked(plat::Node* button);
    void initDownClicked();
    void initUpClicked();
    void totalDownClicked();
    void totalUpClicked();

    // The English or Chinese name of a goal kind, as the panel shows it.
    static const char* goalWords(int kind);

protected:
    EditorPanel() = default;

private:
    WordButton* addWordButton(const char* words, plat::Point at, void (EditorPanel::*handler)(), int width);
    WordButton* addWordButton(const char* words, plat::Point at, void (EditorPanel::*handler)(plat::Node*), int width, int tag);
    void stepGoal(int row, int direction);
    void stepLike(int direction);
    void applyGoals();
    void showValues();

    EditorLayer* mEditor = nullptr; // the screen beneath, which outlives its panel
    // The goals in the panel's rows (the draft keeps them in the file's order).
    std::vector<std::pair<int, int>> mGoals;
    plat::LabelTTF* mPlace = nullptr;
    plat::LabelTTF* mLike = nullptr;
    plat::LabelTTF* mGoalValues[2] = {};
    plat::LabelTTF* mInit = nullptr;
    plat::LabelTTF* mTotal = nullptr;
    WordButton* mShooters[3] = {};
    WordButton* mGoalKinds[2] = {};
    WordButton* mGoalSteps[2][2] = {};
};
