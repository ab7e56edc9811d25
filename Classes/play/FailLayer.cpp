/*
 * Builds the screen of a lost level in two stages. init sets up the panel, reads the level's
 * record and starts the drop; when the drop ends, failBgActionCallback fills the panel with
 * scores, goal rows and buttons. The figures come from the running LevelInPlay, its map's task and
 * its HUD, so they are read at landing, while the record is read once in init. Opening the shop
 * turns touches off for the screen and its buttons, and backFromShop turns them on again.
 */
#include "play/FailLayer.h"

#include "common/NodeCreation.h"
#include "common/DesignCanvas.h"
#include "common/ScreenNavigator.h"
#include "play/LevelInPlay.h"
#include "play/ResultScreen.h"
#include "common/GameRes.h"
#include "common/GameUtils.h"
#include "play/InfoLayer.h"
#include "playfield/Map.h"
#include "level/Task.h"
#include "ui/TransparentButton.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scale9Sprite.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"

#include <string>

namespace {

// Null when no level is running or the running one has no map or task, so each caller tests the
// result before using it.
const Task* levelTask()
{
    const LevelInPlay* scene = LevelInPlay::running();
    return scene && scene->getMap() ? scene->getMap()->getTask() : nullptr;
}

plat::LabelAtlas* progressLabel(int done, int asked, float scale, plat::Point at)
{
    // The strip's first cell is '.', and '/' and the digits follow it in character order, so one
    // image serves the whole text: in "3/10" the 3 is cell 5, the slash cell 1, the 1 cell 3 and
    // the 0 cell 2.
    plat::LabelAtlas* label = plat::LabelAtlas::create(
        std::to_string(done) + "/" + std::to_string(asked), "info_number.png", 26, 30, '.');
    if (label) {
        label->setAnchorPoint({ 0.5f, 0.5f });
        label->setScale(scale);
        label->setPosition(at);
    }
    return label;
}

} // namespace

FailLayer* FailLayer::create()
{
    return initAndAutorelease(new FailLayer(), &FailLayer::init);
}

bool FailLayer::init()
{
    if (!initResultScreen("FailLayer", IMG_fail_bg)) {
        return false;
    }
    mRecord = readRecord(mLevel);
    // The panel falls in from just above the screen and bounces to rest.
    mBackground->setAnchorPoint({ 0.5f, 0 });
    // The anchor is the middle of the bottom edge, so y is the height of the panel's lower edge:
    // it starts at the top of the canvas and the move ends with it at kPanelBottom.
    mBackground->setPosition(240, kDesignSize.height);
    addChild(mBackground.get());
    // The callback comes after the move in the sequence, so there are no buttons to press during
    // the drop.
    mBackground->runAction(plat::Sequence::create({
        plat::EaseBounceOut::create(plat::MoveTo::create(kDropTime, { 240, kPanelBottom })),
        plat::CallFunc::create([this] { failBgActionCallback(); }),
    }));
    mBackground->addChild(ResultScreen::levelTitle(mLevel, { 224, 410 }));

    GameUtils::hideBannerAd();
    plat::log(plat::Priority::Info, "[FailLayer] level %d: interstitial advertisement asked for", mLevel);
    GameUtils::showInterstitial();
    prefetchNextScreens();
    return true;
}

void FailLayer::failBgActionCallback()
{
    // A second call would lay another set of rows and buttons over the first, and the button tags
    // would no longer be unique.
    if (mLanded) {
        return;
    }
    mLanded = true;
    showSores();
    showTaskList();

    struct ButtonPlace {
        int tag;
        const char* image;
        float scale;
        plat::Point at;
        void (FailLayer::*handler)();
    };
    // toUpgrade and backFromShop find the buttons again by these tags, so a button added here
    // needs its tag in both of their lists too.
    const ButtonPlace buttons[] = {
        { kReplayTag, "btn_replay.png", 0.8f, { 150, 7 }, &FailLayer::replayBtnClicked },
        { kMenuTag, "btn_level.png", 0.8f, { 62, 27 }, &FailLayer::menuBtnClicked },
        { kUpgradeTag, "upgrade_btn.png", 1.0f, { 337, 27 }, &FailLayer::toUpgrade },
        { kLeaderboardTag, ResultScreen::kRankButton, 1.0f, { 247, 7 }, &FailLayer::leaderboardBtnClicked },
    };
    for (const ButtonPlace& place : buttons) {
        if (TransparentButton* button = ResultScreen::resultButton(place.image, place.scale, place.at)) {
            button->setOnClickListener(this, place.handler);
            mBackground->addChild(button, 0, place.tag);
        }
    }
}

void FailLayer::showSores()
{
    const LevelInPlay* scene = LevelInPlay::running();
    const int score = scene ? scene->getScore() : 0;
    // The left number is this try's score, the right one the best score from the record; a record
    // without one shows 0.
    mBackground->addChild(ResultScreen::resultNumber(score, 0.6f, { 0.5f, 0.5f }, { 114, 196 }, kScoreBoxWidth));
    mBackground->addChild(
        ResultScreen::resultNumber(mRecord["bestScore"].asInt(), 0.6f, { 0.5f, 0.5f }, { 278, 196 }, kScoreBoxWidth));
}

void FailLayer::showTaskList()
{
    const Task* task = levelTask();
    if (!task) {
        return;
    }
    const auto& goals = task->getTaskItems();
    // The order of the tests sets the layout: a survive goal takes the top row, otherwise a score
    // goal does, and only a level with neither lists its goals in their own order.
    if (task->hasTimeTask()) {
        showTaskTimeInfo();
        // The survive row leads; the level's other goal goes below it.
        for (const auto& goal : goals) {
            if (goal->taskIndex == Task::kSurvive) {
                continue;
            }
            if (goal->taskIndex == Task::kScore) {
                showTaskScoreInfo(kRowX, kFirstRowY - kRowStep);
            } else {
                showTaskJewelsInfo(goal->taskIndex, kRowX, kFirstRowY - kRowStep);
            }
            // Only the first goal besides survive gets a row, at y 138 - 48 = 90.
            break;
        }
        return;
    }
    if (task->hasScoreTask()) {
        showTaskScoreInfo(kRowX, kFirstRowY);
        for (const auto& goal : goals) {
            if (goal->taskIndex != Task::kScore) {
                showTaskJewelsInfo(goal->taskIndex, kRowX, kFirstRowY - kRowStep);
                break;
            }
        }
        return;
    }
    // Neither survive nor score is among the goals here, so each one can be shown as a jewel goal:
    // the first at y 138, the second at 90.
    float y = kFirstRowY;
    for (const auto& goal : goals) {
        showTaskJewelsInfo(goal->taskIndex, kRowX, y);
        y -= kRowStep;
    }
}

// The parts are independent: an image that fails to load, or a null icon, leaves out that part and
// the rest of the row still shows. Children are drawn in the order they are added, so the plate
// has to come first.
void FailLayer::addTaskRow(bool met, plat::Texture2D* icon, plat::Point iconAt, int done, int asked,
    float labelScale, plat::Point labelAt, plat::Point markAt)
{
    // Each row brings its own plate, so a level with one goal shows no empty second row.
    if (plat::Scale9Sprite* plate = plat::Scale9Sprite::create(
            kRowPlate, plat::Rect(0, 0, 90, 32), plat::Rect(16, 8, 58, 16))) {
        // The inner rectangle leaves borders of 16 at the sides (16 + 58 + 16 = 90) and 8 above
        // and below (8 + 16 + 8 = 32); these keep their size while the middle stretches.
        plate->setPreferredSize(plat::Size(260, 42));
        plate->setPosition(kRowPlateX, markAt.y);
        mBackground->addChild(plate);
    }
    if (plat::Sprite* mark = plat::Sprite::create(met ? "task_complete.png" : "task_fail.png")) {
        mark->setPosition(markAt);
        mBackground->addChild(mark);
    }
    if (plat::Sprite* symbol = icon ? plat::Sprite::createWithTexture(icon) : nullptr) {
        symbol->setPosition(iconAt);
        mBackground->addChild(symbol);
    }
    if (plat::LabelAtlas* label = progressLabel(done, asked, labelScale, labelAt)) {
        mBackground->addChild(label);
    }
}

void FailLayer::showTaskTimeInfo()
{
    const LevelInPlay* scene = LevelInPlay::running();
    const Task* task = levelTask();
    InfoLayer* hud = scene ? scene->getInfoLayer() : nullptr;
    if (!task || !hud) {
        return;
    }
    const int seconds = task->getTaskValue(Task::kSurvive);
    // The test uses the unrounded time, while the label drops the fraction: 59.9 of 60 seconds
    // reads 59/60 and is not met.
    const bool met = hud->getPassedTime() >= static_cast<float>(seconds);
    if (met) {
        // The clock may have run a frame past the goal; a met goal reads as exactly met.
        hud->setPassedTime(static_cast<float>(seconds));
    }
    addTaskRow(met, plat::TextureCache::getInstance()->addImage("time_icon.png"), { 174, kFirstRowY },
        static_cast<int>(hud->getPassedTime()), seconds, 0.6f, { 280, 134 }, { kRowX, kFirstRowY });
}

void FailLayer::showTaskScoreInfo(float x, float y)
{
    const LevelInPlay* scene = LevelInPlay::running();
    const Task* task = levelTask();
    const int score = scene ? scene->getScore() : 0;
    const int asked = task ? task->getTaskValue(Task::kScore) : 0;
    // Icon and label stand 60 and 166 to the right of the mark; for x 114 that is 174 and 280, the
    // same columns as in the survive row.
    addTaskRow(score >= asked, plat::TextureCache::getInstance()->addImage("score_icon.png"), { x + 60, y },
        score, asked, 0.5f, { x + 166, y }, { x, y });
}

void FailLayer::showTaskJewelsInfo(int kind, float x, float y)
{
    const LevelInPlay* scene = LevelInPlay::running();
    const Task* task = levelTask();
    // The goal's kind is the key for all three lookups: the jewels collected, the number asked for
    // and the icon.
    const int jewels = scene ? scene->getJewelsCount(kind) : 0;
    const int asked = task ? task->getTaskValue(kind) : 0;
    addTaskRow(jewels >= asked, Task::getTaskTexture(kind), { x + 60, y }, jewels, asked, 0.6f,
        { x + 166, y }, { x, y });
}

void FailLayer::toUpgrade()
{
    plat::TouchDispatcher::getInstance()->removeDelegate(this);
    // Every button goes deaf, the leaderboard's too: the shop lies over all of them.
    for (int tag : { kMenuTag, kReplayTag, kUpgradeTag, kLeaderboardTag }) {
        if (auto* button = dynamic_cast<TransparentButton*>(mBackground->getChildByTag(tag))) {
            button->cancelTargetTouch();
        }
    }
    // Set before the shop is asked for, because a failed opening runs backFromShop at once, and
    // that must be what leaves the flag false.
    mShopOpen = true;
    ResultScreen::playClick();
    if (!screens().openUpgradeShop(this)) {
        // No shop to wait for: the screen must not stay deaf.
        plat::log(plat::Priority::Warn, "[FailLayer] the shop could not be opened");
        backFromShop();
    }
}

// Undoes toUpgrade step by step, both when the shop closes and when it could not be opened.
void FailLayer::backFromShop()
{
    // The screen's own handler first, so its buttons, registered after it, are asked
    // before it at the same priority.
    registerWithTouchDispatcher();
    for (int tag : { kMenuTag, kReplayTag, kUpgradeTag, kLeaderboardTag }) {
        if (auto* button = dynamic_cast<TransparentButton*>(mBackground->getChildByTag(tag))) {
            button->resumeTargetTouch();
        }
    }
    mShopOpen = false;
}

Json::Value FailLayer::dump() const
{
    Json::Value out(Json::objectValue);
    out["screen"] = "failure";
    // False while the panel is still dropping, when it has no scores, goals or buttons yet.
    out["landed"] = mLanded;
    out["shopOpen"] = mShopOpen;
    out["record"] = mRecord;
    return out;
}
