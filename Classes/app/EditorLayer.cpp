/*
 * Lets the player draw and change a level by touch, working on a draft that the editor session
 * holds so that a new editor screen can take it up again. Touches and buttons alter the draft, and
 * refresh() then redraws the background, groove, marks, rule problems and button states from it.
 * With the Move tool a touch is a drag, bracketed by beginDrag() and endDrag(); with the other
 * tools it is a tap, handled in tapAt() when the finger lifts. Test play and rating start once the
 * draft's problem list is empty, and rating also saves first. Leaving with unsaved changes asks a
 * question before the session ends.
 */
#include "app/EditorLayer.h"

#include "app/EditorPanel.h"
#include "app/EditorSession.h"
#include "app/MyLevelsLayer.h"
#include "app/RatePanel.h"
#include "app/RuleWords.h"
#include "app/ShapesPanel.h"
#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "common/Wording.h"
#include "level/CustomLevel.h"
#include "playfield/TrackGroove.h"
#include "progress/DDConfig.h"
#include "ui/InfoPanel.h"
#include "ui/TransparentButton.h"
#include "ui/WordButton.h"

#include "platform/core/LabelTTF.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/Touch.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint8_t kPressedOpacity = 147;
constexpr const char* kFont = "AppleGothic";
// Above the canvas's marks, below the bars.
constexpr int kMarksZ = 5;
constexpr int kProblemsZ = 6;
constexpr int kBarsZ = 10;
constexpr plat::Color3B kProblemColour { 255, 150, 130 };
constexpr plat::Color3B kGoodColour { 150, 240, 170 };
constexpr plat::Color3B kMarkedHandle { 255, 200, 90 };
constexpr plat::Color3B kPendingHandle { 140, 230, 255 };
// Points between the path's start and the first ball's place as the roll-in ends.
constexpr int kRollInStep = 8;

struct ToolRow {
    EditorLayer::Tool tool;
    const char* english;
    const char* chinese;
};

// Sized by kToolCount, so raising the count without adding a row here would leave a zeroed row
// with null words. The order of the rows does not place the buttons: toolAt() and the button's tag
// both go by the enum value.
constexpr ToolRow kToolRows[EditorLayer::kToolCount] = {
    { EditorLayer::Tool::Move, "Move", "移动" },
    { EditorLayer::Tool::AddPoint, "+ Point", "加点" },
    { EditorLayer::Tool::RemovePoint, "- Point", "删点" },
    { EditorLayer::Tool::NewPath, "Path", "新路径" },
    { EditorLayer::Tool::Hole, "Hole", "洞口" },
    { EditorLayer::Tool::Shooter, "Shooter", "炮台" },
    { EditorLayer::Tool::Bridge, "Bridge", "桥" },
};

// What a tap does with each tool, for the notice line when the tool is picked.
const char* toolHint(EditorLayer::Tool tool)
{
    switch (tool) {
    case EditorLayer::Tool::Move:
        return Wording::pick("Drag a point or the shooter.", "拖动控制点或炮台。");
    case EditorLayer::Tool::AddPoint:
        return Wording::pick("Tap beside a track to add a point there.", "在路径旁轻点，加一个控制点。");
    case EditorLayer::Tool::RemovePoint:
        return Wording::pick("Tap a point to remove it (a path of three goes whole).", "轻点控制点删除它（只剩三点时删除整条路径）。");
    case EditorLayer::Tool::NewPath:
        return Wording::pick("Tap from the entry to the hole: each tap adds a point.", "从入口点到洞口：每点一下加一个点。");
    case EditorLayer::Tool::Hole:
        return Wording::pick("Tap where the nearest track ends.", "轻点最近路径的洞口位置。");
    case EditorLayer::Tool::Shooter:
        return Wording::pick("Tap to put the shooter; plates: tap one to remove it.", "轻点放置炮台；多炮台时轻点一个炮台删除它。");
    case EditorLayer::Tool::Bridge:
        return Wording::pick("Tap two points: the track passes under a bridge between them (from the entry: a tunnel).",
            "轻点两个控制点：路径在两点之间从桥下穿过（从入口开始：隧道）。");
    }
    // Reached for a value outside the enum. The switch has no default, so a compiler can still
    // warn when a new tool lacks a hint.
    return "";
}

plat::LabelTTF* text(const std::string& words, float size, plat::Size box, plat::TextAlignment align)
{
    return plat::LabelTTF::create(words, kFont, size, box, align, plat::VerticalTextAlignment::Center);
}

float distance(plat::Point a, plat::Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Cuts the folder and the ".json" ending: "a/cave.json" gives "cave". Without a slash,
// find_last_of() gives npos and adding 1 wraps it to 0, which keeps the whole string. A name that
// is just ".json" stays as it is, since cutting it would leave nothing.
std::string baseName(const std::string& path)
{
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0) {
        name.resize(name.size() - 5);
    }
    return name;
}

// The tool buttons are children of the editor too, tagged with their tool's value from 0 up. This
// tag must stay outside that range, or removeChildByTag() could take away a tool button.
constexpr int kRaterTag = 41;

// The rater's panel over the editor, in place of one already there (closing it stops its
// rating).
void openRater(plat::Node* editor, const std::string& levelFile)
{
    // The old panel goes before the new one is made, so when create() gives null the editor is
    // left without a rater.
    editor->removeChildByTag(kRaterTag, true);
    if (RatePanel* panel = RatePanel::create(levelFile)) {
        editor->addChild(panel, 20, kRaterTag);
    }
}

} // namespace

EditorLayer* EditorLayer::create()
{
    return initAndAutorelease(new EditorLayer(), &EditorLayer::init);
}

// Spreads the buttons evenly over the 480-wide screen: value 0 stands at x 42 and value 6 at 42 +
// 66 * 6 = 438, which leaves 42 on the right as well.
plat::Point EditorLayer::toolAt(Tool tool)
{
    return { 42 + 66 * static_cast<float>(static_cast<int>(tool)), kToolY };
}

// Dereferences mDraft unchecked, so it may be called only after init() has set it. The method is
// const but hands out a draft that callers may change.
LevelDraft& EditorLayer::getDraft() const
{
    return *mDraft;
}

// Builds the fixed parts once; what depends on the draft is filled in by setTool() and refresh()
// at the end. Those two use the draft, the groove, mMarks and mProblemLayer without null checks,
// so these must exist first. Missing labels and buttons are tolerated and skipped later.
bool EditorLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    // A draft still held by the session is taken up again instead of being replaced, so a rebuilt
    // editor goes on with the same level. A blank one is started when there is none.
    if (!EditorSession::draft()) {
        EditorSession::start(std::make_shared<LevelDraft>());
    }
    mDraft = EditorSession::draft();
    mGroove = TrackGroove::create();
    if (!mGroove) {
        return false;
    }
    addChild(mGroove, 1);
    mMarks = plat::Node::create();
    addChild(mMarks, kMarksZ);
    mProblemLayer = plat::Node::create();
    addChild(mProblemLayer, kProblemsZ);

    plat::TextureCache* cache = plat::TextureCache::getInstance();
    // Two dark bars, from 0 up by kBottomBar and from kTopBar up to the screen's top at 854.
    // touchBegan() uses the same two edges to keep canvas touches off the bars, so both places
    // must change together.
    for (const auto& [y, height] : { std::pair { 0.0f, kBottomBar }, std::pair { kTopBar, 854 - kTopBar } }) {
        if (plat::LayerColor* bar = plat::LayerColor::create({ 10, 6, 24, 190 }, 480, height)) {
            bar->setPosition({ 0, y });
            addChild(bar, kBarsZ);
        }
    }
    if (TransparentButton* back
        = TransparentButton::createTransparentButton(cache->addImage("level_back.png"), kPressedOpacity)) {
        back->setPosition(kBackAt);
        back->setOnClickListener(this, &EditorLayer::backBtnClicked);
        addChild(back, kBarsZ);
    }
    mTitle = text("", 18, { 160, 26 }, plat::TextAlignment::Left);
    mStatus = text("", 14, { 160, 22 }, plat::TextAlignment::Left);
    for (auto [label, y] : { std::pair { mTitle, 834.0f }, std::pair { mStatus, 806.0f } }) {
        if (label) {
            label->setAnchorPoint({ 0, 0.5f });
            label->setPosition({ 76, y });
            addChild(label, kBarsZ);
        }
    }
    if (plat::LayerColor* ground = plat::LayerColor::create({ 10, 6, 24, 150 }, 480, 40)) {
        ground->setPosition({ 0, kBottomBar });
        addChild(ground, kBarsZ);
    }
    mNotice = text("", 14, { 470, 38 }, plat::TextAlignment::Center);
    if (mNotice) {
        mNotice->setColor({ 255, 236, 190 });
        mNotice->setPosition({ 240, kBottomBar + 20 });
        addChild(mNotice, kBarsZ);
    }

    // Returns the button even when it is null, so mUndo and mRedo may be null and showButtons()
    // has to check them.
    auto place = [&](WordButton* button, plat::Point at, void (EditorLayer::*handler)()) {
        if (button) {
            button->setPosition(at);
            button->setOnClickListener(this, handler);
            addChild(button, kBarsZ);
        }
        return button;
    };
    mUndo = place(WordButton::create(Wording::pick("Undo", "撤销"), WordButton::Width::Normal), kUndoAt,
        &EditorLayer::undoBtnClicked);
    mRedo = place(WordButton::create(Wording::pick("Redo", "重做"), WordButton::Width::Normal), kRedoAt,
        &EditorLayer::redoBtnClicked);
    place(WordButton::create(Wording::pick("Save", "保存"), WordButton::Width::Wide), kSaveAt, &EditorLayer::saveBtnClicked);
    place(WordButton::create(Wording::pick("Level...", "关卡设置"), WordButton::Width::Wide), kLevelAt,
        &EditorLayer::levelBtnClicked);
    place(WordButton::create(Wording::pick("Shapes", "形状"), WordButton::Width::Wide), kShapesAt,
        &EditorLayer::shapesBtnClicked);
    place(WordButton::create(Wording::pick("Test play", "试玩"), WordButton::Width::Wide), kTestAt,
        &EditorLayer::testBtnClicked);
    place(WordButton::create(Wording::pick("Rate", "评估"), WordButton::Width::Wide), kRateAt, &EditorLayer::rateBtnClicked);
    for (const ToolRow& row : kToolRows) {
        WordButton* button = WordButton::create(Wording::pick(row.english, row.chinese), WordButton::Width::Normal, 14);
        if (!button) {
            continue;
        }
        button->setPosition(toolAt(row.tool));
        button->setOnClickListener(this, &EditorLayer::toolClicked);
        // The tag carries the tool: toolClicked() casts it back to pick the tool, and setTool()
        // compares it to highlight the chosen button.
        addChild(button, kBarsZ, static_cast<int>(row.tool));
        mTools.push_back(button);
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    // setTool() highlights the first button, shows its hint and draws the marks. refresh() is
    // still needed for the background, the groove, the problems and the button states.
    setTool(Tool::Move);
    refresh();
    return true;
}

// Drops whatever the last tool left half done. Points waiting in mPending were not yet in the
// draft and are lost; a path already added stays, but further taps no longer extend it. Picking
// the path tool again is therefore how the player begins another path.
void EditorLayer::setTool(Tool tool)
{
    mTool = tool;
    mPending.clear();
    mDrawing = -1;
    mBridgeStart = {};
    for (WordButton* button : mTools) {
        button->setChosen(button->getTag() == static_cast<int>(tool));
    }
    showNotice(toolHint(tool));
    showCanvas();
}

// Must run after a change to the draft, because nothing here watches it. It also runs on each move
// of a drag, so whatever is added here is repeated many times while a finger slides.
void EditorLayer::refresh()
{
    const LevelDraft& draft = getDraft();
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    plat::Texture2D* background = cache->addImage(draft.level().background);
    // The sprite is made the first time its image is there and afterwards only changes texture,
    // which keeps it at the bottom under the groove. When the image can't be had, the earlier
    // background stays.
    if (!mBackground && background) {
        mBackground = plat::Sprite::createWithTexture(background);
        if (mBackground) {
            mBackground->setAnchorPoint({ 0, 0 });
            addChild(mBackground, 0);
        }
    } else if (mBackground && background) {
        mBackground->setTexture(background);
    }
    mGroove->showPaths(draft.paths());
    showCanvas();
    showProblems();
    showButtons();
}

// Also called by itself after a save, which can change the title and its star but not the canvas.
// A draft without a file path is titled "New level"; unsaved changes add " *", as in "cave *".
void EditorLayer::showButtons()
{
    const LevelDraft& draft = getDraft();
    if (mUndo) {
        mUndo->setUsable(draft.canUndo());
    }
    if (mRedo) {
        mRedo->setUsable(draft.canRedo());
    }
    if (mTitle) {
        const std::string name = draft.filePath().empty() ? Wording::pick("New level", "新关卡") : baseName(draft.filePath());
        mTitle->setString(draft.unsaved() ? name + " *" : name);
    }
    if (mStatus) {
        const auto broken = static_cast<long long>(draft.problems().size());
        mStatus->setString(broken == 0 ? Wording::pick("Ready to play", "可以试玩")
                : Wording::chinese()   ? std::to_string(broken) + " 条规则未满足"
                                       : Wording::counted(broken, "rule broken", "rules broken"));
        mStatus->setColor(broken == 0 ? kGoodColour : kProblemColour);
    }
}

// Throws the marks away and rebuilds them from the draft. Depth within mMarks: 0 for balls under a
// bridge, 1 for the slabs, 2 for the other balls, the entry and the hole, 3 for plates and rail, 4
// for the shooter, 6 for the handles, which stay visible over the rest.
void EditorLayer::showCanvas()
{
    mMarks->removeAllChildren();
    const LevelDraft& draft = getDraft();
    const levels::Level& level = draft.level();
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    auto sprite = [&](const std::string& image, plat::Point at, int z = 0) {
        plat::Sprite* s = plat::Sprite::createWithTexture(cache->addImage(image));
        if (s) {
            s->setPosition(at);
            mMarks->addChild(s, z);
        }
        return s;
    };
    for (const levels::Decoration& cover : level.covers) {
        if (plat::Sprite* slab = sprite(cover.picName, { cover.x, cover.y }, 1)) {
            slab->setRotation(cover.rotation);
            slab->setScale(cover.scale);
        }
    }
    // The chain as it stands when its roll-in ends, in the game's balls: how far along
    // the track the level starts. Balls under a bridge lie under its slabs.
    std::vector<plat::Texture2D*> balls;
    for (int colour = 1; colour <= 5; ++colour) {
        balls.push_back(cache->addImage("ball_" + std::to_string(colour) + ".png"));
    }
    for (const levels::SampledPath& path : draft.paths()) {
        // A missing first ball image turns the whole preview off; another missing colour just
        // leaves gaps.
        for (int k = 0; k < level.initBallCount && balls[0]; ++k) {
            // Path points serve as the unit of length: ball 0 stands at point 8, ball 1 at 8 +
            // kBallSize, and so on. On a path too short for the roll-in, the loop ends at the
            // first ball that would lie past the last point.
            const auto at = static_cast<std::size_t>(kRollInStep + static_cast<int>(levels::kBallSize) * k);
            if (at >= path.points.size()) {
                break;
            }
            const NodePoint& pt = path.points[at];
            // The five colours repeat, so balls 0 and 5 look alike. The sprite shows just the
            // first kBallSize square of the sheet.
            plat::Texture2D* sheet = balls[static_cast<std::size_t>(k) % balls.size()];
            if (plat::Sprite* ball = sheet ? plat::Sprite::createWithTexture(sheet, { 0, 0, levels::kBallSize, levels::kBallSize }) : nullptr) {
                ball->setPosition({ pt.mX, pt.mY });
                ball->setOpacity(190);
                // Level 1 is the lower of the two levels a track swaps between (1 and 4), so these
                // balls go to depth 0, beneath the slabs at 1, and the others to 2, above them.
                mMarks->addChild(ball, pt.mZOrder == 1 ? 0 : 2);
            }
        }
    }
    // Entry and hole stand on the first and last sampled points. A path with no samples is
    // skipped, since front() and back() need at least one.
    for (const levels::SampledPath& path : draft.paths()) {
        if (path.points.empty()) {
            continue;
        }
        if (plat::Sprite* entry = sprite("begin_star.png", { path.points.front().mX, path.points.front().mY }, 2)) {
            entry->setScale(0.8f);
        }
        const NodePoint& end = path.points.back();
        if (plat::Sprite* hole = sprite("eddy.png", { end.mX, end.mY }, 2)) {
            hole->setScale(0.7f);
        }
    }
    // The shooter as the game stands it: its plate under it (one at every place of the
    // plate shooter), the first frame of its sheet on top, at the first place.
    const bool plates = level.gameType == LevelDraft::kPlates;
    for (std::size_t i = 0; i < level.batterys.size() && (plates || i == 0); ++i) {
        sprite("battery_plate.png", { level.batterys[i].x, level.batterys[i].y }, 3);
    }
    if (!level.batterys.empty()) {
        const levels::Shooter& s = level.batterys.front();
        if (plat::Texture2D* sheet = cache->addImage(s.picName)) {
            const plat::Size size = sheet->getContentSize();
            // Half the width by half the height, so the frame is a quarter of the sheet.
            if (plat::Sprite* shooter = plat::Sprite::createWithTexture(sheet, { 0, 0, size.width / 2, size.height / 2 })) {
                shooter->setPosition({ s.x, s.y });
                shooter->setRotation(s.rotation);
                mMarks->addChild(shooter, 4);
            }
        }
        if (level.gameType == LevelDraft::kSlider) {
            // The slider's rail: the shooter runs along it to the finger's x.
            if (plat::LayerColor* rail = plat::LayerColor::create({ 255, 226, 140, 90 }, 440, 3)) {
                // Starts at 20 and is 440 wide, which leaves 20 free at either side of the
                // 480-wide screen.
                rail->setPosition({ 20, s.y - 36 });
                mMarks->addChild(rail, 3);
            }
        }
    }
    for (int p = 0; p < static_cast<int>(level.paths.size()); ++p) {
        const std::vector<levels::Control>& controls = level.paths[p];
        for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
            plat::Sprite* handle = sprite("editor_handle.png", { controls[i].x, controls[i].y }, 6);
            if (!handle) {
                continue;
            }
            // The first end of a bridge is known to this screen alone until the second is tapped,
            // so it is highlighted from mBridgeStart and not from the draft.
            const bool chosen = mBridgeStart.kind == Grip::Kind::Point && mBridgeStart.path == p && mBridgeStart.index == i;
            if (controls[i].isSegNode || chosen) {
                handle->setColor(kMarkedHandle);
                handle->setScale(1.2f);
            }
            // The last control, where the hole is, gets the largest handle. This comes after the
            // marked scale on purpose: a last point that is also marked ends at 1.3 and keeps its
            // marked colour.
            if (i + 1 == static_cast<int>(controls.size())) {
                handle->setScale(1.3f);
            }
        }
    }
    // These taps are not part of the draft until the third one, so the loop over its paths can't
    // show them.
    for (const levels::Control& c : mPending) {
        if (plat::Sprite* handle = sprite("editor_handle.png", { c.x, c.y }, 6)) {
            handle->setColor(kPendingHandle);
        }
    }
}

// Shows at most kShownProblems rules, while the status line counts the full list. The shown words
// are cleared before the check for a drag, so getShownProblems() is empty while one is going on.
void EditorLayer::showProblems()
{
    mProblemLayer->removeAllChildren();
    mShownProblems.clear();
    // The rules are checked when the finger lifts; the places of the old ones would point
    // at where the track was.
    if (getDraft().dragging()) {
        return;
    }
    const std::vector<LevelDraft::Problem>& problems = getDraft().problems();
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    // Unplaced rules are listed under the top bar; placed ones stand at their place,
    // their words turned towards the middle of the canvas so they stay on it.
    float listY = kTopBar - 16;
    for (const LevelDraft::Problem& problem : problems) {
        if (static_cast<int>(mShownProblems.size()) >= kShownProblems) {
            break;
        }
        const std::string words = RuleWords::inLanguage(problem.words);
        mShownProblems.push_back(words);
        plat::Point at { 240, listY };
        plat::Point anchor { 0.5f, 0.5f };
        if (problem.spot.placed) {
            const plat::Point spot { problem.spot.x, problem.spot.y };
            if (plat::Sprite* ring = plat::Sprite::createWithTexture(cache->addImage("hole_warning.png"))) {
                ring->setPosition(spot);
                ring->setScale(0.6f);
                mProblemLayer->addChild(ring);
            }
            const bool right = spot.x < 240;
            // A spot at x 100 puts the words at 120, running right to 340; one at x 400 puts them
            // at 380, running left to 160. The clamps move only the words, 50 clear of either bar;
            // the ring stays on the true spot.
            at = { std::clamp(spot.x + (right ? 20.0f : -20.0f), 10.0f, 470.0f),
                std::clamp(spot.y, kBottomBar + 50, kTopBar - 50) };
            anchor = { right ? 0.0f : 1.0f, 0.5f };
        } else {
            listY -= 28;
        }
        // The text lines up on the side nearest the ring. The anchor is 0, 0.5 or 1, so comparing
        // with 0.25 and 0.75 tells them apart without testing floats for equality.
        plat::LabelTTF* label = text(words, 14, { 220, 40 }, anchor.x < 0.25f ? plat::TextAlignment::Left
                : anchor.x > 0.75f ? plat::TextAlignment::Right
                                   : plat::TextAlignment::Center);
        if (!label) {
            continue;
        }
        label->setColor(kProblemColour);
        label->setAnchorPoint(anchor);
        label->setPosition(at);
        // A dark ground under the words, so they read on any cavern.
        if (plat::LayerColor* ground = plat::LayerColor::create({ 0, 0, 0, 150 }, 226, 42)) {
            // The ground is placed by its lower left corner, so the anchor's share of its width is
            // taken off: words anchored right at 380 get a ground starting at 380 - 226 = 154. It
            // is added before the label, which therefore draws over it.
            ground->setPosition({ at.x - anchor.x * 226, at.y - 21 });
            mProblemLayer->addChild(ground);
        }
        mProblemLayer->addChild(label);
    }
}

std::vector<std::string> EditorLayer::getShownProblems() const
{
    return mShownProblems;
}

// Finds what lies nearest to a place: a path point closer than kReach, or a shooter closer than
// that point. The comparisons are strict, so of two equally near things the one looked at first
// wins. The kind stays None when nothing is in reach; otherwise the indexes fit the draft as it is
// now and go stale once points are added or removed.
EditorLayer::Grip EditorLayer::gripAt(plat::Point at) const
{
    const levels::Level& level = getDraft().level();
    Grip best;
    float nearest = kReach;
    for (int p = 0; p < static_cast<int>(level.paths.size()); ++p) {
        for (int i = 0; i < static_cast<int>(level.paths[p].size()); ++i) {
            const float d = distance(at, { level.paths[p][i].x, level.paths[p][i].y });
            if (d < nearest) {
                nearest = d;
                best = { Grip::Kind::Point, p, i };
            }
        }
    }
    // The shooter is larger than a handle: it is taken a little farther off.
    float shooterReach = best.kind == Grip::Kind::None ? kReach * 1.5f : nearest;
    // Unless the level has plates, just the first shooter can be taken, the same one that
    // showCanvas() draws.
    const std::size_t shooters = level.gameType == LevelDraft::kPlates ? level.batterys.size() : 1;
    for (std::size_t s = 0; s < level.batterys.size() && s < shooters; ++s) {
        const float d = distance(at, { level.batterys[s].x, level.batterys[s].y });
        if (d < shooterReach) {
            shooterReach = d;
            best = { Grip::Kind::Shooter, -1, static_cast<int>(s) };
        }
    }
    return best;
}

// Refuses touches on the bars, under an open panel and, with the Move tool, where there is nothing
// to take. beginDrag() thus runs only with a real grip in mDragged, and the end and cancel
// handlers test that same grip before calling endDrag(), which keeps the two calls paired.
bool EditorLayer::touchBegan(plat::Touch* touch)
{
    const plat::Point at = touch->getLocation();
    if (at.y < kBottomBar || at.y > kTopBar || InfoPanel::openOn(getParent())) {
        return false;
    }
    // With the other tools the grip stays None, and that is what sends touchEnded() on to tapAt().
    mDragged = {};
    if (mTool == Tool::Move) {
        mDragged = gripAt(at);
        if (mDragged.kind == Grip::Kind::None) {
            return false;
        }
        getDraft().beginDrag();
    }
    return true;
}

// Without a grip the movement is ignored: a tap counts where the finger lifts, not where it came
// down.
void EditorLayer::touchMoved(plat::Touch* touch)
{
    if (mDragged.kind == Grip::Kind::None) {
        return;
    }
    const plat::Point at = touch->getLocation();
    LevelDraft& draft = getDraft();
    if (mDragged.kind == Grip::Kind::Point) {
        draft.movePoint(mDragged.path, mDragged.index, at);
    } else {
        draft.moveShooter(mDragged.index, at);
    }
    refresh();
}

void EditorLayer::touchEnded(plat::Touch* touch)
{
    if (mDragged.kind != Grip::Kind::None) {
        // The drag must end before refresh(), because showProblems() lists nothing while the draft
        // is still being dragged.
        getDraft().endDrag();
        mDragged = {};
        refresh();
        return;
    }
    tapAt(touch->getLocation());
}

// A cancelled drag is closed just like a finished one, so the draft isn't left in its dragging
// state. A cancelled tap changes nothing.
void EditorLayer::touchCancelled(plat::Touch*)
{
    if (mDragged.kind != Grip::Kind::None) {
        getDraft().endDrag();
        mDragged = {};
        refresh();
    }
}

// Carries out one tap with the current tool. The draft decides whether a change is allowed; most
// refusals are answered with a notice, which survives the closing refresh() because that doesn't
// touch the notice line.
void EditorLayer::tapAt(plat::Point at)
{
    LevelDraft& draft = getDraft();
    const levels::Level& level = draft.level();
    const Grip grip = gripAt(at);
    switch (mTool) {
    case Tool::Move:
        break;
    case Tool::AddPoint: {
        // Between the two neighbouring points of the nearest track the tap is closest to.
        int bestPath = -1, bestIndex = -1;
        float nearest = std::numeric_limits<float>::max();
        for (int p = 0; p < static_cast<int>(level.paths.size()); ++p) {
            const auto& c = level.paths[p];
            for (int i = 0; i + 1 < static_cast<int>(c.size()); ++i) {
                // The sum of the distances to both ends is smallest for the stretch the tap lies
                // beside. A tap at (50, 10) scores about 102 for the stretch from (0, 0) to (100,
                // 0), but about 201 for the next one from (100, 0) to (200, 0).
                const float d = distance(at, { c[i].x, c[i].y }) + distance(at, { c[i + 1].x, c[i + 1].y });
                if (d < nearest) {
                    nearest = d;
                    bestPath = p;
                    bestIndex = i;
                }
            }
        }
        if (bestPath < 0 || !draft.insertPoint(bestPath, bestIndex, at)) {
            showNotice(Wording::pick("There is no track to add a point to: draw a path first.", "没有可以加点的路径：先画一条路径。"));
        }
        break;
    }
    case Tool::RemovePoint:
        if (grip.kind == Grip::Kind::Point) {
            // When the draft won't give up a single point, the whole path is removed instead.
            if (!draft.removePoint(grip.path, grip.index)) {
                draft.removePath(grip.path);
            }
        }
        break;
    case Tool::NewPath:
        // Once the path exists, further taps go in after its last point, so the hole moves along
        // with the newest tap.
        if (mDrawing >= 0) {
            draft.insertPoint(mDrawing, static_cast<int>(level.paths[mDrawing].size()) - 1, at);
            break;
        }
        mPending.push_back({ at.x, at.y, false });
        // A path enters the draft with three points; the first two taps wait in mPending. The
        // waiting points are cleared even when the draft refuses the path, so the next tap starts
        // afresh.
        if (mPending.size() == 3) {
            if (draft.addPath(mPending)) {
                // Relies on addPath() putting the new path at the end of the list.
                mDrawing = static_cast<int>(draft.level().paths.size()) - 1;
            } else {
                showNotice(Wording::pick("A level holds 8 paths at most.", "一个关卡最多8条路径。"));
            }
            mPending.clear();
        }
        break;
    case Tool::Hole: {
        int bestPath = -1;
        float nearest = std::numeric_limits<float>::max();
        for (int p = 0; p < static_cast<int>(level.paths.size()); ++p) {
            // Paths are compared by their ends alone, so a tap beside the middle of one track may
            // move the hole of another whose end is nearer. back() needs the draft to hold no
            // empty path.
            const levels::Control& end = level.paths[p].back();
            const float d = distance(at, { end.x, end.y });
            if (d < nearest) {
                nearest = d;
                bestPath = p;
            }
        }
        if (bestPath < 0) {
            showNotice(Wording::pick("There is no track to end: draw a path first.", "还没有路径：先画一条路径。"));
        } else {
            draft.placeHole(bestPath, at);
        }
        break;
    }
    case Tool::Shooter:
        // A level without plates has one shooter to place, so a tap anywhere moves it. With
        // plates, a tap on one removes it and a tap elsewhere adds one. If a path point is nearer
        // to the tap than the plate, the grip is that point and the tap counts as elsewhere.
        if (level.gameType != LevelDraft::kPlates) {
            draft.moveShooter(0, at);
        } else if (grip.kind == Grip::Kind::Shooter) {
            if (!draft.removePlate(grip.index)) {
                showNotice(Wording::pick("The plate shooter needs two plates at least.", "多炮台至少要两个炮台。"));
            }
        } else if (!draft.addPlate(at)) {
            showNotice(Wording::pick("Four plates at most.", "最多四个炮台。"));
        }
        break;
    case Tool::Bridge:
        if (grip.kind != Grip::Kind::Point) {
            break;
        }
        // Tapping a point that is already marked clears the bridges of its path and forgets a
        // waiting first end.
        if (level.paths[grip.path][grip.index].isSegNode) {
            draft.clearBridges(grip.path);
            mBridgeStart = {};
        } else if (mBridgeStart.kind == Grip::Kind::Point && mBridgeStart.path == grip.path) {
            // The ends may be tapped in either order: 5 then 2 marks a bridge from 2 to 5, and 3
            // then 0 marks a tunnel from the entry to 3.
            const int first = std::min(mBridgeStart.index, grip.index);
            const int last = std::max(mBridgeStart.index, grip.index);
            // From the entry it is a tunnel the chain rolls in through.
            if (first == 0 && !draft.markTunnel(grip.path, last)) {
                showNotice(Wording::pick("A tunnel comes out before the path's bridges.", "隧道要在路径的桥之前出来。"));
            } else if (first > 0 && !draft.markBridge(grip.path, first, last)) {
                showNotice(Wording::pick("A bridge goes between two inner points, over no other bridge.", "桥要在两个中间控制点之间，不能与别的桥重叠。"));
            }
            mBridgeStart = {};
        } else {
            // Remembers the first end. A tap on another path lands here too and moves the start
            // there, since a bridge can't join two paths.
            mBridgeStart = grip;
        }
        break;
    }
    refresh();
}

void EditorLayer::toolClicked(plat::Node* button)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // The tag is checked before the cast, so a button without a tool's tag changes nothing.
    if (button && button->getTag() >= 0 && button->getTag() < kToolCount) {
        setTool(static_cast<Tool>(button->getTag()));
    }
}

void EditorLayer::undoBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // Undoing can take away the path being drawn, which would leave mDrawing pointing at a wrong
    // index or past the end. The next tap with the path tool therefore begins a new path; redo
    // resets it for the same reason.
    mDrawing = -1;
    getDraft().undo();
    refresh();
}

void EditorLayer::redoBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    mDrawing = -1;
    getDraft().redo();
    refresh();
}

// Writes the draft to the player's folder and returns the file's path, or an empty string after
// showing why it failed. A draft without a file gets a free name; otherwise the base name is kept
// but the folder is still the player's. Broken rules aren't checked here, so callers that need a
// playable level must look first.
std::string EditorLayer::saveDraft()
{
    LevelDraft& draft = getDraft();
    const std::string folder = CustomLevel::playerFolder();
    const std::string name = draft.filePath().empty() ? LevelDraft::freeName(folder) : baseName(draft.filePath());
    std::string error;
    const std::string path = draft.save(folder, name, error);
    if (path.empty()) {
        showNotice(Wording::pick("Not saved: ", "没有保存：") + error);
    } else {
        showNotice(Wording::chinese() ? "已保存为“" + name + "”，在“我的关卡”里。" : "Saved as \"" + name + "\" in My levels.");
    }
    showButtons();
    return path;
}

void EditorLayer::saveBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    saveDraft();
}

// Plays the draft as it stands: the level is built from the draft's text, not from its file, so
// unsaved changes are played and nothing is saved here. Returns true once the play has been
// started; otherwise a notice tells why not.
bool EditorLayer::testPlay()
{
    LevelDraft& draft = getDraft();
    if (!draft.problems().empty()) {
        showNotice(Wording::pick("Not playable yet: ", "还不能试玩：") + RuleWords::inLanguage(draft.problems().front().words));
        return false;
    }
    std::string error;
    const std::string name = draft.filePath().empty() ? std::string("new level.json") : draft.filePath();
    std::unique_ptr<CustomLevel> level = CustomLevel::fromText(name, draft.fileText(), error);
    if (!level) {
        showNotice(RuleWords::inLanguage(error));
        return false;
    }
    // Set first: the way back from the play is looked up while it runs.
    EditorSession::setTestPlaying(true);
    if (!MyLevelsLayer::playLevel(std::move(level), error)) {
        // No play has started, so the mark set just before must be taken back.
        EditorSession::setTestPlaying(false);
        showNotice(error);
        return false;
    }
    return true;
}

void EditorLayer::testBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    testPlay();
}

// The rater is given a file, not the draft, so the level is saved first. When saving fails,
// saveDraft() has already shown the reason and no panel opens.
void EditorLayer::rateBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (!getDraft().problems().empty()) {
        showNotice(Wording::pick("Only a playable level can be rated: ", "只有能玩的关卡才能评估：")
            + RuleWords::inLanguage(getDraft().problems().front().words));
        return;
    }
    const std::string path = saveDraft();
    if (!path.empty()) {
        openRater(this, path);
    }
}

// Takes the paths, their start levels, the game type and the shooters from the shape, and keeps
// the rest of the current level, such as its background and ball count. Covers with the plain
// picture are dropped; other covers stay.
void EditorLayer::startFrom(const levels::Level& shape)
{
    levels::Level level = getDraft().level();
    level.paths = shape.paths;
    level.startZOrders = shape.startZOrders;
    level.gameType = shape.gameType;
    level.batterys = shape.batterys;
    std::erase_if(level.covers, [](const levels::Decoration& d) { return d.picName == levels::kPlainCover; });
    getDraft().replaceLevel(level);
    // Picking a tool also forgets the path being drawn and the first bridge end, whose indexes
    // belonged to the replaced paths.
    setTool(Tool::Move);
    refresh();
}

void EditorLayer::levelBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // Panels are opened on the parent, not on the editor. The checks in touchBegan() and
    // keyBackClicked() look there too and would miss a panel opened elsewhere.
    InfoPanel::open(EditorPanel::create(this), getParent());
}

void EditorLayer::shapesBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    InfoPanel::open(ShapesPanel::create(this), getParent());
}

// The back key first closes an open panel, the question about leaving included; without one it
// acts like the back button.
void EditorLayer::keyBackClicked()
{
    if (InfoPanel::closeOn(getParent())) {
        return;
    }
    backBtnClicked();
}

void EditorLayer::backBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (!getDraft().unsaved()) {
        leave();
        return;
    }
    InfoPanel* question = InfoPanel::create("leave-editor", Wording::pick("Leave the editor?", "离开编辑器？"));
    if (!question) {
        return;
    }
    question->addText(Wording::pick("This level has changes that are not saved.", "这个关卡的改动还没有保存。"), 20,
        { InfoPanel::kPanelSize.width / 2, 400 }, { 0.5f, 0.5f }, InfoPanel::kTextColour, { 360, 80 });
    const std::pair<const char*, void (EditorLayer::*)()> choices[] = {
        { Wording::pick("Save and leave", "保存并离开"), &EditorLayer::saveAndLeaveClicked },
        { Wording::pick("Leave unsaved", "不保存离开"), &EditorLayer::leaveClicked },
    };
    float y = 280;
    for (const auto& [words, handler] : choices) {
        if (WordButton* button = WordButton::create(words, WordButton::Width::Wide, 14)) {
            button->setScale(1.6f);
            button->setPosition({ InfoPanel::kPanelSize.width / 2, y });
            // The buttons sit in the panel but call the editor, so the editor has to live as long
            // as the question is open.
            button->setOnClickListener(this, handler);
            question->getPanel()->addChild(button, 1);
        }
        // Steps down even when a button couldn't be made, so the places stay fixed at 280 and 190.
        y -= 90;
    }
    InfoPanel::open(question, getParent());
}

// The question closes before saving, so after a failed save the player is back in the editor with
// the reason in the notice line and the draft still there.
void EditorLayer::saveAndLeaveClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    InfoPanel::closeOn(getParent());
    if (!saveDraft().empty()) {
        leave();
    }
}

void EditorLayer::leaveClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    leave();
}

// Ends the session without asking or saving, so callers must have settled unsaved changes before
// this.
void EditorLayer::leave()
{
    EditorSession::end();
    screens().show(screens().myLevels());
}

void EditorLayer::showNotice(const std::string& words)
{
    if (mNotice) {
        mNotice->setString(words);
    }
}

// Gives an empty string when the notice label couldn't be made; showNotice() drops its words in
// that case.
std::string EditorLayer::getNotice() const
{
    return mNotice ? mNotice->getString() : std::string();
}
