/*
 * Supplies the parts from which a result screen is assembled, and the handlers and clean-up it
 * inherits. A derived init first calls initResultScreen, which fixes mLevel and creates the panel,
 * then places the panel itself, fills it through the static helpers and ends with
 * prefetchNextScreens. The handlers later work from the stored mLevel, and onExit gives up the
 * prefetches and the rank button's texture.
 */
#include "play/ResultScreen.h"

#include "common/DesignCanvas.h"
#include "play/LeaderboardPanel.h"
#include "common/ScreenNavigator.h"
#include "common/Util.h"
#include "play/LevelInPlay.h"
#include "progress/DDConfig.h"
#include "level/CustomLevel.h"
#include "records/CustomRecords.h"
#include "records/DBUtil.h"
#include "records/LevelItem.h"
#include "ui/TransparentButton.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The atlas is cut into cells of 34 by 40 that start at '0', so 250 draws cells 2, 5 and 0. The
// anchor decides which way a longer number grows: { 0, 0.5 } keeps its left edge in place, { 0.5,
// 0.5 } its centre.
plat::LabelAtlas* ResultScreen::resultNumber(
    int value, float scale, plat::Point anchor, plat::Point at, float maxWidth)
{
    plat::LabelAtlas* label = plat::LabelAtlas::create(std::to_string(value), kResultAtlas, 34, 40, '0');
    if (label) {
        label->setAnchorPoint(anchor);
        if (maxWidth > 0) {
            fitToWidth(label, scale, maxWidth);
        } else {
            label->setScale(scale);
        }
        label->setPosition(at);
    }
    return label;
}

// The name is used only when the level is the custom one and a custom level is current; otherwise
// the number is drawn. Both are anchored at their left edge, so either starts at the same point.
plat::Node* ResultScreen::levelTitle(int level, plat::Point at)
{
    const CustomLevel* custom = level == CustomLevel::kLevel ? CustomLevel::current() : nullptr;
    if (!custom) {
        return resultNumber(level, 1, { 0, 0.5f }, at);
    }
    plat::LabelTTF* name = plat::LabelTTF::create(custom->name(), "AppleGothic", 26, { 200, 40 },
        plat::TextAlignment::Left, plat::VerticalTextAlignment::Center);
    if (name) {
        name->setAnchorPoint({ 0, 0.5f });
        name->setPosition(at);
    }
    return name;
}

// Sets only the look and the place; the caller attaches the click listener, because each screen
// has handlers of its own type.
TransparentButton* ResultScreen::resultButton(const char* image, float scale, plat::Point at)
{
    TransparentButton* button = TransparentButton::createTransparentButton(
        plat::TextureCache::getInstance()->addImage(image), kPressedOpacity);
    if (button) {
        button->setScale(scale);
        button->setPosition(at);
    }
    return button;
}

void ResultScreen::playClick()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
}

Json::Value ResultScreen::readRecord(int level)
{
    // The defaults go in first, so every way out returns the same four fields, and `found` tells a
    // missing record from a real best of 0.
    Json::Value record(Json::objectValue);
    record["level"] = level;
    record["found"] = false;
    record["bestScore"] = 0;
    record["starCount"] = 0;
    if (const CustomLevel* custom = level == CustomLevel::kLevel ? CustomLevel::current() : nullptr) {
        const CustomRecords::Record kept = CustomRecords::read(custom->key());
        record["found"] = kept.found;
        record["bestScore"] = kept.bestScore;
        record["starCount"] = kept.starCount;
        return record;
    }
    const bool wasOpen = DBUtil::isOpen();
    if (!wasOpen && !DBUtil::openSqlite()) {
        return record;
    }
    // The longest int takes 11 characters with its sign, which makes the statement 45 characters
    // long and leaves room in the buffer.
    char sql[64];
    std::snprintf(sql, sizeof sql, "select * from velk where level = %d;", level);
    std::vector<std::unique_ptr<LevelItem>> rows;
    DBUtil::getDataInfo(sql, rows);
    if (rows.empty()) {
        plat::log(plat::Priority::Warn, "[result screen] level %d has no record; its best shows as 0", level);
    } else {
        record["found"] = true;
        record["bestScore"] = rows[0]->bestScore;
        record["starCount"] = rows[0]->starCount;
    }
    // Closes the database only if this call opened it, so a caller that already had it open can go
    // on using it.
    if (!wasOpen) {
        DBUtil::closeDB();
    }
    return record;
}

// A non-null result means the layer, mLevel and mBackground are all ready. The dim is added before
// the caller adds the panel, so it lies beneath it.
const LevelInPlay* ResultScreen::initResultScreen(const char* screen, const char* background)
{
    if (!Layer::init()) {
        return nullptr;
    }
    const LevelInPlay* scene = LevelInPlay::running();
    if (!scene) {
        plat::log(plat::Priority::Error, "[%s] no level in play to report on", screen);
        return nullptr;
    }
    mLevel = scene->getLevel();
    setTouchPriority(kButtonTouchPriority);
    setTouchEnabled(true);
    plat::TextureCache::getInstance()->addImage(kRankButton);

    if (plat::LayerColor* dim = plat::LayerColor::create(
            plat::Color4B { 0, 0, 0, kDimOpacity }, kDesignSize.width, kDesignSize.height)) {
        addChild(dim);
    }
    // The member holds a reference of its own, which keeps the panel alive until the derived
    // screen adds it as a child.
    mBackground = plat::Sprite::create(background ? background : "");
    return mBackground ? scene : nullptr;
}

void ResultScreen::prefetchNextScreens()
{
    prefetchImages(screens().levelTableImages());
    prefetchImages(screens().gameImages());
}

void ResultScreen::onExit()
{
    Layer::onExit();
    cancelPrefetchedImages(screens().levelTableImages());
    cancelPrefetchedImages(screens().gameImages());
    plat::TextureCache::getInstance()->removeTextureForKey(kRankButton);
}

bool ResultScreen::touchBegan(plat::Touch*)
{
    return true;
}

void ResultScreen::replayBtnClicked()
{
    playClick();
    screens().replayLevel();
}

void ResultScreen::menuBtnClicked()
{
    playClick();
    // Uses the level noted at init, so the handler does not need the level in play to be there
    // still.
    screens().show(screens().listOf(mLevel));
}

void ResultScreen::leaderboardBtnClicked()
{
    playClick();
    LeaderboardPanel::show();
}
