/*
 * Shows the scrolling table of levels and starts the one touched. The constructor reads the
 * records from the database once, init stacks the scenery, table and buttons, and the table then
 * asks tableCellAtIndex for rows. A row's parts are found by tag, so fillRow and updateTask can
 * overwrite them when the row is recycled for another level. A touch locks the table, plays a
 * bounce and ends in toGameScene, which either changes the screen or unlocks the table again. Row
 * index i stands for level i + 1, which relies on the records running from level 1 without gaps.
 */
#include "app/LevelLayer.h"
#include "app/TrackThumbnail.h"
#include "platform/core/LabelTTF.h"
#include "play/SuccessLayer.h"

#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "chain/AnimationSprite.h"
#include "records/DBUtil.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "common/GameUtils.h"
#include "common/TimeFormat.h"
#include "level/Task.h"
#include "ui/TransparentButton.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kClick = "sounds/clicksound.mp3";
constexpr const char* kNumberAtlas = "level_info_number.png";
constexpr const char* kLockedRow = "level_locked_item_bg.png";
// Indexed by the number of stars won, 0 to 3.
constexpr const char* kStars[4] = {
    "level_progress_star_0.png",
    "level_progress_star_1.png",
    "level_progress_star_2.png",
    "level_progress_star_3.png",
};
constexpr const char* kClickGlow = "table_item_click_animation.png";
constexpr float kTaskValueScale = 0.38f;
constexpr float kBestScoreScale = 0.4f;
// The best score's recess on the row holds this much of the number; longer bests narrow.
constexpr float kBestScoreWidth = 84;
// The clock is a badge 50 tall; drawn at this scale it stands as tall as a jewel icon.
constexpr float kClockIconScale = 0.8f;
// The track picture fills the number's plate inside its rim.
constexpr plat::Size kTrackBox { 52, 52 };
constexpr float kCoinScale = 0.5f;
constexpr int kGlowFrames[5] = { 0, 1, 2, 3, 4 };

plat::Texture2D* image(const char* name)
{
    return plat::TextureCache::getInstance()->addImage(name);
}

// The atlas has cells of 38 by 50 and starts at '/', the character just before '0', so the digits
// follow from its second cell.
plat::LabelAtlas* numberLabel(const std::string& text)
{
    return plat::LabelAtlas::create(text, kNumberAtlas, 38, 50, '/');
}

// Adds nothing and returns null when the sprite cannot be made, so scenery with a missing picture
// is left out and the screen still opens.
plat::Sprite* addSprite(
    plat::Node* parent, const char* name, plat::Point anchor, plat::Point at, float scale = 1)
{
    plat::Sprite* sprite = plat::Sprite::createWithTexture(image(name));
    if (!sprite) {
        return nullptr;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    sprite->setScale(scale);
    parent->addChild(sprite);
    return sprite;
}

// Null when the parent is null, the tag is absent or the child is of another type, so callers need
// one check for the three cases.
template <class T> T* childOf(plat::Node* parent, int tag)
{
    return parent ? dynamic_cast<T*>(parent->getChildByTag(tag)) : nullptr;
}

// Swaps the texture of a row's sprite; an image that could not be loaded leaves the
// old one rather than a blank.
void setSpriteTexture(plat::Sprite* sprite, plat::Texture2D* texture)
{
    if (sprite && texture && sprite->getTexture() != texture) {
        sprite->setTexture(texture);
        // The new picture may differ in size from the old one; keeping the old rectangle would
        // crop it or reach past its edge.
        sprite->setTextureRect(
            plat::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    }
}

} // namespace

// The records are a snapshot: results saved later show up when a new layer is built. The order by
// level matters, because rows find their record by position in mItems.
LevelLayer::LevelLayer()
{
    DBUtil::openSqlite();
    DBUtil::getDataInfo("select * from velk order by level", mItems);
    DBUtil::closeDB();
    mItemCount = static_cast<unsigned>(mItems.size());
}

LevelLayer::~LevelLayer() = default;

// One list serves both init, which loads these pictures, and onExit, which drops them from the
// cache. A picture added here gets both.
std::vector<std::string> LevelLayer::images()
{
    return { "level_back.png", kLockedRow, IMG_level_unlock_item_bg, "shop_btn.png", kMyLevelsButton, "level_bg.jpg",
        "scoreball_bg.png", "scorebar.png", kStars[0], kStars[1], kStars[2], kStars[3], "cloud_top.png",
        "cloud_bottom.png", kClickGlow, TrackThumbnail::kDotImage };
}

LevelLayer* LevelLayer::create()
{
    return initAndAutorelease(new LevelLayer(), &LevelLayer::init);
}

bool LevelLayer::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    // Loaded up front so that rows built later, while the player scrolls, find their pictures in
    // the cache.
    for (const std::string& name : images()) {
        image(name.c_str());
    }

    // Siblings draw in the order they are added: the background, the bar across the top 70 points,
    // the lower clouds, the table, then the upper clouds, under which the rows slide.
    addSprite(this, "level_bg.jpg", { 0, 0 }, { 0, 0 }, 2);
    plat::LayerColor* topBar = plat::LayerColor::create({ 0, 0, 0, 100 }, 480, 70);
    topBar->setPosition({ 0, 784 });
    addChild(topBar);
    addSprite(this, "cloud_bottom.png", { 0, 0 }, { 0, 0 }, 2);

    mTableView = plat::TableView::create(this, kTableSize);
    mTableView->setDelegate(this);
    mTableView->setVerticalFillOrder(plat::TableViewFillOrder::TopDown);
    mTableView->setPosition(kTableOrigin);
    addChild(mTableView, 0, kTableTag);
    // Comes after the delegate and the fill order are set, since the rows are laid out from the
    // top by that order. Rows may be asked for before the scroll thumb exists, which scrollBar
    // allows for.
    mTableView->reloadData();

    addSprite(this, "cloud_top.png", { 0, 0 }, { 0, 0 }, 2);

    if (TransparentButton* back
        = TransparentButton::createTransparentButton(image("level_back.png"), kPressedOpacity)) {
        back->setPosition({ 38, 819 });
        back->setOnClickListener(this, &LevelLayer::backbtnClicked);
        addChild(back);
    }

    // The track of the scroll thumb; the thumb itself goes on top of it with a tag, by which
    // scrollBar finds it.
    addSprite(this, "scoreball_bg.png", { 0.5f, 1 }, { 470, kThumbTop });
    if (plat::Sprite* thumb = plat::Sprite::createWithTexture(image("scorebar.png"))) {
        thumb->setAnchorPoint({ 0.5f, 1 });
        thumb->setPosition({ 470, kThumbTop });
        addChild(thumb, 0, kThumbTag);
    }

    // The last unlocked levels come into view with the newest one near the bottom. The
    // count is taken signed: with fewer than three records the table stays at the top.
    int firstRow = std::max(static_cast<int>(mItemCount) - 3, 0);
    plat::Point offset = mTableView->getContentOffset();
    // Raising the offset moves the list up. With 10 records firstRow is 7, so level 8 comes to the
    // top of the table and level 10 stands two rows below it.
    offset.y += static_cast<float>(firstRow) * kCellSize.height;
    mTableView->setContentOffset(offset);
    // Puts the thumb where the offset just set belongs, without waiting for the player to scroll.
    scrollBar(mTableView);

    addSprite(this, "coin_tag.png", { 1, 0.5f }, { 210, 819 });
    // The coin count is read once, as the screen is built.
    if (plat::LabelAtlas* coins = numberLabel(std::to_string(DDConfig::shareConfig()->getCoinNum()))) {
        coins->setScale(kCoinScale);
        coins->setAnchorPoint({ 0, 0.5f });
        coins->setPosition({ 215, 819 });
        addChild(coins);
    }

    if (TransparentButton* shop
        = TransparentButton::createTransparentButton(image("shop_btn.png"), kPressedOpacity)) {
        shop->setPosition({ 438, 819 });
        shop->setScale(0.6f);
        shop->setOnClickListener(this, &LevelLayer::toShop);
        addChild(shop);
    }
    if (TransparentButton* mine
        = TransparentButton::createTransparentButton(image(kMyLevelsButton), kPressedOpacity)) {
        mine->setPosition(kMyLevelsAt);
        mine->setScale(0.5f);
        mine->setOnClickListener(this, &LevelLayer::toMyLevels);
        addChild(mine);
    }

    GameUtils::showBannerAdRightNow();
    setKeypadEnabled(true);
    // The menu and a level are the likely next screens, so their pictures start loading while the
    // player looks at the table.
    prefetchImages(screens().menuImages());
    prefetchImages(screens().gameImages());
    return true;
}

// Undoes what init set going: the prefetches are cancelled and this screen's pictures leave the
// cache.
void LevelLayer::onExit()
{
    plat::Layer::onExit();
    cancelPrefetchedImages(screens().menuImages());
    cancelPrefetchedImages(screens().gameImages());
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const std::string& name : images()) {
        cache->removeTextureForKey(name);
    }
    // The number atlas is not in images(), so it is dropped by its own line.
    cache->removeTextureForKey(kNumberAtlas);
}

void LevelLayer::keyBackClicked()
{
    backbtnClicked();
}

plat::Size LevelLayer::cellSizeForTable(plat::TableView*)
{
    return kCellSize;
}

// Locked levels have rows too, so the list's full height is fixed, which scrollBar and topRow
// count on.
unsigned LevelLayer::numberOfCellsInTableView(plat::TableView*)
{
    return kLevelCount;
}

// A recycled cell keeps its nodes and has them refilled; a new one is built with its parts under
// fixed tags. A part added to the new row needs a refill in fillRow or updateTask as well, or a
// recycled row would show another level's value.
plat::TableViewCell* LevelLayer::tableCellAtIndex(plat::TableView* table, unsigned idx)
{
    plat::TableViewCell* cell = table->dequeueCell();
    if (cell) {
        scrollBar(table);
        auto* background = childOf<plat::Sprite>(cell, kBackgroundTag);
        if (background) {
            setSpriteTexture(background, image(isUnlocked(idx) ? IMG_level_unlock_item_bg : kLockedRow));
            fillRow(background, idx);
            updateTask(background, idx, !isUnlocked(idx));
        }
        return cell;
    }

    cell = plat::TableViewCell::create();
    plat::Sprite* background
        = plat::Sprite::createWithTexture(image(isUnlocked(idx) ? IMG_level_unlock_item_bg : kLockedRow));
    if (!background) {
        // An empty sprite stands in for a picture that failed to load, because the row's other
        // parts need a parent.
        background = plat::Sprite::create();
    }
    background->setAnchorPoint({ 0.5f, 0.5f });
    background->setPosition({ 240, 45 });
    cell->addChild(background, 0, kBackgroundTag);

    // The level's track, faint in the number's plate, under its number.
    if (TrackThumbnail* track = TrackThumbnail::create(kTrackBox)) {
        track->setPosition({ 50, 43 });
        background->addChild(track, 0, kTrackTag);
    }
    // The "0" is a placeholder that fillRow replaces below. Added after the track picture, the
    // number draws over it.
    if (plat::LabelAtlas* number = numberLabel("0")) {
        number->setAnchorPoint({ 0, 0.5f });
        number->setPosition({ 15, 45 });
        background->addChild(number, 0, kNumberTag);
    }
    setTask(background, idx, !isUnlocked(idx));
    if (plat::Sprite* star = plat::Sprite::createWithTexture(image(kStars[0]))) {
        star->setPosition({ 366, 82 });
        background->addChild(star, 0, kStarTag);
    }
    if (plat::LabelAtlas* best = numberLabel("0")) {
        best->setAnchorPoint({ 0.5f, 0.5f });
        best->setScale(kBestScoreScale);
        best->setPosition({ 367, 21 });
        background->addChild(best, 0, kBestScoreTag);
    }
    // What the stars ask for, in the band above the goals.
    if (plat::LabelTTF* need = plat::LabelTTF::create("", "AppleGothic", 12)) {
        need->setColor({ 226, 214, 255 });
        need->setAnchorPoint({ 0, 0.5f });
        need->setPosition({ 82, 78 });
        background->addChild(need, 0, kStarsNeedTag);
    }
    // Comes last because fillRow looks its parts up by tag and passes over those that do not exist
    // yet.
    fillRow(background, idx);
    return cell;
}

// Sets the row's parts apart from its goals, which updateTask handles. For a locked level item
// stays null, so mItems is not read past its records.
void LevelLayer::fillRow(plat::Sprite* background, unsigned index)
{
    bool unlocked = isUnlocked(index);
    const LevelItem* item = unlocked ? mItems[index].get() : nullptr;
    // A locked row still carries its number, hidden, so a recycled row never shows a
    // stale one when it unlocks.
    int level = item ? item->level : static_cast<int>(index) + 1;
    if (auto* number = childOf<plat::LabelAtlas>(background, kNumberTag)) {
        number->setString(std::to_string(level));
        number->setScale(getFontScale(level));
        number->setVisible(unlocked);
    }
    if (auto* track = childOf<TrackThumbnail>(background, kTrackTag)) {
        // A locked row skips drawing the track; a recycled one may still hold the last level's,
        // but hidden.
        if (unlocked) {
            track->showLevel(level);
        }
        track->setVisible(unlocked);
    }
    if (auto* need = childOf<plat::LabelTTF>(background, kStarsNeedTag)) {
        const std::string text = SuccessLayer::starsNeedShortText(level);
        // Setting a text label's string draws its text again, so an unchanged one is left alone
        // while scrolling.
        if (need->getString() != text) {
            need->setString(text);
        }
        need->setVisible(unlocked);
    }
    if (auto* star = childOf<plat::Sprite>(background, kStarTag)) {
        // The clamp keeps a stored count outside 0 to 3 from reading past kStars.
        int stars = item ? std::clamp(item->starCount, 0, 3) : 0;
        setSpriteTexture(star, image(kStars[stars]));
        star->setVisible(unlocked);
    }
    if (auto* best = childOf<plat::LabelAtlas>(background, kBestScoreTag)) {
        best->setString(std::to_string(item ? item->bestScore : 0));
        const float width = best->getContentSize().width;
        // The content width does not include the scale. Five digits are 5 * 38 = 190 wide and 84 /
        // 190 is about 0.44, so they keep 0.4; six are 228 wide and narrow to about 0.37.
        best->setScale(width > 0 ? std::min(kBestScoreScale, kBestScoreWidth / width) : kBestScoreScale);
        best->setVisible(unlocked);
    }
}

// Creates the icon and value of one goal on first use and refills them afterwards, so new and
// recycled rows can share it. Kind 0 is a placeholder with the clock picture and "0". The tags
// also decide the place: the first goal's pair stands on the left, the second's 124 points to its
// right.
void LevelLayer::setTaskNodes(plat::Sprite* background, int iconTag, int valueTag, int kind, int amount)
{
    plat::Point iconAt = iconTag == kTaskIcon1Tag ? plat::Point(93, 45) : plat::Point(217, 45);
    plat::Point valueAt = valueTag == kTaskValue1Tag ? plat::Point(154, 45) : plat::Point(278, 45);
    plat::Texture2D* icon = kind ? Task::getTaskTexture(kind) : image("time_icon.png");
    auto* iconSprite = childOf<plat::Sprite>(background, iconTag);
    if (!iconSprite) {
        // Without a picture an empty sprite still takes the tag, so a later refill finds a node to
        // put one on.
        iconSprite = icon ? plat::Sprite::createWithTexture(icon) : plat::Sprite::create();
        iconSprite->setPosition(iconAt);
        background->addChild(iconSprite, 0, iconTag);
    } else {
        setSpriteTexture(iconSprite, icon);
    }
    // Set on every call, since a recycled row can change from a clock to a jewel, which is drawn
    // at full size.
    iconSprite->setScale(kind == 0 || kind == Task::kSurvive ? kClockIconScale : 1.0f);
    std::string text = kind ? taskAmountText(kind, amount) : "0";
    auto* value = childOf<plat::LabelAtlas>(background, valueTag);
    if (!value) {
        value = numberLabel(text);
        if (!value) {
            return;
        }
        value->setAnchorPoint({ 0.5f, 0.5f });
        value->setScale(kTaskValueScale);
        value->setPosition(valueAt);
        background->addChild(value, 0, valueTag);
    } else {
        value->setString(text);
    }
}

// Gives a newly built row its goals. The placeholders made for a locked row are hidden again by
// updateTask.
void LevelLayer::setTask(plat::Sprite* background, unsigned index, bool locked)
{
    if (locked) {
        // Placeholders, so a locked row recycled as an unlocked one has its goal nodes.
        setTaskNodes(background, kTaskIcon1Tag, kTaskValue1Tag, 0, 0);
        setTaskNodes(background, kTaskIcon2Tag, kTaskValue2Tag, 0, 0);
    }
    updateTask(background, index, locked);
}

void LevelLayer::updateTask(plat::Sprite* background, unsigned index, bool locked)
{
    // Icon and value of the first goal, then of the second; the loop at the end relies on this
    // order to tell the pairs apart.
    const int goalTags[4] = { kTaskIcon1Tag, kTaskValue1Tag, kTaskIcon2Tag, kTaskValue2Tag };
    if (locked || !isUnlocked(index)) {
        for (int tag : goalTags) {
            if (plat::Node* node = background->getChildByTag(tag)) {
                node->setVisible(false);
            }
        }
        return;
    }
    const LevelItem* item = mItems[index].get();
    if (item->taskCount != 1 && item->taskCount != 2) {
        return;
    }
    setTaskNodes(background, kTaskIcon1Tag, kTaskValue1Tag, item->taskIndex1, item->taskValue1);
    bool two = item->taskCount == 2;
    if (two) {
        setTaskNodes(background, kTaskIcon2Tag, kTaskValue2Tag, item->taskIndex2, item->taskValue2);
    }
    for (int i = 0; i < 4; ++i) {
        if (plat::Node* node = background->getChildByTag(goalTags[i])) {
            // The first pair shows for one goal or two. The second is hidden for a single goal, as
            // a recycled row may still have it from a level with two.
            node->setVisible(i < 2 || two);
        }
    }
}

void LevelLayer::scrollBar(plat::TableView* view)
{
    auto* thumb = dynamic_cast<plat::Sprite*>(getChildByTag(kThumbTag));
    // The table can ask for rows while init is still building the screen, before the thumb is
    // added.
    if (!thumb || !view) {
        return;
    }
    float scrollable = kCellSize.height * static_cast<float>(kLevelCount) - kTableSize.height;
    float y = view->getContentOffset().y;
    // The offset y is -scrollable at the top of the list and 0 at its end. So the thumb stands at
    // kThumbTop at the start, half of kThumbTravel lower at y = -scrollable / 2, and the full
    // travel lower at the end.
    float top = kThumbTop - (scrollable + y) * kThumbTravel / scrollable;
    // A list pulled past an end would take the thumb off its track.
    thumb->setPositionY(std::clamp(top, kThumbTop - kThumbTravel, kThumbTop));
}

// Starts an unlocked level in two stages: this method locks the table and sets off the bounce, and
// toGameScene changes the screen when the bounce is over.
void LevelLayer::tableCellTouched(plat::TableView* table, plat::TableViewCell* cell)
{
    unsigned index = cell->getIdx();
    // mStarting refuses a second touch during the bounce, which would otherwise change the
    // selected level or start it twice.
    if (mStarting || !isUnlocked(index)) {
        return;
    }
    auto* background = childOf<plat::Sprite>(cell, kBackgroundTag);
    if (!background) {
        return;
    }
    DDConfig::shareConfig()->playEffect(kClick);
    table->setTouchEnabled(false);
    mStarting = true;
    mSelectedLevel = static_cast<int>(index) + 1;

    // The last action of the sequence makes the call, so the screen changes two bounce times after
    // the touch.
    background->runAction(plat::Sequence::create({ plat::ScaleTo::create(kBounceTime, 1.02f),
        plat::ScaleTo::create(kBounceTime, 1.0f), plat::CallFunc::create([this] { toGameScene(); }) }));
    plat::Point world = background->getParent()->convertToWorldSpace(background->getPosition());
    plat::log(plat::Priority::Debug, "pot.x : %f, pot.y : %f", static_cast<double>(world.x),
        static_cast<double>(world.y));

    if (AnimationSprite* glow = AnimationSprite::createAnimationSprite(image(kClickGlow), 1, 5, 5)) {
        plat::Size size = background->getContentSize();
        glow->setPosition({ size.width / 2, size.height / 2 });
        glow->setScale(2.2f);
        // The negative order draws the glow behind the row's picture. The tag lets toGameScene
        // take it off again if the level does not start.
        background->addChild(glow, -1, kGlowTag);
        glow->animation(kGlowFrames, 5, 0.1f, -1);
    }
}

// The index of the row at the table's top edge, counted from 0. A partly scrolled row still
// counts: 2.5 rows down gives 2. The clamp keeps a list pulled past an end on a real row.
unsigned LevelLayer::topRow() const
{
    if (!mTableView) {
        return 0;
    }
    float scrollable = kCellSize.height * static_cast<float>(kLevelCount) - kTableSize.height;
    float fromTop = scrollable + mTableView->getContentOffset().y;
    return static_cast<unsigned>(std::clamp(fromTop / kCellSize.height, 0.0f, kLevelCount - 1.0f));
}

void LevelLayer::toGameScene()
{
    // The back key may have left this screen while the row was still bouncing.
    if (!isRunning()) {
        return;
    }
    if (plat::Scene* scene = screens().game(mSelectedLevel)) {
        screens().show(scene);
        return;
    }
    // The level cannot be played (logged by the scene); the table takes touches again.
    mStarting = false;
    if (!mTableView) {
        return;
    }
    mTableView->setTouchEnabled(true);
    // The table may have no cell for this row at the moment, hence the null check that follows.
    plat::TableViewCell* cell = mTableView->cellAtIndex(static_cast<unsigned>(mSelectedLevel - 1));
    if (plat::Node* background = cell ? cell->getChildByTag(kBackgroundTag) : nullptr) {
        background->removeChildByTag(kGlowTag, true);
    }
}

// Serves both the button on the screen and the back key. It does not wait for a bounce under way;
// toGameScene notices that the layer has stopped running.
void LevelLayer::backbtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    screens().show(screens().menu());
}

void LevelLayer::toMyLevels()
{
    DDConfig::shareConfig()->playEffect(kClick);
    screens().show(screens().myLevels());
}

void LevelLayer::toShop()
{
    DDConfig::shareConfig()->playEffect(kClick);
    screens().show(screens().shopFromLevelTable());
}

// More digits get a smaller scale so the number stays inside its plate. With digits 38 wide, "9"
// comes to about 29 points, "99" to about 46 and "100" to about 48.
float LevelLayer::getFontScale(int number)
{
    if (number <= 9) {
        return 0.75f;
    }
    if (number <= 99) {
        return 0.6f;
    }
    // Three digits fit the number's plate (62 wide) with room at its rim.
    return 0.42f;
}

std::string LevelLayer::taskAmountText(int kind, int amount)
{
    // Room for the longest int, 11 characters with its sign, and the closing zero.
    char text[32];
    if (kind == Task::kSurvive) {
        timeFormat(text, amount);
    } else {
        // A goal amount stands whole: "20" jewels beside their icon, "5000" points.
        std::snprintf(text, sizeof text, "%d", amount);
    }
    return text;
}

// The screen's state as JSON. Levels count from 1 here, so topLevel is topRow plus one; unlocked
// is the number of records read by the constructor.
Json::Value LevelLayer::dump() const
{
    Json::Value out(Json::objectValue);
    out["unlocked"] = mItemCount;
    Json::Value levels(Json::arrayValue);
    for (const auto& item : mItems) {
        Json::Value level(Json::objectValue);
        level["level"] = item->level;
        level["bestScore"] = item->bestScore;
        level["stars"] = item->starCount;
        levels.append(level);
    }
    out["levels"] = levels;
    out["topLevel"] = topRow() + 1;
    out["selectedLevel"] = mSelectedLevel;
    out["starting"] = mStarting;
    return out;
}
