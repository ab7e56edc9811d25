/*
 * Builds the rows of level settings and turns button touches into edits of the editor's draft. A
 * handler reads the present value from the draft, works out the next one, hands it to a draft
 * setter and then calls showValues, which writes the draft's values back into the labels and
 * refreshes the canvas beneath. Goals take a longer way: the rows keep their own list in mGoals,
 * and applyGoals passes it to the draft whole. Widgets that could not be created stay null and are
 * skipped when values are shown.
 */
#include "app/EditorPanel.h"

#include "app/EditorLayer.h"
#include "common/NodeCreation.h"
#include "level/LevelFile.h"
#include "common/Wording.h"
#include "progress/DDConfig.h"
#include "ui/WordButton.h"

#include "platform/core/LabelTTF.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kLabelX = 30;
constexpr float kLabelSize = 19;

// What one step of a goal's amount is, and its bounds.
struct GoalRange {
    // The amount a goal starts with when its kind has just been chosen.
    int first;
    // Both the size of one step and the lowest amount: a score goal at 500 stays at 500 when
    // stepped down.
    int step;
    int most;
};

// Kinds without a case of their own, the jewel goals among them, count single jewels from 1 to 99.
GoalRange rangeOf(int kind)
{
    switch (kind) {
    case 128:
        return { 3000, 500, 99500 };
    case 1:
        return { 60, 10, 600 };
    default:
        return { 10, 1, 99 };
    }
}

void clickSound()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
}

} // namespace

EditorPanel* EditorPanel::create(EditorLayer* editor)
{
    return initAndAutorelease(new EditorPanel(), &EditorPanel::initWithEditor, editor);
}

const char* EditorPanel::goalWords(int kind)
{
    switch (kind) {
    case 128:
        return Wording::pick("Score", "分数");
    case 1:
        return Wording::pick("Survive (s)", "生存（秒）");
    case 2:
        return Wording::pick("Any jewels", "任意宝石");
    case 4:
        return Wording::pick("Red jewels", "红宝石");
    case 8:
        return Wording::pick("Yellow jewels", "黄宝石");
    case 16:
        return Wording::pick("Blue jewels", "蓝宝石");
    case 32:
        return Wording::pick("Green jewels", "绿宝石");
    case 64:
        return Wording::pick("Purple jewels", "紫宝石");
    default:
        return Wording::pick("No goal", "无");
    }
}

WordButton* EditorPanel::addWordButton(const char* words, plat::Point at, void (EditorPanel::*handler)(), int width)
{
    WordButton* button = WordButton::create(words, width == 0 ? WordButton::Width::Small
            : width == 1                                     ? WordButton::Width::Normal
                                                             : WordButton::Width::Wide,
        width == 0 ? 20 : 15);
    if (button) {
        button->setPosition(at);
        button->setOnClickListener(this, handler);
        getPanel()->addChild(button, 1);
    }
    return button;
}

// The handler here receives the button itself, so one method can serve several rows or kinds and
// tell them apart by the tag.
WordButton* EditorPanel::addWordButton(
    const char* words, plat::Point at, void (EditorPanel::*handler)(plat::Node*), int width, int tag)
{
    // The shared overload places the button with no handler yet; the real one replaces it just
    // below.
    WordButton* button = addWordButton(words, at, static_cast<void (EditorPanel::*)()>(nullptr), width);
    if (button) {
        button->setOnClickListener(this, handler);
        button->setTag(tag);
    }
    return button;
}

bool EditorPanel::initWithEditor(EditorLayer* editor)
{
    if (!editor || !initWithTitle("editor-level", Wording::pick("The level", "关卡设置"))) {
        return false;
    }
    mEditor = editor;
    // Copied before the rows are built, because showValues at the end of this method reads both
    // mEditor and mGoals.
    mGoals = editor->getDraft().level().goals;
    auto row = [&](const char* words, float y) {
        addText(words, kLabelSize, { kLabelX, y }, { 0, 0.5f }, kTextColour, { 200, 40 });
    };
    // The label starts empty and gets its text from showValues.
    auto value = [&](float y) { return addText("", 22, { kValueX, y }, { 0.5f, 0.5f }, kTitleColour, { 80, 40 }); };

    row(Wording::pick("Cavern", "洞穴"), kPlaceY);
    addWordButton("-", { kDownX, kPlaceY }, &EditorPanel::placeDownClicked, 0);
    mPlace = value(kPlaceY);
    addWordButton("+", { kUpX, kPlaceY }, &EditorPanel::placeUpClicked, 0);

    row(Wording::pick("Plays like level", "难度如第几关"), kLikeY);
    addWordButton("-", { kDownX, kLikeY }, &EditorPanel::likeDownClicked, 0);
    mLike = value(kLikeY);
    addWordButton("+", { kUpX, kLikeY }, &EditorPanel::likeUpClicked, 0);

    row(Wording::pick("Shooter", "炮台"), kShooterY);
    const char* kinds[3][2] = { { "Fixed", "固定" }, { "Plates", "多台" }, { "Slider", "滑动" } };
    // The tag k is the shooter kind itself: shooterClicked passes it to the draft, and showValues
    // compares it with the level's gameType.
    for (int k = 0; k < 3; ++k) {
        mShooters[k] = addWordButton(Wording::pick(kinds[k][0], kinds[k][1]),
            { 200 + 70 * static_cast<float>(k), kShooterY }, &EditorPanel::shooterClicked, 1, k);
    }

    // A goal takes two lines: its kind at kGoalY and its amount kAmountDrop lower, so 318 and 272
    // for the first goal, 216 and 170 for the second.
    for (int g = 0; g < 2; ++g) {
        row(g == 0 ? Wording::pick("Goal", "目标") : Wording::pick("Second goal", "第二目标"), kGoalY[g]);
        mGoalKinds[g] = addWordButton("", { kKindX, kGoalY[g] }, &EditorPanel::goalKindClicked, 2, g);
        mGoalSteps[g][0] = addWordButton("-", { kDownX, kGoalY[g] - kAmountDrop }, &EditorPanel::goalDownClicked, 0, g);
        mGoalValues[g] = value(kGoalY[g] - kAmountDrop);
        mGoalSteps[g][1] = addWordButton("+", { kUpX, kGoalY[g] - kAmountDrop }, &EditorPanel::goalUpClicked, 0, g);
    }

    row(Wording::pick("Balls rolling in", "开局滚入的球"), kInitY);
    addWordButton("-", { kDownX, kInitY }, &EditorPanel::initDownClicked, 0);
    mInit = value(kInitY);
    addWordButton("+", { kUpX, kInitY }, &EditorPanel::initUpClicked, 0);
    row(Wording::pick("Balls to come", "后续的球"), kTotalY);
    addWordButton("-", { kDownX, kTotalY }, &EditorPanel::totalDownClicked, 0);
    mTotal = value(kTotalY);
    addWordButton("+", { kUpX, kTotalY }, &EditorPanel::totalUpClicked, 0);
    showValues();
    return true;
}

// Goals come from mGoals and the other values from the draft, so a handler must have changed these
// before it calls here.
void EditorPanel::showValues()
{
    const levels::Level& level = mEditor->getDraft().level();
    if (mPlace) {
        // A file that names a picture of its own (a copy of one of our levels) is on none.
        const int place = mEditor->getDraft().place();
        mPlace->setString(place > 0 ? std::to_string(place) : "-");
    }
    if (mLike) {
        // A level that names none shows 1, the same value stepLike starts from.
        mLike->setString(std::to_string(std::max(1, level.likeLevel)));
    }
    for (int k = 0; k < 3; ++k) {
        if (mShooters[k]) {
            mShooters[k]->setChosen(level.gameType == k);
        }
    }
    for (std::size_t g = 0; g < 2; ++g) {
        // A row without a goal still shows its kind button, reading "No goal", so that a touch can
        // add one; its amount and step buttons disappear.
        const bool has = g < mGoals.size();
        if (mGoalKinds[g]) {
            mGoalKinds[g]->setWords(goalWords(has ? mGoals[g].first : 0));
        }
        if (mGoalValues[g]) {
            mGoalValues[g]->setString(has ? std::to_string(mGoals[g].second) : "");
        }
        for (WordButton* step : mGoalSteps[g]) {
            if (step) {
                step->setVisible(has);
            }
        }
    }
    if (mInit) {
        mInit->setString(std::to_string(level.initBallCount));
    }
    if (mTotal) {
        mTotal->setString(std::to_string(level.totalBallCount));
    }
    mEditor->refresh();
}

void EditorPanel::placeDownClicked()
{
    clickSound();
    const int place = mEditor->getDraft().place();
    // Goes round from the first cavern to the last. A place of 0, a level on none of the caverns,
    // also leads to the last.
    mEditor->getDraft().setPlace(place <= 1 ? LevelDraft::kPlaces : place - 1);
    showValues();
}

void EditorPanel::placeUpClicked()
{
    clickSound();
    const int place = mEditor->getDraft().place();
    // Goes round from the last cavern to the first; a place of 0 leads to 1.
    mEditor->getDraft().setPlace(place >= LevelDraft::kPlaces ? 1 : place + 1);
    showValues();
}

void EditorPanel::likeDownClicked()
{
    stepLike(-1);
}

void EditorPanel::likeUpClicked()
{
    stepLike(1);
}

// One level at a time among the first five, then five at a time.
void EditorPanel::stepLike(int direction)
{
    clickSound();
    // A level that names none plays like our first.
    const int like = std::max(1, mEditor->getDraft().level().likeLevel);
    // Integer division finds the neighbouring multiple of five: down from 12 gives 11 / 5 * 5 = 10
    // and down from 10 gives 5, while up from 12 gives 12 / 5 * 5 + 5 = 15. From 5 the way down is
    // 4 and the way up is 10.
    const int next = direction < 0 ? (like <= 5 ? like - 1 : (like - 1) / 5 * 5) : (like < 5 ? like + 1 : like / 5 * 5 + 5);
    // Stepping down from 1 gives 0, which the clamp brings back to 1.
    mEditor->getDraft().setLikeLevel(std::clamp(next, 1, static_cast<int>(LevelFile::kOurLevels)));
    showValues();
}

void EditorPanel::shooterClicked(plat::Node* button)
{
    clickSound();
    if (button) {
        mEditor->getDraft().setShooterKind(button->getTag());
    }
    showValues();
}

void EditorPanel::goalKindClicked(plat::Node* button)
{
    clickSound();
    if (!button) {
        return;
    }
    const auto row = static_cast<std::size_t>(button->getTag());
    // The second goal goes round through "none" as well; the first always asks something.
    std::vector<int> order(std::begin(kGoalKinds), std::end(kGoalKinds));
    if (row == 1) {
        order.push_back(0);
    }
    // A missing second goal counts as kind 0, the last entry of its order, so the touch that adds
    // one begins again at the front.
    const int current = row < mGoals.size() ? mGoals[row].first : 0;
    auto at = std::find(order.begin(), order.end(), current);
    // A kind that is not in the order starts from its first entry.
    std::size_t next = at == order.end() ? 0 : static_cast<std::size_t>(at - order.begin() + 1) % order.size();
    // Never the other row's kind.
    const int other = row == 0 ? (mGoals.size() > 1 ? mGoals[1].first : -1) : mGoals[0].first;
    if (order[next] == other) {
        // One skip is enough, as a kind stands in the order once. With a score goal in the first
        // row, a second row at "none" comes to 128, skips it and takes 1.
        next = (next + 1) % order.size();
    }
    const int kind = order[next];
    if (row == 1 && kind == 0) {
        mGoals.resize(1);
    } else if (row < mGoals.size()) {
        // The old amount is dropped with the old kind, since 3000 points would mean nothing as a
        // number of jewels.
        mGoals[row] = { kind, rangeOf(kind).first };
    } else {
        mGoals.emplace_back(kind, rangeOf(kind).first);
    }
    applyGoals();
}

void EditorPanel::stepGoal(int row, int direction)
{
    clickSound();
    const auto r = static_cast<std::size_t>(row);
    if (r >= mGoals.size()) {
        return;
    }
    const GoalRange range = rangeOf(mGoals[r].first);
    // The clamp also pulls in amounts that a level brought from outside the range: a jewel goal of
    // 150 becomes 99 on the next step either way.
    mGoals[r].second = std::clamp(mGoals[r].second + direction * range.step, range.step, range.most);
    applyGoals();
}

void EditorPanel::goalDownClicked(plat::Node* button)
{
    if (button) {
        stepGoal(button->getTag(), -1);
    }
}

void EditorPanel::goalUpClicked(plat::Node* button)
{
    if (button) {
        stepGoal(button->getTag(), 1);
    }
}

// The rows keep their order because mGoals is not read back from the draft, which may hold the
// goals in another order.
void EditorPanel::applyGoals()
{
    mEditor->getDraft().setGoals(mGoals);
    showValues();
}

void EditorPanel::initDownClicked()
{
    clickSound();
    const levels::Level& level = mEditor->getDraft().level();
    // The setter takes both counts, so the one that stays is passed along unchanged. At least one
    // ball rolls in.
    mEditor->getDraft().setBallCounts(std::max(1, level.initBallCount - 1), level.totalBallCount);
    showValues();
}

void EditorPanel::initUpClicked()
{
    clickSound();
    const levels::Level& level = mEditor->getDraft().level();
    // A level that already has more than 60 drops to 60 here.
    mEditor->getDraft().setBallCounts(std::min(60, level.initBallCount + 1), level.totalBallCount);
    showValues();
}

void EditorPanel::totalDownClicked()
{
    clickSound();
    const levels::Level& level = mEditor->getDraft().level();
    // Supply balls go by five and may reach none: 3 becomes 0.
    mEditor->getDraft().setBallCounts(level.initBallCount, std::max(0, level.totalBallCount - 5));
    showValues();
}

void EditorPanel::totalUpClicked()
{
    clickSound();
    const levels::Level& level = mEditor->getDraft().level();
    mEditor->getDraft().setBallCounts(level.initBallCount, std::min(300, level.totalBallCount + 5));
    showValues();
}
