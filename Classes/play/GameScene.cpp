#include "play/GameScene.h"

#include "shop/ShopLayer.h"

#include "common/ScreenNavigator.h"
#include "chain/AnimManager.h"
#include "common/NodeCreation.h"
#include "common/Tally.h"
#include "progress/DDConfig.h"
#include "playfield/FireLayer.h"
#include "common/GameUtils.h"
#include "play/InfoLayer.h"
#include "level/LevelResManager.h"
#include "playfield/Map.h"
#include "playfield/VictoryGlow.h"
#include "play/PauseLyer.h"
#include "level/Task.h"
#include "level/TaskItem.h"
#include "play/TipsNode.h"
#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Log.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"

#include <algorithm>
#include <string>
#include <vector>

GameScene* GameScene::mGameScene = nullptr;

namespace {

template <class T> void releaseHeld(T*& held)
{
    if (held) {
        held->release();
        held = nullptr;
    }
}

} // namespace

GameScene::ResultScreens& GameScene::resultScreens()
{
    static ResultScreens screens;
    return screens;
}

GameScene::GameScene(int level)
    : mLevel(level)
{
}

void GameScene::setRunning(GameScene* scene)
{
    mGameScene = scene;
    PlayfieldListener::setCurrent(scene);
}

GameScene::~GameScene()
{
    if (mGameScene == this) {
        setRunning(nullptr);
    }
    releaseHeld(mMap);
    releaseHeld(mInfoLayer);
    releaseHeld(mFireLayer);
}

std::vector<std::string> GameScene::images()
{
    std::vector<std::string> out = InfoLayer::images();
    for (const std::string& name : TipsNode::images(TipsNode::kTipStart)) {
        out.push_back(name);
    }
    return out;
}

GameScene* GameScene::create(int level)
{
    // A level that cannot be built must not leave the scene still running unreachable.
    GameScene* running = mGameScene;
    GameScene* scene = initAndAutorelease(new GameScene(level), &GameScene::init);
    if (!scene) {
        setRunning(running);
    }
    return scene;
}

bool GameScene::init()
{
    if (!Scene::init()) {
        return false;
    }
    setRunning(this);
    mLevelResBegin = LevelResManager::shareLevelResManager()->getLevelResPaths().size();
    mMap = Map::create(mLevel);
    mLevelResEnd = LevelResManager::shareLevelResManager()->getLevelResPaths().size();
    if (!mMap) {
        return false;
    }
    mMap->retain();
    addChild(mMap, kMapZ);
    // A level whose file, shooter place or shooter image is missing has nothing to
    // shoot with: the caller goes back rather than run an empty level.
    mFireLayer = FireLayer::create(mMap);
    if (!mFireLayer) {
        plat::log(plat::Priority::Error, "level %d cannot be played: no shooter", mLevel);
        return false;
    }
    mFireLayer->retain();
    addChild(mFireLayer, kFireLayerZ);
    mInfoLayer = InfoLayer::create();
    if (!mInfoLayer) {
        return false;
    }
    mInfoLayer->retain();
    addChild(mInfoLayer, kInfoLayerZ);
    addTips(TipsNode::kTipStart);
    GameUtils::hideBannerAd();
    return true;
}

void GameScene::onExit()
{
    Scene::onExit();
    releaseHeld(mMap);
    releaseHeld(mInfoLayer);
    releaseHeld(mFireLayer);
    dropLevelImages();
}

void GameScene::dropLevelImages()
{
    LevelResManager* res = LevelResManager::shareLevelResManager();
    if (mGameScene == this || !mGameScene) {
        res->removeLevelRes();
        return;
    }
    // Replay and the next level build their scene before this one leaves. The list
    // then also holds the new level's images, which must stay cached and listed (the
    // new scene drops them, and whatever of ours is still listed, when it leaves).
    // Only our own images that the new level does not use again go now.
    const std::vector<std::string>& paths = res->getLevelResPaths();
    const size_t end = std::min(mLevelResEnd, paths.size());
    std::vector<std::string> newer(paths.begin() + static_cast<std::ptrdiff_t>(end), paths.end());
    const size_t begin = std::min(mLevelResBegin, end);
    for (size_t i = begin; i < end; ++i) {
        if (std::find(newer.begin(), newer.end(), paths[i]) == newer.end()) {
            plat::TextureCache::getInstance()->removeTextureForKey(paths[i]);
        }
    }
    // Our own entries leave the list too, or a player going from level to level through
    // Replay and Next would grow it with every level; the new scene's move up.
    res->forgetLevelRes(begin, end);
    if (mGameScene->mLevelResBegin >= end) {
        mGameScene->mLevelResBegin -= end - begin;
        mGameScene->mLevelResEnd -= end - begin;
    }
}

void GameScene::addScore(int points)
{
    mScore = addTally(mScore, points);
    if (mInfoLayer) {
        mInfoLayer->updateScore();
    }
}

void GameScene::increaseCombo(const plat::Point& where)
{
    ++mComboCount;
    // Four and more closing-gap removals all sound like the fifth.
    const int sound = mComboCount > 3 ? 4 : mComboCount - 1;
    DDConfig::shareConfig()->playEffect(kComboSounds[std::max(sound, 0)]);
    AnimManager::showComboAnimation(mComboCount, where);
}

void GameScene::increaseCEl(const plat::Point& where)
{
    ++mContinueElCount;
    if (mContinueElCount > 1) {
        AnimManager::showCElAnimation(mContinueElCount, where);
    }
}

void GameScene::processJewels(int colour, const plat::Point& where)
{
    if (colour < 0 || colour >= kBallColorCount) {
        plat::logAssert("Classes/GameScene", "processJewels", __LINE__);
        return;
    }
    mJewels[colour] = addTally(mJewels[colour], 1);
    const int total = mMap && mMap->getTask() ? mMap->getTask()->getCurTotalTask() : 0;
    const int own = Task::getTaskIndexByBallType(colour);
    const int kind = (total & Task::kAnyJewels) ? Task::kAnyJewels : own;
    if (!(total & kind) || !mInfoLayer) {
        AnimManager::jewelsMoveAnimation(where, kUncountedJewelTarget, colour);
        return;
    }
    if (kind == Task::kAnyJewels && (total & own)) {
        // A level that asks for jewels of any colour and for this colour too: the jewel
        // counts for both goals, so both counters move; it flies to its own colour's.
        mInfoLayer->updateJewelsCount(own, where, colour);
        mInfoLayer->showJewelsCount(Task::kAnyJewels);
        return;
    }
    mInfoLayer->updateJewelsCount(kind, where, colour);
}

int GameScene::getJewelsCount(int kind) const
{
    if (kind == Task::kAnyJewels) {
        int sum = 0;
        for (int count : mJewels) {
            sum += count;
        }
        return sum;
    }
    for (int colour = 0; colour < kBallColorCount; ++colour) {
        if (kind == kJewelGoalKinds[colour]) {
            return mJewels[colour];
        }
    }
    plat::log(plat::Priority::Error, "------------pTaskIndex : %d    pTaskIndex Error !!!", kind);
    return 0;
}

int GameScene::getJewelsOfColour(int colour) const
{
    return colour >= 0 && colour < kBallColorCount ? mJewels[colour] : 0;
}

bool GameScene::checkTaskCompleted(int kind) const
{
    const Task* task = mMap ? mMap->getTask() : nullptr;
    const int value = task ? task->getTaskValue(kind) : 0;
    if (kind == Task::kSurvive) {
        const float passed = mInfoLayer ? mInfoLayer->getPassedTime() : 0;
        // A chain that ran into its hole lost the level; its emptied path is no clearing.
        const bool cleared = mMap && !mMap->getGameOver() && mMap->nothing();
        return cleared || passed >= static_cast<float>(value);
    }
    if (kind == Task::kScore) {
        return mScore >= value;
    }
    plat::log(plat::Priority::Debug, "------ pTaskIndex  : %d", kind);
    return getJewelsCount(kind) >= value;
}

bool GameScene::taskCompleted() const
{
    bool completed = true;
    if (const Task* task = mMap ? mMap->getTask() : nullptr) {
        for (const auto& item : task->getTaskItems()) {
            if (!checkTaskCompleted(item->taskIndex)) {
                completed = false;
                break;
            }
        }
    }
    plat::log(plat::Priority::Debug, "completed : %d", completed ? 1 : 0);
    return completed;
}

void GameScene::checkGameAndTask()
{
    // A chain that reached its end point has lost the level already; its run into the
    // hole may empty the path, but the failure comes from the playfield's frame.
    if (mEnding || !mMap || mMap->getGameOver() || !mMap->nothing()) {
        return;
    }
    if (taskCompleted()) {
        mMap->setSuccess(true);
        showSuccessLayer();
    } else {
        mMap->setGameOver(true);
        showFailLayer();
    }
}

void GameScene::addTips(int type)
{
    TipsNode* tips = TipsNode::create(static_cast<TipsNode::ETipType>(type));
    if (!tips) {
        return;
    }
    tips->setPosition(0, kTipsStartY);
    addChild(tips, kTipsZ);
}

void GameScene::showFailLayer()
{
    if (mEnding) {
        return;
    }
    mEnding = true;
    if (mInfoLayer) {
        mInfoLayer->setKeypadEnabled(false);
    }
    plat::TouchDispatcher::getInstance()->removeAllDelegates();
    if (mMap) {
        mMap->unscheduleUpdate();
    }
    addTips(TipsNode::kTipFail);
}

void GameScene::showFailCallback()
{
    // The failure screen (FailLayer) goes in here, at z-order 10 with tag 5.
    const std::function<plat::Layer*()>& fail = resultScreens().fail;
    addResultScreen(
        fail ? fail : [] { return screens().failScreen(); }, kFailLayerZ, kFailLayerTag, "failed");
}

void GameScene::addResultScreen(
    const std::function<plat::Layer*()>& make, int z, int tag, const char* outcome)
{
    plat::Layer* screen = make ? make() : nullptr;
    if (!screen) {
        plat::log(plat::Priority::Warn, "level %d %s: no result screen to show", mLevel, outcome);
        return;
    }
    addChild(screen, z, tag);
}

void GameScene::showSuccessLayer()
{
    if (mEnding) {
        return;
    }
    mEnding = true;
    if (mInfoLayer) {
        mInfoLayer->setKeypadEnabled(false);
    }
    if (mMap) {
        mMap->unscheduleUpdate();
        // Something moves on the won field until the result screen is up.
        VictoryGlow::show(this, mMap);
    }
    const Task* task = mMap ? mMap->getTask() : nullptr;
    if (task && task->hasTimeTask()) {
        addTips(TipsNode::kTipSuccess);
        mAwardCoin = addTally(mAwardCoin, kSurviveAwardCoins);
        return;
    }
    if (mInfoLayer) {
        mInfoLayer->setFullPercent();
    }
    if (mMap) {
        mMap->playSuccessAwardCoinAnimation();
    }
}

void GameScene::showSuccessTips()
{
    addTips(TipsNode::kTipSuccess);
}

void GameScene::showSuccessLayerCallback()
{
    // The success screen (SuccessLayer) goes in here, at z-order 11.
    const std::function<plat::Layer*()>& success = resultScreens().success;
    addResultScreen(
        success ? success : [] { return screens().successScreen(); }, kSuccessLayerZ, plat::kNodeTagInvalid,
        "won");
}

void GameScene::showPauseLayer()
{
    plat::Director::getInstance()->pause();
    PauseLyer* pause = PauseLyer::create();
    if (!pause) {
        plat::Director::getInstance()->resume();
        return;
    }
    addChild(pause, kPauseZ, kPauseTag);
}

void GameScene::showShopLayer(int prop)
{
    plat::Layer* shop = screens().shopOverPlay();
    if (!shop) {
        return;
    }
    if (auto* store = dynamic_cast<ShopLayer*>(shop); store && prop >= 0) {
        store->markProp(prop);
    }
    if (mMap) {
        mMap->unscheduleUpdate();
    }
    addChild(shop, kShopZ, kShopTag);
    mShopOpended = true;
    if (mFireLayer) {
        plat::TouchDispatcher::getInstance()->removeDelegate(mFireLayer);
    }
}

void GameScene::closeShopLayer()
{
    removeChildByTag(kShopTag, true);
    mShopOpended = false;
    // A shop closed after the level was decided must not start the frame again.
    if (mEnding) {
        return;
    }
    if (mMap) {
        mMap->scheduleUpdate();
    }
    if (mFireLayer) {
        plat::TouchDispatcher::getInstance()->addTargetedDelegate(
            mFireLayer, FireLayer::kTouchPriority, true);
        mFireLayer->updateLightingRange();
    }
    if (mInfoLayer) {
        mInfoLayer->updatePropsCount();
    }
}

void GameScene::updateGameProgress()
{
    if (mInfoLayer) {
        mInfoLayer->updateGameProgress();
    }
}

void GameScene::updateRestTime(float dt)
{
    if (mInfoLayer) {
        mInfoLayer->updateRestTime(dt);
    }
}

void GameScene::removeNode(plat::Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void GameScene::showJewelsShadow(plat::Node* node, plat::Node* shadow)
{
    AnimManager::showJewelsShadow(node, shadow);
}

void GameScene::jewelsMoveScaleCallback(plat::Node* node)
{
    AnimManager::jewelsMoveScaleCallback(node);
}

Json::Value GameScene::dump() const
{
    Json::Value out(Json::objectValue);
    out["level"] = mLevel;
    out["score"] = mScore;
    out["awardCoin"] = mAwardCoin;
    out["combo"] = mComboCount;
    out["continuousRemovals"] = mContinueElCount;
    out["ending"] = mEnding;
    out["shopOpen"] = mShopOpended;
    Json::Value jewels(Json::arrayValue);
    for (int count : mJewels) {
        jewels.append(count);
    }
    out["jewels"] = jewels;
    Json::Value goals(Json::arrayValue);
    if (const Task* task = mMap ? mMap->getTask() : nullptr) {
        for (const auto& item : task->getTaskItems()) {
            const int kind = item->taskIndex;
            Json::Value goal(Json::objectValue);
            goal["kind"] = kind;
            goal["value"] = item->taskValue;
            if (kind == Task::kSurvive) {
                goal["progress"] = mInfoLayer ? mInfoLayer->getPassedTime() : 0.0f;
            } else if (kind == Task::kScore) {
                goal["progress"] = mScore;
            } else {
                goal["progress"] = getJewelsCount(kind);
            }
            goal["met"] = checkTaskCompleted(kind);
            goals.append(goal);
        }
    }
    out["goals"] = goals;
    out["paused"] = plat::Director::getInstance()->isPaused();
    return out;
}
