/*
 * Shows a panel over the running screen that has the host's rater play one level file and reports
 * how hard it proved. Building the panel starts the rating, and update() then polls the rater each
 * frame, moving the body from the progress bar to a result table or a failure line. The frame,
 * title and close button stay, while each change of state empties and refills the body. The rater
 * belongs to the host, so the panel keeps a bare pointer, compares it with the host's current one
 * before polling or cancelling, and drops it once the rating ends. A file-wide pointer to the
 * newest panel settles which one owns the rating when several exist.
 */
#include "app/RatePanel.h"

#include "app/RuleWords.h"
#include "common/NodeCreation.h"
#include "common/TimeFormat.h"
#include "common/Wording.h"
#include "progress/DDConfig.h"
#include "ui/InfoPanel.h"
#include "ui/TouchButton.h"
#include "ui/TransparentButton.h"

#include "platform/core/LabelTTF.h"
#include "platform/core/Scale9Sprite.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

namespace {

constexpr uint8_t kPressedOpacity = 147;
// The words of the game's panels.
constexpr const char* kFont = InfoPanel::kFont;
constexpr plat::Color3B kTitleColour = InfoPanel::kTitleColour;
constexpr plat::Color3B kTextColour = InfoPanel::kTextColour;
constexpr plat::Color3B kDimTextColour = InfoPanel::kDimTextColour;
constexpr plat::Color3B kFailColour { 255, 200, 170 };
constexpr float kBarHeight = 18;
constexpr float kBarY = 146;
// The columns of the result table, in panel coordinates.
constexpr float kNameX = 40;
constexpr float kWinsX = 208;
constexpr float kTimeX = 292;
constexpr float kStarsX = 384;

// Skills 1 and 3 have names of their own; every other number reads as the expert.
const char* skillName(int skill)
{
    switch (skill) {
    case 1:
        return Wording::pick("Beginner", "新手");
    case 3:
        return Wording::pick("Middle player", "中等玩家");
    default:
        return Wording::pick("Expert", "高手");
    }
}

// The panel that started the host's rating last: an older one still on the screen
// gives the rating up to it.
RatePanel* gNewest = nullptr;

// Takes a share from 0 to 1 and rounds to the nearest whole percent: 0.666 gives 66.6, shown as
// "67%".
std::string percent(double share)
{
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

} // namespace

// A level that cannot be rated still yields a panel, one that says why. The result is
// autoreleased, so the caller must add it to a parent to keep it.
RatePanel* RatePanel::create(const std::string& levelFile)
{
    return initAndAutorelease(new RatePanel(), &RatePanel::initWithFile, levelFile);
}

// Fails only when the base layer does. The order matters: the title is added while mBody is still
// unset, so addText() puts it on mPanel, where clearBody() cannot remove it.
bool RatePanel::initWithFile(const std::string& levelFile)
{
    if (!Layer::init()) {
        return false;
    }
    // Asked before the screen's buttons, but it claims only the touches on the panel.
    setTouchPriority(kButtonTouchPriority);
    setTouchEnabled(true);
    mPanel = plat::Node::create();
    mPanel->setContentSize(kPanelSize);
    mPanel->setPosition(kCentre.x - kPanelSize.width / 2, kCentre.y - kPanelSize.height / 2);
    addChild(mPanel);
    // The game's panel, its middle rows squeezed to the panel's height: its title band
    // above and its foot below keep their size, and its width is the panel's own.
    if (plat::Scale9Sprite* face = plat::Scale9Sprite::create("panel_bg.png", { 0, 0, 440, 600 }, { 0, 110, 440, 370 })) {
        face->setAnchorPoint({ 0, 0 });
        face->setPreferredSize(kPanelSize);
        mPanel->addChild(face);
    } else if (plat::LayerColor* plain = plat::LayerColor::create({ 30, 22, 52, 235 }, kPanelSize.width, kPanelSize.height)) {
        mPanel->addChild(plain);
    }
    if (plat::LabelTTF* title = addText(Wording::pick("How hard is it?", "难度评估"), 28,
            { kPanelSize.width / 2, kPanelSize.height - 38 }, kPanelSize.width - 120)) {
        title->setColor(kTitleColour);
    }
    if (TransparentButton* close = TransparentButton::createTransparentButton(
            plat::TextureCache::getInstance()->addImage("panel_close.png"), kPressedOpacity)) {
        close->setPosition(kCloseAt);
        close->setOnClickListener(this, &RatePanel::closeBtnClicked);
        mPanel->addChild(close, 2);
    }
    // Left at the panel's origin, so positions in the body are panel coordinates too. It is drawn
    // above the face and below the close button, which has order 2.
    mBody = plat::Node::create();
    mPanel->addChild(mBody, 1);

    mRater = LevelRater::host();
    // Set before the rater is asked, so an older panel yields even when this one's rating does not
    // start.
    gNewest = this;
    std::string why;
    if (!mRater) {
        // The browser runs no second game to play the level in.
        showFailure(Wording::pick("Rating needs the desktop game.", "评估关卡需要桌面版游戏。"));
    } else if (!mRater->start(levelFile, why)) {
        // Forgotten because this panel has no rating running, so leaving the screen must not
        // cancel anything.
        mRater = nullptr;
        // "mine.json: path 1 point 40 leaves the playfield": the rule in the game's language.
        const std::size_t colon = why.find(": ");
        // Only the part after the first ": " is translated. In the example the colon is at index
        // 9, so the first 11 characters, "mine.json: ", stay as they are and the rest goes to
        // RuleWords. A message without ": " is translated whole.
        showFailure(colon == std::string::npos
                ? RuleWords::inLanguage(why)
                : why.substr(0, colon + 2) + RuleWords::inLanguage(why.substr(colon + 2)));
    } else {
        showRunning();
    }
    // Needed after a failure as well, since update() is also what hides this panel when a newer
    // one appears.
    scheduleUpdate();
    return true;
}

// `at.y` is the middle of the text and `anchorX` says which part of the box sits on `at.x`, with
// the alignment following it: 0 starts the text there, 0.5 centres it. The box is 2.6 times the
// font size high, so size 20 gets 52 points; longer texts need setDimensions() afterwards. Returns
// null when the label cannot be made, which callers check before using it.
plat::LabelTTF* RatePanel::addText(const std::string& text, float size, plat::Point at, float width, float anchorX)
{
    const plat::TextAlignment align = anchorX < 0.25f ? plat::TextAlignment::Left
        : anchorX > 0.75f                             ? plat::TextAlignment::Right
                                                      : plat::TextAlignment::Center;
    plat::LabelTTF* label = plat::LabelTTF::create(
        text, kFont, size, { width, size * 2.6f }, align, plat::VerticalTextAlignment::Center);
    if (!label) {
        return nullptr;
    }
    label->setColor(kTextColour);
    label->setAnchorPoint({ anchorX, 0.5f });
    label->setPosition(at);
    (mBody ? mBody : mPanel)->addChild(label);
    return label;
}

// The bar and the percentage are children of the body, so their pointers are cleared with it;
// update() and getBarShare() test them for null.
void RatePanel::clearBody()
{
    mBody->removeAllChildrenWithCleanup(true);
    mBar = nullptr;
    mPercent = nullptr;
}

void RatePanel::showRunning()
{
    clearBody();
    mShown = Shown::Running;
    if (plat::LabelTTF* what = addText(Wording::pick("The bot plays your level as a beginner, a middle player and an expert.",
                                           "机器人正以新手、中等玩家和高手的水平试玩你的关卡。"),
            18, { kPanelSize.width / 2, 200 }, kPanelSize.width - 60)) {
        what->setDimensions({ kPanelSize.width - 60, 52 });
    }
    const float left = (kPanelSize.width - kBarWidth) / 2;
    // The groove is 6 points larger than the bar and set 3 points further out, leaving an even
    // rim.
    if (plat::LayerColor* groove = plat::LayerColor::create({ 0, 0, 0, 140 }, kBarWidth + 6, kBarHeight + 6)) {
        groove->setPosition(left - 3, kBarY - 3);
        mBody->addChild(groove);
    }
    // Starts with no width; update() widens it up to kBarWidth.
    mBar = plat::LayerColor::create({ 255, 206, 90, 255 }, 0, kBarHeight);
    if (mBar) {
        mBar->setPosition(left, kBarY);
        mBody->addChild(mBar);
    }
    mPercent = addText("0%", 20, { kPanelSize.width / 2, kBarY - 34 }, 200);
    if (plat::LabelTTF* hint = addText(Wording::pick("Keep editing meanwhile; closing the panel stops the rating.",
                                           "评估时可以继续编辑；关闭面板即停止评估。"),
            17, { kPanelSize.width / 2, 62 }, kPanelSize.width - 60)) {
        hint->setColor(kDimTextColour);
    }
}

void RatePanel::showResult(const LevelRater::Rating& rating)
{
    clearBody();
    mShown = Shown::Finished;
    const float headY = 224;
    const float rowStep = 32;
    for (const auto& [x, anchor, words] :
        { std::tuple { kNameX, 0.0f, Wording::pick("Player", "玩家") },
            std::tuple { kWinsX, 0.5f, Wording::pick("Wins", "胜率") },
            std::tuple { kTimeX, 0.5f, Wording::pick("Median win", "获胜用时") },
            std::tuple { kStarsX, 0.5f, Wording::pick("Stars", "星星") } }) {
        if (plat::LabelTTF* head = addText(words, 16, { x, headY }, anchor == 0 ? 150 : 110, anchor)) {
            head->setColor(kDimTextColour);
        }
    }
    // Rows go down in steps of 32 from the headings at 224, so three skills sit at 192, 160 and
    // 128. A fourth would land at 96, on top of the sentence at 92.
    float y = headY - rowStep;
    int runs = 0;
    for (const LevelRater::SkillRating& one : rating.skills) {
        addText(skillName(one.skill), 19, { kNameX, y }, 150, 0);
        addText(percent(one.winRate), 19, { kWinsX, y }, 90);
        // The dash stays for a skill that never won, as it has no median winning time.
        char clock[16] = "-";
        if (one.wins > 0) {
            timeFormat(clock, static_cast<int>(std::lround(one.medianWinSeconds)));
        }
        addText(clock, 19, { kTimeX, y }, 90);
        char stars[16];
        std::snprintf(stars, sizeof stars, "%.1f", one.meanStars);
        addText(stars, 19, { kStarsX, y }, 60);
        // The foot line gives one number for all skills, so it takes the largest count; with no
        // skills it says 0.
        runs = std::max(runs, one.runs);
        y -= rowStep;
    }
    if (plat::LabelTTF* sentence = addText(placeSentence(rating), 22, { kPanelSize.width / 2, 92 }, kPanelSize.width - 70)) {
        sentence->setColor(kTitleColour);
    }
    const std::string plays = Wording::chinese() ? "每种水平试玩 " + std::to_string(runs) + " 次。"
                                                 : "Each skill played " + Wording::counted(runs, "time.", "times.");
    if (plat::LabelTTF* foot = addText(plays, 15, { kPanelSize.width / 2, 58 }, kPanelSize.width - 70)) {
        foot->setColor(kDimTextColour);
    }
}

void RatePanel::showFailure(const std::string& why)
{
    clearBody();
    mShown = Shown::Failed;
    if (plat::LabelTTF* line = addText(why, 19, { kPanelSize.width / 2, 150 }, kPanelSize.width - 60)) {
        line->setColor(kFailColour);
        // Reasons can run over several lines, so the box grows from about 49 points to 180,
        // spanning 60 to 240 around its middle at 150.
        line->setDimensions({ kPanelSize.width - 60, 180 });
    }
}

// nearLevel is read only for Near. Unknown leaves the switch for the sentence at the end.
std::string RatePanel::placeSentence(const LevelRater::Rating& rating)
{
    switch (rating.place) {
    case LevelRater::Place::Easiest:
        return Wording::pick("As easy as our first levels.", "和我们最初的几关一样容易。");
    case LevelRater::Place::Hardest:
        return Wording::pick("Harder than any level of ours.", "比我们所有的关卡都难。");
    case LevelRater::Place::Near:
        return Wording::chinese() ? "难度约等于我们的第 " + std::to_string(rating.nearLevel) + " 关。"
                                  : "About level " + std::to_string(rating.nearLevel) + " of ours.";
    case LevelRater::Place::Unknown:
        break;
    }
    return Wording::pick("Our levels' curve is missing, so no level of ours is named.",
        "缺少我们关卡的难度曲线，无法对比。");
}

void RatePanel::update(float)
{
    // Tested before the state, so finished and failed panels give way too. The visibility test
    // makes this happen once.
    if (gNewest != this && isVisible()) {
        // Rate was pressed again: the newer panel, in the same place, has the rating.
        setVisible(false);
        setTouchEnabled(false);
        // Dropped without cancel(), since the rating now belongs to the newer panel and this one's
        // onExit() or destructor would otherwise stop it.
        mRater = nullptr;
        return;
    }
    if (mShown != Shown::Running || !mRater) {
        return;
    }
    // When the host's rater is no longer the one this panel started, the old pointer is compared
    // but not followed, and the case is treated as Idle, which shows that the rating was stopped.
    const LevelRater::State state = mRater == LevelRater::host() ? mRater->state() : LevelRater::State::Idle;
    switch (state) {
    case LevelRater::State::Running:
        if (mBar) {
            // Progress is held within 0 and 1, so a value of 1.3 still fills the bar exactly and
            // reads "100%".
            mBar->changeWidth(kBarWidth * std::min(1.0f, std::max(0.0f, mRater->progress())));
        }
        if (mPercent) {
            mPercent->setString(percent(std::min(1.0f, std::max(0.0f, mRater->progress()))));
        }
        break;
    case LevelRater::State::Finished:
        // The result is read before the pointer is dropped. Dropping it afterwards keeps closing
        // the panel from cancelling a rating that is already over.
        showResult(mRater->result());
        mRater = nullptr;
        break;
    case LevelRater::State::Failed:
        showFailure(Wording::pick("The rating failed: ", "评估失败：") + mRater->error());
        mRater = nullptr;
        break;
    case LevelRater::State::Idle:
        showFailure(Wording::pick("The rating was stopped.", "评估已停止。"));
        mRater = nullptr;
        break;
    }
}

// Refuses touches outside the panel, which leaves the screen around it usable during a rating. The
// touch is converted to this layer's space because the box is measured there.
bool RatePanel::touchBegan(plat::Touch* touch)
{
    return getPanelBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

plat::Rect RatePanel::getPanelBox() const
{
    return mPanel->boundingBox();
}

// The share of the full width now drawn, from 0 to 1; it is 0 whenever no bar is shown, so also
// after the rating has finished.
float RatePanel::getBarShare() const
{
    return mBar ? mBar->getContentSize().width / kBarWidth : 0;
}

std::string RatePanel::getText() const
{
    std::string text;
    // The body's lines in the order they were laid out, which is top to bottom.
    for (plat::Node* child : mBody->getChildren()) {
        if (auto* label = dynamic_cast<plat::LabelTTF*>(child)) {
            text += (text.empty() ? "" : "\n") + label->getString();
        }
    }
    return text;
}

// Covers a panel destroyed while it still holds a rater; after onExit() the pointer is already
// null and nothing is cancelled twice.
RatePanel::~RatePanel()
{
    // A rater the host has taken back is gone or no longer this game's to ask.
    if (mRater && mRater == LevelRater::host()) {
        mRater->cancel();
    }
    // Cleared only by the panel it points to, so an older panel going away does not take the
    // rating from a newer one.
    if (gNewest == this) {
        gNewest = nullptr;
    }
}

// Leaving the stage ends an unfinished rating at once, even if something still holds a reference
// to the panel.
void RatePanel::onExit()
{
    if (mRater && mRater == LevelRater::host()) {
        mRater->cancel();
        mRater = nullptr;
    }
    Layer::onExit();
}

// Has no cancel() of its own: removing the panel leads to onExit() or the destructor, which stop a
// rating still running.
void RatePanel::closeBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // Keep the panel alive until the button's own call has returned.
    plat::RefPtr<RatePanel> self(this);
    removeFromParentAndCleanup(true);
}
