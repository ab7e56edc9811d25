// The playfield's frame loop and hit test, its lifecycle, and what the chains report to
// it. The props (HUD props, symbol flights, prop balls, fire and meteors) are in
// MapProps.cpp.
#include "playfield/Map.h"

#include "chain/Ball.h"
#include "chain/Chain.h"
#include "common/NodeCreation.h"
#include "level/Task.h"
#include "playfield/FireLayer.h"
#include "playfield/HoleWarning.h"
#include "playfield/MapUtil.h"
#include "playfield/PhysicsHandler.h"
#include "playfield/PlayfieldListener.h"
#include "playfield/PropFactory.h"
#include "progress/DDConfig.h"
#include "common/Util.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>

Map* Map::create(int level)
{
    return initAndAutorelease(new Map(), &Map::initWithLevel, level);
}

Map::~Map()
{
    // Another map may already have made itself the listener; only this map's own registration is
    // taken back.
    if (ChainListener::current() == this) {
        ChainListener::setCurrent(nullptr);
    }
    releaseChains();
}

bool Map::initWithLevel(int level)
{
    if (!Layer::init()) {
        return false;
    }
    mLevel = level;
    // The chains ask their level from the moment they are built.
    ChainListener::setCurrent(this);
    mTask = std::make_unique<Task>();
    MapUtil::parseMap(this, level);

    const int inPlay = static_cast<int>(
        std::count_if(mChains.begin(), mChains.end(), [](const Chain* c) { return !isInert(c); }));
    // Every chain in play asks once a frame, so the interval grows with their number.
    const int pace = CustomLevel::playedAs(level);
    // Two chains in play at pace 15 give 2 * 8 = 16. Inert chains are left out of the count
    // because they are never updated and so never ask.
    const int factor = pace <= 10 ? 7 : pace <= 20 ? 8 : pace <= 30 ? 9 : 10;
    mPropFactory = std::make_unique<PropFactory>();
    mPropFactory->setPropTime(static_cast<float>(inPlay * factor));
    for (Chain* chain : mChains) {
        if (!isInert(chain)) {
            chain->initEddy();
        }
    }
    return true;
}

// An inert chain has no path to roll along. It stays in mChains, so indexes and ball counts still
// include it, but the frame loop and the tests over all chains pass it by.
bool Map::isInert(const Chain* chain)
{
    return chain->mNodePoints.empty() || chain->getTotalPointsCount() <= 0;
}

// With no chain in play the answer is true whatever the test, so shootAble(), notPresentBall() and
// nothing() all hold on a map without usable chains.
template <class Test> bool Map::everyChainInPlay(Test test) const
{
    return std::all_of(mChains.begin(), mChains.end(), [&](const Chain* c) { return isInert(c) || test(c); });
}

void Map::onEnter()
{
    ChainListener::setCurrent(this);
    Layer::onEnter();
}

void Map::onExit()
{
    // The chains are given up while this map is still the current listener, and the registration
    // goes last. mChains is empty from here on.
    Layer::onExit();
    stopRollingSound();
    stopFireSound();
    releaseChains();
    if (ChainListener::current() == this) {
        ChainListener::setCurrent(nullptr);
    }
}

// Gives back only the reference addChain() took; the one held by the node tree is separate.
// Clearing the list makes the second call, from the destructor after onExit(), do nothing.
void Map::releaseChains()
{
    for (Chain* chain : mChains) {
        chain->release();
    }
    mChains.clear();
}

void Map::addBatteryInfo(std::unique_ptr<BatteryInfo> info)
{
    if (info) {
        mBatteryInfos.push_back(std::move(info));
    }
}

void Map::addChain(Chain* chain)
{
    if (!chain) {
        return;
    }
    // mChains holds plain pointers, so this extra reference keeps a chain valid even if it is
    // taken out of the node tree.
    chain->retain();
    mChains.push_back(chain);
    addChild(chain, kChainZOrder);
}

// Reaches only the chains already added, so it must follow addChain(). Each call adds to the sum:
// three chains with 20 and 80 balls make 300, inert ones included, which computePercent() later
// takes off again.
void Map::setBallCountSetting(int init, int total)
{
    for (Chain* chain : mChains) {
        chain->setInitRollInBallCount(init);
        chain->setLevelTotalBall(total);
        mSumBallCount += init + total;
    }
}

// Swaps the two orders 1 and 4; any other value is logged and gives 0.
int Map::oppositeZorder(int z)
{
    if (z == 1) {
        return 4;
    }
    if (z == 4) {
        return 1;
    }
    plat::log(plat::Priority::Error, "[Map::oppositeZorder] Error!!!!");
    return 0;
}

// ---------------------------------------------------------------------------------
// The frame

void Map::begin()
{
    // The stars start before the first update(), and no chain moves until this has been called.
    for (Chain* chain : mChains) {
        if (!isInert(chain)) {
            chain->beginStar();
        }
    }
    mGameBegin = true;
    scheduleUpdate();
    DDConfig::shareConfig()->playEffect("sounds/pathhint.mp3");
}

void Map::update(float dt)
{
    PlayfieldListener* scene = PlayfieldListener::of(this);
    if (mUpdateGameProgress && scene) {
        scene->updateGameProgress();
    }
    if (mUpdateTaskTime && scene) {
        scene->updateRestTime(dt);
    }
    // The chains move first, so the warnings and the end tests below see this frame's positions. A
    // chain that reaches the hole here can set mGameOver in the same pass.
    for (Chain* chain : mChains) {
        if (!isInert(chain)) {
            chain->updateChain(dt);
        }
    }
    showHoleWarnings();
    if (mGameOver) {
        if (scene && everyChainInPlay([](const Chain* c) { return c->getDead(); })) {
            scene->showFailLayer();
        }
    } else if (!mCanUseProp && everyChainInPlay([](const Chain* c) { return c->getCanUseProp(); })) {
        // Set once and kept: a chain that later answers no does not take it back here.
        mCanUseProp = true;
    }
}

void Map::showHoleWarnings()
{
    // The list keeps one entry per chain, null for an inert chain or one without a glow, so that
    // index i means the same chain in both lists. It is rebuilt whenever the sizes differ, as on
    // the first frame.
    if (mHoleWarnings.size() != mChains.size()) {
        for (HoleWarning* warning : mHoleWarnings) {
            if (warning) {
                warning->removeFromParentAndCleanup(true);
            }
        }
        mHoleWarnings.clear();
        for (const Chain* chain : mChains) {
            HoleWarning* warning = isInert(chain) ? nullptr : HoleWarning::create(chain);
            if (warning) {
                // Over the track, under the balls.
                addChild(warning, 0);
            }
            mHoleWarnings.push_back(warning);
        }
    }
    for (size_t i = 0; i < mChains.size(); ++i) {
        if (mHoleWarnings[i]) {
            mHoleWarnings[i]->setWarning(!mSuccess && HoleWarning::nearHole(mChains[i]));
        }
    }
}

void Map::gameOver()
{
    // The flag is set before the chains are told, so a chain that reports its end again from
    // enterGameOver() gets false from reachedEnd().
    mGameOver = true;
    for (Chain* chain : mChains) {
        chain->enterGameOver();
    }
}

bool Map::shootAble() const
{
    return everyChainInPlay([](const Chain* c) { return c->isReadyForShot(); });
}

bool Map::notPresentBall() const
{
    return everyChainInPlay([](const Chain* c) { return c->getLevelTotalBall() <= 0; });
}

// Takes its colour from a random ball of the first chain that has any, so common colours come more
// often: 10 red balls among 40 give red one time in four. Empty chains are skipped, which also
// keeps the remainder from dividing by zero; with no balls anywhere the colour is left to
// randomBall().
Ball* Map::genBallInGame() const
{
    for (const Chain* chain : mChains) {
        if (chain->mBalls.empty()) {
            continue;
        }
        const auto pick = static_cast<std::size_t>(lrand48() % static_cast<long>(chain->mBalls.size()));
        const int colour = chain->mBalls[pick]->getType();
        return Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
    }
    return Ball::randomBall(Ball::kColumns, Ball::kRows, Ball::kFrames);
}

bool Map::nothing() const
{
    return everyChainInPlay([](const Chain* c) { return c->isPassed(); });
}

// The share of the level's balls that is gone. With a sum of 300 over three chains of 100, one of
// them inert, the total is 200; 50 balls still on the paths or to come give 1 - 50 / 200 = 0.75.
float Map::computePercent() const
{
    // A chain without a path never brings its balls, so they count on neither side.
    int total = mSumBallCount;
    int remaining = 0;
    for (const Chain* chain : mChains) {
        if (isInert(chain)) {
            total -= chain->getInitRollInBallCount() + chain->getLevelTotalBall();
        } else {
            remaining += static_cast<int>(chain->mBalls.size()) + chain->getLevelTotalBall();
        }
    }
    if (total <= 0) {
        return 0;
    }
    // Fired balls join the chains, so early on more balls can stand on the paths than
    // the level brought; the bar then stays empty rather than run backwards.
    return std::clamp(1.0f - static_cast<float>(remaining) / static_cast<float>(total), 0.0f, 1.0f);
}

void Map::playRollingSound()
{
    // Never two loops at once.
    stopRollingSound();
    mRollingSoundId = DDConfig::shareConfig()->playEffect("sounds/rolling.mp3", true);
}

void Map::stopRollingSound()
{
    // An id of 0 stands for no sound playing, so stopping twice is harmless.
    if (mRollingSoundId != 0) {
        DDConfig::shareConfig()->stopEffect(mRollingSoundId);
    }
    mRollingSoundId = 0;
}

void Map::mapResume()
{
    // Only the first chain is asked whether it is still rolling in. The empty test must come
    // first, as front() needs an element.
    if (!mChains.empty() && mChains.front()->getCurState() == mChains.front()->getRollInState()) {
        playRollingSound();
    }
}

void Map::playSuccessAwardCoinAnimation()
{
    bool anyInPlay = false;
    for (Chain* chain : mChains) {
        if (!isInert(chain)) {
            anyInPlay = true;
            chain->playSuccessAwardAnimation();
        }
    }
    // Without a chain in play no award ends, so the tips would never come.
    if (!anyInPlay) {
        checkSuccessAwardAnimOvered();
    }
}

void Map::checkSuccessAwardAnimOvered()
{
    // Awards can end at different times: a call made while another chain's award still runs stops
    // here, and the one that finds them all over shows the tips.
    if (!everyChainInPlay([](const Chain* c) { return c->getSucAwardAnimOvered(); })) {
        return;
    }
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->showSuccessTips();
    }
}

// ---------------------------------------------------------------------------------
// Shots

void Map::beginCollisioned(Chain* chain)
{
    // The present state makes the move itself, and the chain then counts as not ready, so
    // shootAble() is false until it is made ready again.
    chain->getCurState()->toChainCollisionState(chain->getCollisionState());
    chain->setReadyForShot(false);
}

void Map::checkCollision(Ball* ball, PhysicsHandler* handler)
{
    // Removing the ball or its handler from the tree may drop the last other reference, and the
    // ball is still used after that.
    plat::RefPtr<Ball> keep(ball);
    PlayfieldListener* scene = PlayfieldListener::of(this);
    // Ends the flight before any chain is changed, so the handler cannot test the same ball again.
    // The handler must not be touched afterwards.
    auto removeFlight = [&] {
        handler->unregistUpdateHandler();
        handler->removeFromParentAndCleanup(true);
    };

    const int kind = ball->getBallState();
    // These balls work from the shooter without touching a chain, so they are dealt with before
    // any hit test, and every chain goes through the collision state.
    if (actsAtShooter(kind)) {
        if (scene) {
            scene->resetCombo();
            if (kind == kFogBall) {
                scene->resetCEl();
            }
        }
        removeFlight();
        const int colour = ball->getType();
        ball->removeFromParentAndCleanup(true);
        for (Chain* chain : mChains) {
            beginCollisioned(chain);
            if (kind == kLightingBall) {
                lightingProcess(nullptr);
            } else {
                fogProcess(colour);
            }
            afterPropBallCollision();
        }
        return;
    }

    if (const ChainHit hit = chainHitAt(ball->getPosition()); hit.chain) {
        Chain* chain = hit.chain;
        const int index = hit.index;
        if (scene) {
            scene->resetCombo();
        }
        removeFlight();
        beginCollisioned(chain);
        if (kind == kArrowBall) {
            if (scene) {
                scene->resetCEl();
            }
            ball->removeFromParentAndCleanup(true);
            chain->processArrowBall(index);
            // Whatever the arrow found, the chain must take shots again.
            if (chain->getCurState() == chain->getCollisionState()) {
                chain->checkJointBack();
                chain->changeStateAfterCollision();
            }
            return;
        }
        // The ball itself joins the chain, so it loses its tail but is not destroyed. The side is
        // worked out before pushBall(), which needs it as an argument.
        ball->removeChildByTag(FireLayer::kTailTag);
        const bool tailSide = chain->computeInsertPosition(ball, index);
        chain->pushBall(ball, index, tailSide);
        return;
    }

    // No chain was hit, so none will report back through chainReady(); the shooter has to be freed
    // here. A miss leaves the combo as it was.
    if (offCanvas(ball->getPosition(), ball->getContentSize())) {
        removeFlight();
        ball->removeFromParentAndCleanup(true);
        shooterReady();
    }
}

Map::ChainHit Map::chainHitAt(const plat::Point& at, int framesAhead) const
{
    // The first chain touched takes the ball; no other is asked.
    for (Chain* chain : mChains) {
        // A negative index means no touch. Chains are asked in the order they were added, so the
        // earlier one wins where two tracks cross.
        const int index = chain->collisionAt(at, framesAhead);
        if (index >= 0) {
            return { chain, index };
        }
    }
    return {};
}

bool Map::offCanvas(const plat::Point& at, const plat::Size& size)
{
    // The whole ball must be outside: one 40 wide is off the left edge at x = -20 but not at -19.
    return at.x - size.width / 2 >= kCanvasWidth || at.x + size.width / 2 <= 0
        || at.y - size.height / 2 >= kCanvasHeight || at.y + size.height / 2 <= 0;
}

// ---------------------------------------------------------------------------------
// What the chains report

plat::Node* Map::effectLayer()
{
    // Without a game scene the parent stands in; it is null while the map has none, which the
    // show() functions of the fog and lightning accept.
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        return scene->effectLayer();
    }
    return getParent();
}

bool Map::ballsIn(const plat::Rect& rect)
{
    for (const Chain* chain : mChains) {
        for (const auto& ball : chain->mBalls) {
            if (ball->isVisible() && rect.containsPoint(ball->getPosition())) {
                return true;
            }
        }
    }
    return false;
}

int Map::propBallDue(float dt)
{
    // No prop ball is made while the shooter waits for a ball to land or a rain to end.
    if (!mFireLayer || !mFireLayer->getCanShoot() || !mPropFactory || !mPropFactory->genProp(dt)) {
        // genProp() is asked last, so it gets no time while the shooter is blocked or absent.
        return kNormalBall;
    }
    return mPropFactory->propType();
}

// The score, the counts in a row and the goals are the game scene's; a playfield shown
// without one keeps none.
void Map::addScore(int points)
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->addScore(points);
    }
}

void Map::addAwardCoins(int coins)
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->addAwardCoins(coins);
    }
}

void Map::increaseCEl(const plat::Point& where)
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->increaseCEl(where);
    }
}

void Map::resetCEl()
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->resetCEl();
    }
}

void Map::meetingRemoved(int colour, const plat::Point& where)
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        // The removed balls are counted before the goals are checked, so the check can already
        // take this group into account.
        scene->processJewels(colour, where);
        scene->increaseCombo(where);
        scene->checkGameAndTask();
    }
}

void Map::checkGameAndTask()
{
    if (PlayfieldListener* scene = PlayfieldListener::of(this)) {
        scene->checkGameAndTask();
    }
}

void Map::rollInStarted()
{
    // Several chains may roll in together; the first starts the loop and the others leave it
    // running.
    if (!isRollingSoundPlaying()) {
        playRollingSound();
    }
}

void Map::rollInEnded()
{
    // The first chain to finish stops the sound and turns on the progress and, for a timed task,
    // the clock; both take effect in update().
    stopRollingSound();
    mUpdateGameProgress = true;
    if (mTask && mTask->hasTimeTask()) {
        mUpdateTaskTime = true;
    }
}

bool Map::reachedEnd()
{
    // Only the first chain to arrive gets true; later arrivals change nothing.
    if (mGameOver) {
        return false;
    }
    gameOver();
    mUpdateTaskTime = false;
    return true;
}

void Map::chainReady()
{
    shooterReady();
}

void Map::chainPropWork(int propIndex)
{
    // Any index other than kPropBack counts as the pause prop.
    if (propIndex == kPropBack) {
        back_prop_work();
    } else {
        pause_prop_work();
    }
}

void Map::setCanShoot(bool can)
{
    if (mFireLayer) {
        mFireLayer->setCanShoot(can);
    }
}

void Map::shooterReady()
{
    // While fire rains the shooter waits for the last meteor, whatever lands meanwhile.
    if (!mFireRaining) {
        setCanShoot(true);
    }
}

Json::Value Map::dump() const
{
    // Most entries are plain flags and counters; shootAble and percent are worked out afresh from
    // the chains, and nothing is changed.
    Json::Value out(Json::objectValue);
    out["gameBegin"] = mGameBegin;
    out["gameOver"] = mGameOver;
    out["success"] = mSuccess;
    out["canUseProp"] = mCanUseProp;
    out["shootAble"] = shootAble();
    out["propCanShoot"] = mPropCanShoot;
    out["symbolsFlying"] = mProping;
    out["continueArrow"] = mContinueArrow;
    out["passedArrowTime"] = mPassedArrowTime;
    out["fireRaining"] = mFireRaining;
    out["meteorsFalling"] = mMeteorAnimCounter;
    out["percent"] = computePercent();
    return out;
}
