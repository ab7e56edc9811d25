// What a chain shows besides its balls: the back and pause props (their stars and ice),
// the start stars and the end vortex, the coins of the win run; and its dump.
#include "chain/Chain.h"

#include "chain/AnimationSprite.h"
#include "chain/ChainListener.h"
#include "chain/PropMarks.h"
#include "progress/DDConfig.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Draws and times the chain's effects, and starts the back and pause props on the chain. The two
// props exclude each other: starting one clears the other's flag and takes down its effect. The
// start stars and the back stars share mBeginStars, so one set has to go before the other is laid.
// The star run and the ice each run on a timer with its own key, while the win coins are driven by
// actions whose last one reports the end to the listener.
const char* const kBackStarTimer = "backBeginStarUpdate";
const char* const kIceTimer = "sequceIceAnimation";
} // namespace

// ---------------------------------------------------------------------------------
// The back and pause props

void Chain::checkPauseAndBack(bool pause, bool back)
{
    if (!pause && !back) {
        return;
    }
    // Both in one run: one of the two, at random.
    const bool backWins = pause && back ? lrand48() % 2 == 1 : back;
    DDConfig::shareConfig()->playEffect(kPropInfos[backWins ? kPropBack : kPropPause].sound);
    // Goes to the listener instead of starting the prop here; a chain's own part lies in
    // startBackProp and startPauseProp.
    ChainListener::current()->chainPropWork(backWins ? kPropBack : kPropPause);
}

void Chain::startBackProp()
{
    // The ice timer has to stop before the ice comes off, or it would go on icing balls on the
    // next frame.
    unschedule(kIceTimer);
    removePauseAnimationSprite();
    playBackAnimation();
    PropMarks::backStarted(*this);
    // Zeroed so that a back prop used during another one runs its full length again. With the
    // speed at 1, backUpdate moves one point a call.
    mBackedLength = 0;
    mNeedBack = true;
    mNeedPause = false;
    mCurSpeed = 1;
}

void Chain::startPauseProp()
{
    removeBackAnimation();
    mNeedPause = true;
    mNeedBack = false;
    // A pause used during another one counts its time from zero again.
    mPausedTime = 0;
    playPauseAnimation();
    PropMarks::pauseStarted(*this);
}

// The stars hang in the playfield, so emptying the list alone would leave them on show there.
void Chain::removeStars()
{
    for (auto& star : mBeginStars) {
        star->removeFromParentAndCleanup(true);
    }
    mBeginStars.clear();
}

void Chain::playBackAnimation()
{
    // Whatever stars are still listed, from the start run or an earlier back run, go first.
    if (!mBeginStars.empty()) {
        removeStars();
        unschedule(kBackStarTimer);
    }
    if (mBalls.empty()) {
        return;
    }
    plat::Texture2D* texture = getTexture2DFromCache("begin_star.png");
    const int head = mBalls.back()->mPathIndex - 1;
    for (int s = 0; s < kBackStarCount; ++s) {
        // Stars lie 35 points apart from just behind the head. With the head at 301 they start at
        // 300, 265 and 230; the tenth would fall on -15 and is put on point 0 instead.
        int index = head - 35 * s;
        if (index < 0) {
            plat::log(plat::Priority::Info, "出现这种错误....");
            index = 0;
        }
        BeginStar* star = BeginStar::createBeginStar(texture);
        if (!star) {
            continue;
        }
        star->setPathIndex(index);
        if (NodePoint* point = pointAt(index)) {
            star->setPosition(point->mX, point->mY);
        }
        addToPlayfield(star, mStartZOrder);
        mBeginStars.emplace_back(star);
    }
    schedule([this](float dt) { backBeginStarUpdate(dt); }, kBackStarTimer);
}

// Moves each star kStarStep points towards the entry, following the path's drawing levels,
// whatever the balls do.
void Chain::backBeginStarUpdate(float)
{
    for (auto& star : mBeginStars) {
        star->setPathIndex(std::max(star->getPathIndex() - kStarStep, 0));
        if (NodePoint* point = pointAt(star->getPathIndex())) {
            setDrawingLevel(star.get(), point->mZOrder);
            star->setPosition(point->mX, point->mY);
        }
    }
    // The last star was laid nearest the entry, so it arrives first and ends the run for all of
    // them: from 48 it goes to 24, then to 0, and the others vanish with it.
    if (mBeginStars.empty() || mBeginStars.back()->getPathIndex() <= 0) {
        removeStars();
        unschedule(kBackStarTimer);
    }
}

void Chain::removeBackAnimation()
{
    unschedule(kBackStarTimer);
    removeStars();
}

void Chain::playPauseAnimation()
{
    schedule([this](float dt) { sequceIceAnimation(dt); }, kIceTimer);
}

void Chain::sequceIceAnimation(float)
{
    // The ice spreads from the head towards the tail, one ball a frame.
    for (auto it = mBalls.rbegin(); it != mBalls.rend(); ++it) {
        Ball* ball = it->get();
        // The scan comes from the head, so a ball on point 0 means the ones after it are at the
        // entry too. They get no ice and the spreading ends.
        if (ball->mPathIndex <= 0) {
            unschedule(kIceTimer);
            return;
        }
        // The ice child itself marks a ball as done, so there is no counter to keep. A ball put in
        // while the timer runs is found by the next scan.
        if (!ball->getChildByTag(kIceTag)) {
            if (plat::Sprite* ice
                = plat::Sprite::createWithTexture(getTexture2DFromCache("pause_animation.png"))) {
                ice->setPosition(18, 18);
                ball->addChild(ice, 0, kIceTag);
            }
            return;
        }
    }
    // Reached when every ball already has ice, or the chain is empty.
    unschedule(kIceTimer);
}

void Chain::removePauseAnimationSprite()
{
    for (auto& ball : mBalls) {
        if (ball->getChildByTag(kIceTag)) {
            // Reported while the ice is still on the ball, before the child is removed.
            PropMarks::iceShattered(*ball);
            ball->removeChildByTag(kIceTag);
        }
    }
}

// ---------------------------------------------------------------------------------
// Stars and the end vortex

void Chain::beginStar()
{
    plat::Texture2D* texture = getTexture2DFromCache("begin_star.png");
    NodePoint* entry = pointAt(0);
    if (!entry) {
        return;
    }
    // All the stars start stacked on the first path point; nothing here spreads them out.
    for (int i = 0; i < kStartStarCount; ++i) {
        BeginStar* star = BeginStar::createBeginStar(texture);
        if (!star) {
            return;
        }
        star->setPathIndex(0);
        star->setPosition(entry->mX, entry->mY);
        star->setRotation(entry->mAngle);
        // The first five stay as created, then each is a sixteenth of 255 fainter: the sixth gets
        // 239 and the twentieth 15.
        if (i > 4) {
            star->setOpacity(static_cast<uint8_t>(static_cast<int>(255.0 - (i - 4) * 255 * 0.0625)));
        }
        addToPlayfield(star, mStartZOrder);
        mBeginStars.emplace_back(star);
    }
}

void Chain::initEddy()
{
    // mTotalPointsCount must agree with the points loaded; an index off the path gives null and no
    // vortex is made.
    NodePoint* end = pointAt(mTotalPointsCount - 1);
    EddySprite* eddy = EddySprite::createEddySprite(getTexture2DFromCache("eddy.png"));
    if (!eddy || !end) {
        return;
    }
    mEddy = eddy;
    eddy->setPosition(end->mX, end->mY);
    addToPlayfield(eddy, 0);
    eddy->startAnimation();
}

// ---------------------------------------------------------------------------------
// Winning

void Chain::playSuccessAwardAnimation()
{
    const int s = mSuccessLastPointIndex;
    // One coin for each full 60 points left between the head's last place and the end. With 1000
    // points and the head last at 399, that is 600 / 60 = 10 coins, on points 399 to 939.
    const int n = (mTotalPointsCount - s - 1) / 60;
    ChainListener* level = ChainListener::current();
    // With no coin there is no action to report the end, so it is reported at once.
    if (n < 1) {
        mSucAwardAnimOvered = true;
        level->checkSuccessAwardAnimOvered();
        return;
    }
    // The whole award is credited up front, not as the coins appear.
    level->addAwardCoins(n);
    plat::Texture2D* texture = getTexture2DFromCache("coin_tag.png");
    for (int i = 0; i < n; ++i) {
        plat::Sprite* coin = plat::Sprite::createWithTexture(texture);
        NodePoint* point = pointAt(s + 60 * i);
        if (!coin || !point) {
            continue;
        }
        coin->setScale(0.6f);
        // All coins are made in one go and stay hidden until their delay is over.
        coin->setVisible(false);
        coin->setPosition(point->mX, point->mY);
        coin->setRotation(point->mAngle);
        addChild(coin);
        // Every third coin, from the first on, brings the sound as well, so sounds come 0.15
        // seconds apart.
        plat::FiniteTimeAction* show = i % 3 == 0
            ? plat::CallFuncN::create([this](plat::Node* node) { playSuccessAwardSound(node); })
            : plat::CallFuncN::create([this](plat::Node* node) { showSuccessAwardCoin(node); });
        // The last coin has the longest delay and so finishes last; only it reports the end. With
        // ten coins it appears after 0.45 seconds and is done at 1.45.
        plat::FiniteTimeAction* end = i < n - 1
            ? plat::CallFuncN::create(&Chain::removeNode)
            : plat::CallFuncN::create([this](plat::Node* node) { checkSuccessAwardAnimOvered(node); });
        coin->runAction(plat::Sequence::create({ plat::DelayTime::create(0.05f * static_cast<float>(i)), show,
            plat::MoveBy::create(1.0f, plat::Point(0, 160)), end }));
    }
}

void Chain::showSuccessAwardCoin(plat::Node* node)
{
    static const int frames[] = { 0, 1, 2, 3, 4 };
    AnimationSprite* sparkle
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache("suc_effect.png"), 5, 1, 5);
    if (sparkle) {
        // The sparkle is the chain's child, not the coin's, so it stays in place while the coin
        // rises. It removes itself after its five frames.
        sparkle->setPosition(node->getPosition());
        addChild(sparkle);
        sparkle->animation(frames, 5, 0.1f, &Chain::removeNode);
    }
    node->setVisible(true);
}

void Chain::playSuccessAwardSound(plat::Node* node)
{
    showSuccessAwardCoin(node);
    DDConfig::shareConfig()->playEffect("sounds/suc_boom.mp3");
}

void Chain::checkSuccessAwardAnimOvered(plat::Node* node)
{
    removeNode(node);
    // Set before the listener is told, so a listener that asks this chain during the call already
    // finds it finished.
    mSucAwardAnimOvered = true;
    ChainListener::current()->checkSuccessAwardAnimOvered();
}

// ---------------------------------------------------------------------------------
// Dump

Json::Value Chain::dump() const
{
    Json::Value out(Json::objectValue);
    // Indexed by the state's type number, so the order must follow the DDState constants. A type
    // outside the table, or no state, gives "none".
    static const char* const names[]
        = { "beginStar", "rollIn", "collision", "game", "jointBack", "", "gameOver" };
    const int type = mCurState ? mCurState->getStateType() : -1;
    out["state"] = type >= 0 && type <= 6 ? names[type] : "none";
    Json::Value balls(Json::arrayValue);
    // Listed as in mBalls, tail first.
    for (const auto& ball : mBalls) {
        Json::Value entry(Json::objectValue);
        entry["colour"] = ball->getType();
        entry["kind"] = ball->getBallState();
        entry["pathIndex"] = ball->mPathIndex;
        entry["z"] = ball->getZOrder();
        entry["x"] = ball->getPositionX();
        entry["y"] = ball->getPositionY();
        balls.append(entry);
    }
    out["balls"] = balls;
    out["toSupply"] = mLevelTotalBall;
    return out;
}

Json::Value Chain::dumpChains(const std::vector<Chain*>& chains)
{
    Json::Value out(Json::arrayValue);
    for (const Chain* chain : chains) {
        // Null entries are skipped, so positions in the result can differ from those in the list.
        if (chain) {
            out.append(chain->dump());
        }
    }
    return out;
}
