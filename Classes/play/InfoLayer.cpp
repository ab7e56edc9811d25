/*
 * Builds the level's display in init, then keeps it in step with the play. The update methods read
 * score, jewel counts, goals and progress through GameScene::mGameScene and its Map, and prop
 * stock through DDConfig. Children are found again by tag: a goal's counter under its goal kind, a
 * stock label under an offset plus its prop index, so those numbers must stay distinct. Prop
 * clicks and pausing first pass levelUndecided. updateRestTime adds up frame time and can end a
 * survive level by itself.
 */
#include "play/InfoLayer.h"

#include "ui/InfoPanel.h"

#include "chain/AnimManager.h"
#include "common/NodeCreation.h"
#include "common/TimeFormat.h"
#include "progress/DDConfig.h"
#include "play/GameProgress.h"
#include "play/GameScene.h"
#include "playfield/Map.h"
#include "play/PauseLyer.h"
#include "play/PropButton.h"
#include "shop/ShopLayer.h"
#include "level/Task.h"
#include "level/TaskItem.h"
#include "ui/TransparentButton.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Log.h"
#include "platform/core/ProgressTimer.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kInfoAtlas = "info_number.png";
constexpr const char* kStockAtlas = "level_info_number.png";

// The atlas is read as cells of 26 by 30 that follow character order from '.', so '/' is the
// second cell, '0' the third and ':' the thirteenth. That range covers a score, a count such as
// "0/12" and a clock such as "01:30"; texts given here must keep to it.
plat::LabelAtlas* infoNumber(const std::string& text)
{
    return plat::LabelAtlas::create(text, kInfoAtlas, 26, 30, '.');
}

// A plain sprite of the HUD; nothing when the image is missing.
plat::Sprite* addSprite(plat::Node* parent, const char* image, const plat::Point& at,
    const plat::Point& anchor = plat::Point(0.5f, 0.5f))
{
    plat::Sprite* sprite = plat::Sprite::create(image);
    if (sprite) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(at);
        parent->addChild(sprite);
    }
    return sprite;
}

// Null while no game scene is registered, so callers test the result first, directly or through
// levelUndecided.
Map* playfield()
{
    return GameScene::mGameScene ? GameScene::mGameScene->getMap() : nullptr;
}

const Task* levelTask()
{
    Map* map = playfield();
    return map ? map->getTask() : nullptr;
}

// Gives 0 when there is no scene, map or task to ask.
int goalValue(int kind)
{
    const Task* task = levelTask();
    return task ? task->getTaskValue(kind) : 0;
}

} // namespace

std::vector<std::string> InfoLayer::images()
{
    return { kInfoAtlas, kStockAtlas };
}

InfoLayer* InfoLayer::create()
{
    return initAndAutorelease(new InfoLayer(), &InfoLayer::init);
}

// Pairs with the two retains in init. Either pointer is still null when init stopped early or the
// part could not be made.
InfoLayer::~InfoLayer()
{
    if (mProgress) {
        mProgress->release();
    }
    if (mScoreLabel) {
        mScoreLabel->release();
    }
}

bool InfoLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    addSprite(this, "score_back.png", plat::Point(80, 828));
    addSprite(this, "score_icon.png", plat::Point(28, 828));
    mScoreLabel = infoNumber("0");
    if (mScoreLabel) {
        mScoreLabel->retain();
        // Anchored at its left edge, so a longer score grows to the right from x 52, away from the
        // icon.
        mScoreLabel->setAnchorPoint(plat::Point(0, 0.5f));
        fitToWidth(mScoreLabel, kScoreScale, kScoreBoxWidth);
        mScoreLabel->setPosition(52, 828);
        addChild(mScoreLabel);
    }
    mProgress = GameProgress::create();
    if (mProgress) {
        mProgress->retain();
        addChild(mProgress);
    }
    // Reads the task through the registered scene and its map, so both must be in place before the
    // HUD is created; otherwise no goal is drawn.
    showTaskInfo();
    createPropButton();
    if (TransparentButton* pause = TransparentButton::createTransparentButton(
            plat::TextureCache::getInstance()->addImage("pause.png"), kPressedOpacity)) {
        pause->setPosition(450, 822);
        pause->setOnClickListener(this, &InfoLayer::pauseBtnClicked);
        addChild(pause);
    }
    setKeypadEnabled(true);
    return true;
}

void InfoLayer::setLabel(int tag, const char* text)
{
    if (auto* label = dynamic_cast<plat::LabelAtlas*>(getChildByTag(tag))) {
        label->setString(text);
    }
}

void InfoLayer::updateScore()
{
    if (mScoreLabel && GameScene::mGameScene) {
        mScoreLabel->setString(std::to_string(GameScene::mGameScene->getScore()));
        // The scale is worked out again on each change, because every added digit widens the text.
        fitToWidth(mScoreLabel, kScoreScale, kScoreBoxWidth);
    }
}

void InfoLayer::showTaskInfo()
{
    const Task* task = levelTask();
    if (!task) {
        return;
    }
    // `total` is used as a set of bits, one for each goal kind. With two goals, subtracting the
    // known kind leaves exactly the other one, which then serves as icon key, goal key and counter
    // tag. With three goals the remainder would be two kinds together, so the subtraction holds
    // for pairs only.
    const int total = task->getCurTotalTask();
    const size_t goals = task->getTaskItems().size();
    if (total & Task::kScore) {
        // The score counter is the score goal's display; one more goal fits beside it.
        if (goals <= 1) {
            return;
        }
        if (total & Task::kSurvive) {
            showTimeTaskInfo(3, kGoalRowY);
        } else {
            showJewelTaskInfo(total - Task::kScore, 3, kGoalRowY);
        }
    } else if (total & Task::kSurvive) {
        showTimeTaskInfo(3, kGoalRowY);
        if (goals >= 2) {
            showJewelTaskInfo(total - Task::kSurvive, 151, kGoalRowY);
        }
    } else {
        // Goals without score or survive stand in a row 148 apart: x 3, 151, 299. The fixed 151
        // above is the second place of the same row.
        float x = 3;
        for (const auto& item : task->getTaskItems()) {
            showJewelTaskInfo(item->taskIndex, x, kGoalRowY);
            x += 148;
        }
    }
}

// The plate and cap are placed by their lower left corners, the icon and count by their centres.
// For the first goal, at (3, 755), the count is centred on (83, 780). It is tagged with the goal
// kind, which is how updateJewelsCount and showJewelsCount find it.
void InfoLayer::showJewelTaskInfo(int kind, float x, float y)
{
    addSprite(this, "score_back.png", plat::Point(x + 35, y + 9), plat::Point(0, 0));
    addSprite(this, "info_level_cap.png", plat::Point(x, y), plat::Point(0, 0));
    if (plat::Sprite* icon = plat::Sprite::createWithTexture(getTaskIconTexture(kind))) {
        icon->setPosition(x + 23, y + 25);
        icon->setScale(0.8f);
        addChild(icon);
    }
    if (plat::LabelAtlas* counter = infoNumber("0/" + std::to_string(goalValue(kind)))) {
        counter->setScale(0.5f);
        counter->setAnchorPoint(plat::Point(0.5f, 0.5f));
        counter->setPosition(x + 80, y + 25);
        addChild(counter, 0, kind);
    }
}

// Uses the same offsets as a jewel goal, so both kinds line up in one row. The text starts at the
// full goal time and carries kSurviveClockTag, without which updateRestTime cannot decide the
// level.
void InfoLayer::showTimeTaskInfo(float x, float y)
{
    addSprite(this, "score_back.png", plat::Point(x + 35, y + 9), plat::Point(0, 0));
    // The clock face stands in for the cap and its icon.
    addSprite(this, "time_icon.png", plat::Point(x, y), plat::Point(0, 0));
    char text[32];
    timeFormat(text, goalValue(Task::kSurvive));
    if (plat::LabelAtlas* clock = infoNumber(text)) {
        clock->setAnchorPoint(plat::Point(0.5f, 0.5f));
        clock->setScale(0.5f);
        clock->setPosition(x + 80, y + 25);
        addChild(clock, 0, kSurviveClockTag);
    }
}

// A kind without a counter gets neither flight nor text. The flight aims 20 left of the counter's
// centre, towards the goal's icon. The number changes at once; it does not wait for the jewel to
// land.
void InfoLayer::updateJewelsCount(int kind, const plat::Point& from, int colour)
{
    plat::Node* counter = getChildByTag(kind);
    if (!counter || !GameScene::mGameScene) {
        return;
    }
    AnimManager::jewelsMoveAnimation(from, counter->getPosition() + plat::Point(-20, 0), colour);
    showJewelsCount(kind);
}

void InfoLayer::showJewelsCount(int kind)
{
    if (!GameScene::mGameScene) {
        return;
    }
    const int count = GameScene::mGameScene->getJewelsCount(kind);
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d", count, goalValue(kind));
    setLabel(kind, text);
    // A met goal shows its mark in place of the count, which would only run past it.
    plat::Node* counter = getChildByTag(kind);
    if (!counter || count < goalValue(kind)) {
        return;
    }
    // Hidden rather than removed, because later jewels of this kind still look the counter up and
    // fly to its position. The tag test below keeps a second mark from being laid over the first
    // when more jewels arrive.
    counter->setVisible(false);
    if (!getChildByTag(kMetMarkTag + kind)) {
        if (plat::Sprite* mark = plat::Sprite::create("task_complete.png")) {
            mark->setScale(0.8f);
            mark->setPosition(counter->getPosition());
            addChild(mark, 1, kMetMarkTag + kind);
        }
    }
}

void InfoLayer::updateGameProgress()
{
    Map* map = playfield();
    if (!map || !mProgress) {
        return;
    }
    const float percent = map->computePercent();
    // The bar only moves forward here: a percentage that falls back, say from 40 to 35, leaves it
    // at 40.
    if (percent > mProgress->getPercent()) {
        mProgress->updateProgress(percent);
    }
}

void InfoLayer::setFullPercent()
{
    if (mProgress) {
        mProgress->updateProgress(100);
    }
}

// A missing map or scene counts as decided, so callers neither end the level nor pause it in that
// state.
bool InfoLayer::levelUndecided() const
{
    Map* map = playfield();
    GameScene* scene = GameScene::mGameScene;
    return map && scene && !map->getSuccess() && !map->getGameOver() && !scene->isEnding();
}

void InfoLayer::updateRestTime(float dt)
{
    mPassedTime += dt;
    const float goal = static_cast<float>(goalValue(Task::kSurvive));
    // Adding 0.5 before the cut rounds to the nearest second. With a goal of 60, 59.4 seconds
    // passed gives 1.1 and shows 1; 59.6 gives 0.9, so rest is 0 and the level ends up to half a
    // second before the goal.
    const int rest = static_cast<int>(static_cast<double>(goal - mPassedTime) + 0.5);
    char text[32];
    if (rest <= 0 && levelUndecided()) {
        // Set to the whole goal before taskCompleted is asked, so getPassedTime reports 60 and not
        // the 59.6 at which rounding reached zero.
        mPassedTime = goal;
        // Tested before a result is chosen: a level that has no clock on the HUD is reported and
        // left undecided.
        if (!getChildByTag(kSurviveClockTag)) {
            plat::logAssert("Classes/InfoLayer", "updateRestTime", 520);
            return;
        }
        timeFormat(text, 0);
        setLabel(kSurviveClockTag, text);
        GameScene* scene = GameScene::mGameScene;
        if (scene->taskCompleted()) {
            // levelUndecided reads the map's success and game-over flags, so the flag is raised
            // before the closing sequence starts. Later frames then skip this branch and just
            // redraw the clock.
            playfield()->setSuccess(true);
            scene->showSuccessLayer();
        } else {
            playfield()->setGameOver(true);
            scene->showFailLayer();
        }
        return;
    }
    if (!getChildByTag(kSurviveClockTag)) {
        plat::logAssert("Classes/InfoLayer", "updateRestTime", 600);
        return;
    }
    // The clock runs on through a chain's run into the hole; it stays at 00:00 there.
    timeFormat(text, std::max(rest, 0));
    setLabel(kSurviveClockTag, text);
}

// The leading :: picks the shared function; without it the name would find this method and call
// itself without end. The caller provides the buffer, 32 characters in this class.
void InfoLayer::timeFormat(char* buffer, int seconds)
{
    ::timeFormat(buffer, seconds);
}

void InfoLayer::createPropButton()
{
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    DDConfig* config = DDConfig::shareConfig();
    for (int slot = 0; slot < kPropButtonCount; ++slot) {
        const int index = nthProp(kOnHud, slot);
        const PropInfo& prop = kPropInfos[index];
        if (PropButton* button = PropButton::createPropButton(cache->addImage(prop.icon), kPressedOpacity)) {
            button->setPropIndex(index);
            button->setScale(1.2f);
            button->setPosition(prop.hudButton);
            button->setOnClickListener(this, &InfoLayer::propBtnClicked);
            addChild(button);
        }
        if (plat::LabelAtlas* stock = plat::LabelAtlas::create(
                std::to_string(config->getPropCount(index)), kStockAtlas, 38, 50, '/')) {
            stock->setAnchorPoint(plat::Point(0.5f, 0.5f));
            stock->setPosition(prop.hudStock);
            // At z 1 the label stays above the cap image, which is added after it but at z 0. The
            // buttons, also at z 0, lie under the cap because they are added earlier.
            addChild(stock, 1, kStockLabelTag + index);
            // Has to follow addChild, since showStock finds the label by its tag. It replaces the
            // raw number the label was created with by the capped and fitted one.
            showStock(index, config->getPropCount(index));
        }
    }
    // Over the buttons, with windows for them; the stock labels lie above it.
    addSprite(this, "prop_cap.png", plat::Point(0, 0), plat::Point(0, 0));
}

void InfoLayer::updatePropsCount()
{
    DDConfig* config = DDConfig::shareConfig();
    for (int slot = 0; slot < kPropButtonCount; ++slot) {
        const int index = nthProp(kOnHud, slot);
        showStock(index, config->getPropCount(index));
    }
}

// A stock of 120 shows as "99" with the plus visible. Once it falls to 99 the plus is hidden but
// kept, ready for the next time. Label and plus tags are only ten apart (300 and 310), so prop
// indices on the HUD must stay below ten.
void InfoLayer::showStock(int index, int count)
{
    auto* label = dynamic_cast<plat::LabelAtlas*>(getChildByTag(kStockLabelTag + index));
    if (!label) {
        return;
    }
    // A badge holds two digits; a larger stock reads "99+", never a row of tiny digits.
    const bool capped = count > kStockShownMax;
    label->setString(std::to_string(capped ? kStockShownMax : count));
    fitStock(label);
    auto* plus = dynamic_cast<plat::LabelTTF*>(getChildByTag(kStockPlusTag + index));
    if (capped && !plus) {
        plus = plat::LabelTTF::create("+", "AppleGothic", 18);
        if (plus) {
            plus->setColor({ 255, 236, 170 });
            plus->setAnchorPoint(plat::Point(0, 0.5f));
            addChild(plus, 1, kStockPlusTag + index);
        }
    }
    if (plus) {
        plus->setVisible(capped);
        // Placed after fitStock because it depends on the label's new scale. The label is centred,
        // so half its scaled width leads to its right edge; for two digits that is 76 * 0.28 / 2,
        // about 10.6, less 2 to close the gap.
        plus->setPosition(label->getPositionX() + label->getContentSize().width * label->getScaleX() / 2 - 2,
            label->getPositionY() + 1);
    }
}

void InfoLayer::fitStock(plat::Node* label)
{
    // The count sits on the badge the prop bar prints for it: two digits at full size,
    // longer counts narrowed to the badge.
    const float width = label->getContentSize().width;
    // Two digits are 76 wide, and 22 / 76 is about 0.289, so the smaller kStockScale of 0.28 wins.
    // An empty text has width 0 and takes the full scale, which avoids a division by zero.
    const float fits = width > 0 ? kStockBadgeTextWidth / width : kStockScale;
    label->setScale(std::min(kStockScale, fits));
}

// Does nothing while the map forbids props, the shop is open or the level is decided. With no
// stock left the click leads to the shop and spends nothing. Otherwise the prop is paid for and
// stored first, and only then takes effect on the map.
void InfoLayer::propBtnClicked(plat::Node* node)
{
    Map* map = playfield();
    GameScene* scene = GameScene::mGameScene;
    if (!map || !scene || !map->getCanUseProp() || !levelUndecided() || scene->getShopOpended()) {
        return;
    }
    auto* button = dynamic_cast<PropButton*>(node);
    if (!button) {
        plat::logAssert("Classes/InfoLayer", "propBtnClicked", 388);
        return;
    }
    const int index = button->getPropIndex();
    DDConfig* config = DDConfig::shareConfig();
    if (config->getPropCount(index) <= 0) {
        plat::log(plat::Priority::Info, "show shop layer !!!");
        // The shop opens at the prop the player reached for.
        scene->showShopLayer(index);
        return;
    }
    config->reducePropCount(index, 1);
    // Stored at once: a game killed in the level must not give the prop back.
    config->saveProps();
    showStock(index, config->getPropCount(index));
    map->useProp(index);

    plat::Sprite* shade = plat::Sprite::create("cd.png");
    if (plat::ProgressTimer* timer = shade ? plat::ProgressTimer::create(shade) : nullptr) {
        timer->setType(plat::ProgressTimerType::Radial);
        timer->setReverseProgress(true);
        timer->setPercentage(100);
        const plat::Size size = button->getContentSize();
        timer->setPosition(size.width / 2, size.height / 2);
        button->addChild(timer, 10, kCooldownTag);
        // The shade sweeps from full to empty in kCooldownTime seconds. Its end calls cdCallback,
        // which gives the button back the click listener that is cancelled below.
        timer->runAction(plat::Sequence::create({
            plat::ProgressFromTo::create(kCooldownTime, 100, 0),
            plat::CallFuncN::create([this](plat::Node* done) { cdCallback(done); }),
        }));
    }
    button->cancelClickListener();
}

void InfoLayer::cdCallback(plat::Node* timer)
{
    if (!timer) {
        return;
    }
    // Removal drops the parent's reference while the timer's own action is still calling this
    // method, so `keep` holds the node until the return. The parent is read before the removal, as
    // afterwards the timer no longer leads to its button.
    plat::RefPtr<plat::Node> keep(timer);
    auto* button = dynamic_cast<PropButton*>(timer->getParent());
    timer->removeFromParentAndCleanup(true);
    if (button) {
        button->setOnClickListener(this, &InfoLayer::propBtnClicked);
    }
}

// Shared by the pause button, the back key and P, so the keys make the click sound too. Callers
// check levelUndecided first; nothing here does.
void InfoLayer::pauseGame()
{
    Map* map = playfield();
    if (map && map->isRollingSoundPlaying()) {
        map->stopRollingSound();
    }
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (GameScene::mGameScene) {
        GameScene::mGameScene->showPauseLayer();
    }
}

void InfoLayer::pauseBtnClicked()
{
    GameScene* scene = GameScene::mGameScene;
    // Once the level is decided a pause would let the player leave before the result
    // screen pays out and records the level.
    if (!scene || scene->getShopOpended() || !levelUndecided()) {
        return;
    }
    pauseGame();
}

void InfoLayer::keyBackClicked()
{
    GameScene* scene = GameScene::mGameScene;
    if (!scene) {
        return;
    }
    // A panel over the level (the leaderboard over the pause screen) goes first.
    if (InfoPanel::closeOn(scene)) {
        return;
    }
    // Tested before the paused state, so while the shop is open the key never resumes the game
    // beneath it. The key is used up even when no shop layer is found under the tag.
    if (scene->getShopOpended()) {
        // The in-game shop takes the key as its back button.
        if (auto* shop = dynamic_cast<ShopLayer*>(scene->getChildByTag(GameScene::kShopTag))) {
            shop->backBtnClicked();
        }
        return;
    }
    if (plat::Director::getInstance()->isPaused()) {
        PauseLyer::resumeGame();
        return;
    }
    if (levelUndecided()) {
        pauseGame();
    }
}

void InfoLayer::keyClicked(plat::Key key)
{
    // P pauses and resumes, as the back key does; the shop's back action stays the
    // back key's.
    GameScene* scene = GameScene::mGameScene;
    if (key != plat::Key::P || !scene || scene->getShopOpended()) {
        return;
    }
    // Resuming asks only whether the director is paused; starting a pause also needs an undecided
    // level.
    if (plat::Director::getInstance()->isPaused()) {
        PauseLyer::resumeGame();
    } else if (levelUndecided()) {
        pauseGame();
    }
}
