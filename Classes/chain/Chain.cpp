#include "chain/Chain.h"

#include "chain/AnimManager.h"
#include "chain/states/BeginStarState.h"
#include "chain/ChainListener.h"
#include "chain/states/CollisionState.h"
#include "progress/DDConfig.h"
#include "chain/states/GameOverState.h"
#include "chain/states/GameState.h"
#include "chain/states/JointBackState.h"
#include "chain/states/RollInState.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>

namespace {
const char* const kBackStarTimer = "backBeginStarUpdate";
const char* const kIceTimer = "sequceIceAnimation";
const char* const kBallSource = "Classes/Chain";

ChainListener* listener()
{
    return ChainListener::current();
}

int count(const Chain::BallList& balls)
{
    return static_cast<int>(balls.size());
}

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}
} // namespace

Chain* Chain::create()
{
    auto* chain = new Chain;
    if (chain->init()) {
        chain->autorelease();
        return chain;
    }
    delete chain;
    return nullptr;
}

Chain::Chain()
    : mBeginStarState(std::make_unique<BeginStarState>())
    , mRollInState(std::make_unique<RollInState>())
    , mCollisionState(std::make_unique<CollisionState>())
    , mGameState(std::make_unique<GameState>())
    , mJointBackState(std::make_unique<JointBackState>())
    , mGameOverState(std::make_unique<GameOverState>())
{
    mCurState = mBeginStarState.get();
}

Chain::~Chain()
{
    if (mEddy) {
        mEddy->removeFromParentAndCleanup(true);
    }
    for (NodePoint* point : mNodePoints) {
        delete point;
    }
}

bool Chain::init()
{
    return Node::init();
}

void Chain::onEnter()
{
    Node::onEnter();
    const std::pair<DDState*, int> states[] = {
        { mBeginStarState.get(), DDState::kBeginStar },
        { mRollInState.get(), DDState::kRollIn },
        { mCollisionState.get(), DDState::kCollision },
        { mGameState.get(), DDState::kGame },
        { mJointBackState.get(), DDState::kJointBack },
        { mGameOverState.get(), DDState::kGameOver },
    };
    for (const auto& [state, type] : states) {
        state->setChain(this);
        state->setStateType(type);
    }
    if (!mBallFactory) {
        mBallFactory = std::make_unique<BallFactory>(listener()->levelNumber());
    }
}

void Chain::updateChain(float dt)
{
    if (!mBalls.empty()) {
        mSuccessLastPointIndex = mBalls.back()->mPathIndex;
    }
    if (mCurState) {
        mCurState->update(dt);
    }
}

// ---------------------------------------------------------------------------------
// Path

void Chain::markPath()
{
    markPathLevels(mNodePoints, mTotalPointsCount, mStartZOrder, &Chain::oppositeZorder);
}

int Chain::oppositeZorder(int z)
{
    if (z == 1) {
        return 4;
    }
    if (z == 4) {
        return 1;
    }
    plat::log(plat::Priority::Error, " [Chain::oppositeZorder] Error !!!!!!");
    return 0;
}

NodePoint* Chain::pointAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(mNodePoints.size())) {
        plat::logAssert(kBallSource, "pointAt", __LINE__);
        return nullptr;
    }
    return mNodePoints[at(index)];
}

void Chain::setDrawingLevel(plat::Node* node, int z)
{
    if (node->getZOrder() == z) {
        return;
    }
    if (plat::Node* parent = node->getParent()) {
        parent->reorderChild(node, z);
    } else {
        node->setZOrder(z);
    }
}

void Chain::placeBall(Ball* ball, int index)
{
    // A ball always stands on the path: an index off it is our own fault, logged and
    // brought back to the nearest end.
    const int last = static_cast<int>(mNodePoints.size()) - 1;
    if (index < 0 || index > last) {
        plat::logAssert(kBallSource, "placeBall", __LINE__);
        index = std::clamp(index, 0, std::max(last, 0));
    }
    ball->mPathIndex = index;
    if (NodePoint* point = last >= 0 ? mNodePoints[at(index)] : nullptr) {
        ball->setPosition(point->mX, point->mY);
        ball->setRotation(point->mAngle + 90.0f);
        setDrawingLevel(ball, point->mZOrder);
    }
}

void Chain::addToPlayfield(plat::Node* node, int z)
{
    if (plat::Node* playfield = getParent()) {
        playfield->addChild(node, z);
    } else {
        plat::logAssert(kBallSource, "addToPlayfield", __LINE__);
        node->setZOrder(z);
    }
}

int Chain::indexOfBall(const Ball* ball, int from) const
{
    for (int i = std::max(from, 0); i < count(mBalls); ++i) {
        if (mBalls[at(i)].get() == ball) {
            return i;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------
// Movement

void Chain::backContinueBall(std::vector<Ball*>* out, int start, int budget) const
{
    if (start < 0 || start >= count(mBalls)) {
        plat::logAssert(kBallSource, "backContinueBall", __LINE__);
        return;
    }
    out->push_back(mBalls[at(start)].get());
    int remaining = budget;
    for (int j = start + 1; j < count(mBalls); ++j) {
        const int excess = mBalls[at(j)]->mPathIndex - (mBalls[at(j - 1)]->mPathIndex + kBallSpacing);
        if (excess > 0) {
            if (excess >= remaining) {
                break;
            }
            remaining -= excess;
        }
        out->push_back(mBalls[at(j)].get());
    }
}

void Chain::pushBallForward(int start, int budget)
{
    if (start >= count(mBalls)) {
        return;
    }
    if (mCurSpeed < 1) {
        plat::logAssert(kBallSource, "pushBallForward", __LINE__);
    }
    std::vector<Ball*> group;
    backContinueBall(&group, start, budget);
    if (group.empty()) {
        plat::logAssert(kBallSource, "pushBallForward", __LINE__);
        return;
    }
    // The group stays packed at exactly one ball apart behind its front.
    Ball* front = group.back();
    front->setDir(true);
    placeBall(front, std::min(front->mPathIndex + mCurSpeed, mEndPointIndex));
    const int frontIndex = front->mPathIndex;
    const int behind = static_cast<int>(group.size()) - 1;
    for (int k = 1; k <= behind; ++k) {
        Ball* ball = group[at(behind - k)];
        ball->setDir(true);
        placeBall(ball, std::max(frontIndex - kBallSpacing * k, 0));
    }
    for (Ball* ball : group) {
        if (!ball->isAnimating() && ball->getBallState() == 0) {
            ball->resumeAnimation(Ball::kRollingInterval);
        }
    }
}

void Chain::rollInStep()
{
    Ball* ball = nullptr;
    if (!mBalls.empty()) {
        for (const auto& each : mBalls) {
            placeBall(each.get(), std::min(each->mPathIndex + mCurSpeed, mEndPointIndex));
        }
        const int tail = mBalls.front()->mPathIndex;
        if (tail <= kBallSpacing - 1) {
            return;
        }
        if (mEndPointIndex < tail - kBallSpacing) {
            plat::logAssert("Classes/RollInState", "update", __LINE__);
        }
        ball = mBallFactory ? mBallFactory->genBallOnChain() : nullptr;
        if (!ball) {
            return;
        }
        placeBall(ball, tail - kBallSpacing);
        mBalls.insert(mBalls.begin(), plat::RefPtr<Ball>(ball));
    } else {
        ball = mBallFactory ? mBallFactory->genBallOnChain() : nullptr;
        if (!ball) {
            return;
        }
        placeBall(ball, 0);
        mBalls.emplace_back(ball);
    }
    ball->startRolling();
    addToPlayfield(ball, ball->getZOrder());
}

void Chain::feedBall()
{
    if (mLevelTotalBall <= 0) {
        return;
    }
    int index = 0;
    if (!mBalls.empty()) {
        const int room = mBalls.front()->mPathIndex - kBallSpacing;
        if (room < 0) {
            return;
        }
        if (room > kBallSpacing) {
            // The tail has run far in: the new ball starts a segment of its own, and
            // the balls ahead wait until it catches up.
            for (const auto& each : mBalls) {
                if (each->isAnimating()) {
                    each->pauseAnimation();
                }
            }
        } else {
            index = room;
        }
    }
    Ball* ball = mBallFactory ? mBallFactory->genBallOnChain() : nullptr;
    if (!ball) {
        return;
    }
    placeBall(ball, index);
    // Fed balls come in on the entry's level, whatever the point says.
    ball->setZOrder(mStartZOrder);
    ball->startRolling();
    addToPlayfield(ball, mStartZOrder);
    mBalls.insert(mBalls.begin(), plat::RefPtr<Ball>(ball));
    --mLevelTotalBall;
}

void Chain::quickMoveToEndPoint()
{
    if (mDead) {
        return;
    }
    const int last = mTotalPointsCount - 1;
    for (const auto& ball : mBalls) {
        int index = ball->mPathIndex + mCurSpeed;
        if (index >= last) {
            ball->setVisible(false);
            index = last;
        }
        placeBall(ball.get(), index);
    }
    // An empty chain has nothing left to run in: it counts as dead, or a level
    // with one emptied chain would never see its failure screen.
    if (mBalls.empty() || mBalls.front()->mPathIndex >= last) {
        mDead = true;
    }
}

bool Chain::checkGameOver()
{
    if (mBalls.empty() || mBalls.back()->mPathIndex < mEndPointIndex) {
        return false;
    }
    ChainListener* level = listener();
    if (level->isGameOver()) {
        return false;
    }
    level->gameOver();
    level->setUpdateTaskTime(false);
    return true;
}

bool Chain::isPassed() const
{
    return mBalls.empty() && mLevelTotalBall < 1;
}

void Chain::enterGameOver()
{
    setCurState(getGameOverState());
    setCurSpeed(kGameOverSpeed);
}

// ---------------------------------------------------------------------------------
// Shots

int Chain::collisionWithBall(Ball* fired) const
{
    const plat::Point firedAt = fired->getPosition();
    for (int i = 0; i < count(mBalls); ++i) {
        const Ball* ball = mBalls[at(i)].get();
        // Balls under a bridge cannot be hit.
        if (ball->getZOrder() != 4) {
            continue;
        }
        const float dx = ball->getPositionX() - firedAt.x;
        const float dy = ball->getPositionY() - firedAt.y;
        if (absFloat(dx) > 36.0f || absFloat(dy) > 36.0f) {
            continue;
        }
        if (dx * dx + dy * dy <= 1296.0f) {
            return i;
        }
    }
    return -1;
}

bool Chain::computeInsertPosition(Ball* fired, int index) const
{
    if (index < 0 || index >= count(mBalls)) {
        plat::logAssert(kBallSource, "computeInsertPosition", __LINE__);
        return true;
    }
    const Ball* hit = mBalls[at(index)].get();
    const int p = hit->mPathIndex;
    // At the last point the path's direction comes from the point before it.
    const int from = p + 1 < mTotalPointsCount ? p : p - 1;
    const NodePoint* a = pointAt(std::max(from, 0));
    const NodePoint* b = pointAt(std::max(from, 0) + 1);
    if (!a || !b) {
        return true;
    }
    const plat::Point direction(b->mX - a->mX, b->mY - a->mY);
    const plat::Point offset = hit->getPosition() - fired->getPosition();
    return direction.dot(offset) >= 0.0f;
}

void Chain::pushBall(Ball* fired, int index, bool tailSide)
{
    if (index < 0 || index >= count(mBalls)) {
        plat::logAssert(kBallSource, "pushBall", __LINE__);
        return;
    }
    Ball* hit = mBalls[at(index)].get();
    mFirstCollisionBall = hit;
    const int p = hit->mPathIndex;
    const int last = mTotalPointsCount - 1;
    const int landing = tailSide ? p : std::min(p + kBallSpacing, last);
    mInsertIndex = tailSide ? index : index + 1;
    fired->mPathIndex = landing;

    if (NodePoint* point = pointAt(landing)) {
        fired->runAction(plat::Sequence::create({
            plat::Spawn::create({ plat::MoveTo::create(0.1f, plat::Point(point->mX, point->mY)),
                plat::RotateTo::create(0.1f, point->mAngle + 90.0f) }),
            plat::CallFuncND::create(
                [this](plat::Node* node, void* data) { pushAnimationCallback(node, data); }, &mInsertIndex),
        }));
    }

    // Offsets from the indices before anything moves: the push runs forward only
    // through balls that would otherwise overlap, using up the free room in
    // front.
    std::vector<Ball*> pushed;
    int first = -1;
    int room = 0;
    if (tailSide) {
        first = index;
        room = kBallSpacing;
    } else if (index + 1 < count(mBalls)) {
        const int d = mBalls[at(index + 1)]->mPathIndex - p;
        if (d <= 2 * kBallSpacing - 1) {
            first = index + 1;
            room = 2 * kBallSpacing - d;
        }
    }
    if (first >= 0) {
        mBalls[at(first)]->setPushOffset(room);
        pushed.push_back(mBalls[at(first)].get());
        for (int j = first + 1; j < count(mBalls); ++j) {
            const int excess = mBalls[at(j)]->mPathIndex - mBalls[at(j - 1)]->mPathIndex - kBallSpacing;
            if (excess >= room) {
                break;
            }
            room -= excess;
            mBalls[at(j)]->setPushOffset(room);
            pushed.push_back(mBalls[at(j)].get());
        }
    }
    for (Ball* ball : pushed) {
        const int target = std::min(ball->mPathIndex + ball->getPushOffset(), last);
        ball->mPathIndex = target;
        if (NodePoint* point = pointAt(target)) {
            setDrawingLevel(ball, point->mZOrder);
            ball->runAction(
                plat::Spawn::create({ plat::MoveTo::create(0.1f, plat::Point(point->mX, point->mY)),
                    plat::RotateTo::create(0.1f, point->mAngle + 90.0f) }));
        }
    }
}

void Chain::pushAnimationCallback(plat::Node* node, void* data)
{
    auto* fired = static_cast<Ball*>(node);
    plat::RefPtr<Ball> keep(fired);
    int index = data ? *static_cast<int*>(data) : count(mBalls);
    index = std::clamp(index, 0, count(mBalls));
    if (NodePoint* point = pointAt(fired->mPathIndex)) {
        setDrawingLevel(fired, point->mZOrder);
    }
    fired->startRolling();
    mBalls.insert(mBalls.begin() + index, keep);

    ChainListener* level = listener();
    switch (fired->getBallState()) {
    case 3: // magic
        level->increaseCEl(fired->getPosition());
        fired->setBallState(0);
        magicBallDismiss(fired, index, nullptr);
        level->afterPropBallCollision();
        return;
    case 6: // colorful
        level->increaseCEl(fired->getPosition());
        fired->setBallState(0);
        colorfulCheckDismiss(fired, index, nullptr);
        break;
    case 7: // boom
        level->increaseCEl(fired->getPosition());
        fired->setBallState(0);
        level->boomProcess(fired, nullptr);
        level->afterPropBallCollision();
        return;
    default:
        if (normalCheckDismiss(fired, index, nullptr, true)) {
            level->checkGameAndTask();
        }
        break;
    }
    checkJointBack();
    changeStateAfterCollision();
}

void Chain::dismissRun(const std::vector<Ball*>& run, bool hide)
{
    bool pause = false;
    bool back = false;
    for (std::size_t j = 0; j < run.size(); ++j) {
        Ball* ball = run[j];
        if (hide) {
            ball->setVisible(false);
        }
        ball->setMarkDeleted(true);
        if (ball->getBallState() == 1) {
            back = true;
        } else if (ball->getBallState() == 2) {
            pause = true;
        } else {
            listener()->checkWillDismissBall(this, ball);
        }
        AnimManager::playDismissBallAnimation(ball);
        AnimManager::playScoreAnimation(static_cast<int>(j), ball);
    }
    clearDismissedBall();
    checkPauseAndBack(pause, back);
}

bool Chain::normalCheckDismiss(Ball* ball, int index, int* removed, bool direct)
{
    if (index < 0 || index >= count(mBalls)) {
        plat::logAssert(kBallSource, "normalCheckDismiss", __LINE__);
        if (removed) {
            *removed = 0;
        }
        return false;
    }
    const int colour = ball->getType();
    std::vector<Ball*> run { ball };
    for (int k = index - 1; k >= 0; --k) {
        const Ball* candidate = mBalls[at(k)].get();
        if (mBalls[at(k + 1)]->mPathIndex - candidate->mPathIndex > kBallSpacing
            || candidate->getType() != colour || candidate->getDismissed()) {
            break;
        }
        run.push_back(mBalls[at(k)].get());
    }
    std::reverse(run.begin(), run.end());
    for (int k = index + 1; k < count(mBalls); ++k) {
        const Ball* candidate = mBalls[at(k)].get();
        if (candidate->mPathIndex - mBalls[at(k - 1)]->mPathIndex > kBallSpacing
            || candidate->getType() != colour || candidate->getDismissed()) {
            break;
        }
        run.push_back(mBalls[at(k)].get());
    }

    ChainListener* level = listener();
    if (run.size() < 3) {
        level->resetCEl();
        DDConfig::shareConfig()->playEffect("sounds/collision.mp3");
        if (removed) {
            *removed = 0;
        }
        return false;
    }
    if (direct) {
        level->increaseCEl(ball->getPosition());
    } else {
        level->resetCEl();
    }
    DDConfig::shareConfig()->playEffect("sounds/blast.mp3");
    if (removed) {
        *removed = static_cast<int>(run.size());
    }
    for (Ball* each : run) {
        each->setDismissed(true);
    }
    dismissRun(run, false);
    return true;
}

void Chain::colorfulCheckDismiss(Ball* ball, int index, int* removed)
{
    if (index < 0 || index >= count(mBalls)) {
        plat::logAssert(kBallSource, "colorfulCheckDismiss", __LINE__);
        if (removed) {
            *removed = 0;
        }
        return;
    }
    // Each side follows the colour of the ball next to the colorful one; at an
    // end of the chain only the side that exists is followed.
    std::vector<Ball*> run { ball };
    if (index > 0) {
        const int colour = mBalls[at(index - 1)]->getType();
        for (int k = index - 1; k >= 0; --k) {
            const Ball* candidate = mBalls[at(k)].get();
            if (mBalls[at(k + 1)]->mPathIndex - candidate->mPathIndex > kBallSpacing
                || candidate->getZOrder() != 4 || candidate->getType() != colour
                || candidate->getDismissed()) {
                break;
            }
            run.push_back(mBalls[at(k)].get());
        }
    }
    std::reverse(run.begin(), run.end());
    if (index + 1 < count(mBalls)) {
        const int colour = mBalls[at(index + 1)]->getType();
        for (int k = index + 1; k < count(mBalls); ++k) {
            const Ball* candidate = mBalls[at(k)].get();
            if (candidate->mPathIndex - mBalls[at(k - 1)]->mPathIndex > kBallSpacing
                || candidate->getZOrder() != 4 || candidate->getType() != colour
                || candidate->getDismissed()) {
                break;
            }
            run.push_back(mBalls[at(k)].get());
        }
    }
    if (removed) {
        *removed = static_cast<int>(run.size());
    }
    for (Ball* each : run) {
        each->setDismissed(true);
    }
    dismissRun(run, true);
    listener()->checkGameAndTask();
}

bool Chain::magicBallDismiss(Ball* ball, int, int* removed)
{
    if (!mFirstCollisionBall) {
        plat::logAssert(kBallSource, "magicBallDismiss", __LINE__);
        if (removed) {
            *removed = 0;
        }
        return false;
    }
    const int colour = mFirstCollisionBall->getType();
    ball->setType(colour);
    return listener()->magicBallDismiss(colour, removed);
}

void Chain::processArrowBall(int index)
{
    if (index < 0 || index >= count(mBalls)) {
        plat::logAssert(kBallSource, "processArrowBall", __LINE__);
        return;
    }
    plat::RefPtr<Ball> hit = mBalls[at(index)];
    mBalls.erase(mBalls.begin() + index);
    if (hit->getBallState() == 2) {
        checkPauseAndBack(true, false);
    } else if (hit->getBallState() == 1) {
        checkPauseAndBack(false, true);
    } else {
        hit->setDismissed(true);
        listener()->checkWillDismissBall(this, hit.get());
    }
    AnimManager::playDismissBallAnimation(hit.get());
    hit->removeFromParentAndCleanup(true);
    listener()->checkGameAndTask();
    checkJointBack();
    changeStateAfterCollision();
}

void Chain::clearDismissedBall()
{
    BallList kept;
    kept.reserve(mBalls.size());
    for (auto& ball : mBalls) {
        if (ball->getDismissed() && ball->getMarkDeleted()) {
            ball->removeFromParentAndCleanup(true);
        } else {
            kept.push_back(ball);
        }
    }
    mBalls.swap(kept);
}

void Chain::randomGenPropBall(float dt)
{
    ChainListener* level = listener();
    if (!level->canShoot() || !level->genProp(dt)) {
        return;
    }
    const int kind = level->propType();
    const int n = count(mBalls);
    if (n <= 1) {
        return;
    }
    const int r = static_cast<int>(lrand48() % (n - 1));
    auto qualifies = [this](int i) {
        const Ball* ball = mBalls[at(i)].get();
        return ball->mPathIndex > 0 && ball->getZOrder() == 4 && ball->getBallState() == 0;
    };
    // Ahead of the draw first, then back towards (never onto) the tail.
    for (int i = r + 1; i < n; ++i) {
        if (qualifies(i)) {
            becomeProp(mBalls[at(i)].get(), kind);
            return;
        }
    }
    for (int i = r; i >= 1; --i) {
        if (qualifies(i)) {
            becomeProp(mBalls[at(i)].get(), kind);
            return;
        }
    }
    plat::log(plat::Priority::Info, "----------这次就生成不了了!!!");
}

void Chain::becomeProp(Ball* ball, int kind)
{
    DDConfig::shareConfig()->playEffect("sounds/prop_appear.mp3");
    ball->setBallState(kind);
    if (ball->isAnimating()) {
        ball->pauseAnimation();
    }
    ball->startPropTimer();
    ball->setCurrentIndex(Ball::kPropFrameBase + kind - 1);
    if (plat::Texture2D* texture = getPropEffectTexture(kind - 1)) {
        if (plat::Sprite* flash = plat::Sprite::createWithTexture(texture)) {
            flash->setPosition(18, 18);
            flash->setScale(1.4f);
            ball->addChild(flash);
            flash->runAction(plat::Sequence::create(
                { plat::ScaleTo::create(1.0f, 0.44f), plat::CallFuncN::create(&Chain::removeNode) }));
        }
    }
}

void Chain::removeNode(plat::Node* node)
{
    if (node) {
        node->removeFromParentAndCleanup(true);
    }
}

void Chain::changeStateAfterCollision()
{
    getCurState()->toChainGameState(getGameState());
    mReadyForShot = true;
    listener()->setCanShoot(true);
}

// ---------------------------------------------------------------------------------
// Gaps

void Chain::getContinueBall(int start, std::vector<Ball*>* out) const
{
    if (start < 0 || start >= count(mBalls)) {
        return;
    }
    out->push_back(mBalls[at(start)].get());
    for (int j = start + 1; j < count(mBalls); ++j) {
        if (mBalls[at(j)]->mPathIndex - mBalls[at(j - 1)]->mPathIndex > kBallSpacing) {
            break;
        }
        out->push_back(mBalls[at(j)].get());
    }
}

void Chain::subsection(std::vector<std::vector<Ball*>>* out) const
{
    int start = 0;
    while (start < count(mBalls)) {
        std::vector<Ball*> segment;
        getContinueBall(start, &segment);
        start += static_cast<int>(segment.size());
        out->push_back(std::move(segment));
    }
}

void Chain::checkJointBack()
{
    std::vector<std::vector<Ball*>> segments;
    subsection(&segments);
    mBackArray.clear();
    if (segments.size() < 2) {
        return;
    }
    for (std::size_t s = 0; s + 1 < segments.size(); ++s) {
        Ball* edge = segments[s].back();
        if (edge->getType() != segments[s + 1].front()->getType()) {
            continue;
        }
        BallList entry { plat::RefPtr<Ball>(edge) };
        for (Ball* ball : segments[s + 1]) {
            entry.emplace_back(ball);
        }
        mBackArray.push_back(std::move(entry));
    }
    // Only the tail segment rolls; the ones ahead stand until they are reached.
    for (std::size_t s = 1; s < segments.size(); ++s) {
        for (Ball* ball : segments[s]) {
            ball->pauseAnimation();
        }
    }
}

bool Chain::checkBackArray()
{
    for (std::size_t e = 0; e < mBackArray.size(); ++e) {
        const BallList& entry = mBackArray[e];
        if (entry.size() < 2) {
            plat::logAssert(kBallSource, "checkBackArray", __LINE__);
            continue;
        }
        Ball* edge = entry.front().get();
        // Entries are rebuilt after every removal; one that still names a ball gone
        // from the chain is dropped and the entries are built afresh, touching
        // nothing.
        const int p = indexOfBall(edge);
        const int q = p < 0 ? -1 : indexOfBall(entry.back().get(), p);
        if (p < 0 || q < 0) {
            plat::logAssert(kBallSource, "checkBackArray", __LINE__);
            checkJointBack();
            return false;
        }

        Ball* first = entry[1].get();
        int target = first->mPathIndex - kPullStep;
        const bool closed = target - edge->mPathIndex <= kBallSpacing;
        if (closed) {
            target = edge->mPathIndex + kBallSpacing;
        }
        for (std::size_t k = 1; k < entry.size(); ++k) {
            Ball* ball = entry[k].get();
            ball->setDir(false);
            if (!ball->isAnimating() && ball->getBallState() == 0) {
                ball->resumeAnimation(Ball::kRollingInterval);
            }
            // Balls that a push piled up on the last point stay on the path.
            placeBall(ball, std::min(target + kBallSpacing * static_cast<int>(k - 1), mTotalPointsCount - 1));
        }
        if (!closed || edge->getDismissed()) {
            continue;
        }

        const int colour = edge->getType();
        const plat::Point meeting = edge->getPosition();
        plat::RefPtr<Ball> keepEdge(edge);
        int removed = 0;
        if (normalCheckDismiss(edge, p, &removed, false)) {
            ChainListener* level = listener();
            plat::Point where = meeting;
            level->processJewels(colour, where);
            level->increaseCombo(where);
            level->checkGameAndTask();
        }
        checkJointBack();
        mJointIndex = q - removed;
        if (mJointIndex < 0) {
            plat::log(plat::Priority::Info, "出现这种情况");
            mJointIndex = 0;
        }
        getCurState()->toChainJointBackState(getJointBackState());
        return true;
    }
    return false;
}

void Chain::forwardContinueBall(std::vector<Ball*>* out, int start, int budget) const
{
    if (start < 0 || start >= count(mBalls)) {
        plat::logAssert(kBallSource, "forwardContinueBall", __LINE__);
        return;
    }
    out->push_back(mBalls[at(start)].get());
    int remaining = budget;
    for (int a = start; a > 0; --a) {
        const int excess = mBalls[at(a)]->mPathIndex - mBalls[at(a - 1)]->mPathIndex - kBallSpacing;
        if (excess >= remaining) {
            break;
        }
        remaining -= std::max(excess, 0);
        out->push_back(mBalls[at(a - 1)].get());
    }
}

void Chain::jointBackUpdate()
{
    if (mJointIndex < 0) {
        plat::logAssert(kBallSource, "jointBackUpdate", __LINE__);
        mJointIndex = 0;
    }
    // A joint index past the list (balls taken meanwhile) ends the recoil too.
    if (mBalls.empty() || mJointIndex == 0 || mJointIndex >= count(mBalls)) {
        mBackDistance = 0;
        getCurState()->toChainGameState(getGameState());
        return;
    }
    std::vector<Ball*> group;
    forwardContinueBall(&group, mJointIndex, kRecoilStep);
    // The recoil stops where it reaches the segment behind: recoiling on would push the
    // group's balls over that segment's.
    int step = kRecoilStep;
    const int behind = mJointIndex - static_cast<int>(group.size());
    if (behind >= 0 && !group.empty()) {
        const int room = group.back()->mPathIndex - mBalls[at(behind)]->mPathIndex - kBallSpacing;
        step = std::clamp(room, 0, kRecoilStep);
    }
    for (Ball* ball : group) {
        ball->setDir(false);
        placeBall(ball, std::max(ball->mPathIndex - step, 0));
    }
    if (step < kRecoilStep || mBackDistance + kRecoilStep > kRecoilLength - 1) {
        mBackDistance = 0;
        getCurState()->toChainGameState(getGameState());
    } else {
        mBackDistance += kRecoilStep;
    }
}

// ---------------------------------------------------------------------------------
// The back and pause props

void Chain::backUpdate()
{
    if (mCurSpeed < 1) {
        plat::logAssert(kBallSource, "backUpdate", __LINE__);
    }
    for (auto it = mBalls.rbegin(); it != mBalls.rend(); ++it) {
        Ball* ball = it->get();
        if (!ball->isAnimating() && ball->getBallState() == 0) {
            ball->resumeAnimation(Ball::kRollingInterval);
        }
        ball->setDir(false);
        placeBall(ball, std::max(ball->mPathIndex - mCurSpeed, 0));
    }
    mBackedLength += mCurSpeed;
    if (static_cast<float>(mBackedLength) >= DDConfig::shareConfig()->getPropValue(kBackPropIndex)) {
        mBackedLength = 0;
        mNeedBack = false;
        checkJointBack();
    }
}

void Chain::checkPauseAndBack(bool pause, bool back)
{
    ChainListener* level = listener();
    if (pause && back) {
        // Both in one run: one of the two, at random.
        if (lrand48() % 2 == 1) {
            DDConfig::shareConfig()->playEffect("sounds/back.mp3");
            level->backPropWork();
        } else {
            DDConfig::shareConfig()->playEffect("sounds/ice.mp3");
            level->pausePropWork();
        }
    } else if (pause) {
        DDConfig::shareConfig()->playEffect("sounds/ice.mp3");
        level->pausePropWork();
    } else if (back) {
        DDConfig::shareConfig()->playEffect("sounds/back.mp3");
        level->backPropWork();
    }
}

void Chain::startBackProp()
{
    unschedule(kIceTimer);
    removePauseAnimationSprite();
    playBackAnimation();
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
    mPausedTime = 0;
    playPauseAnimation();
}

void Chain::removeStars()
{
    for (auto& star : mBeginStars) {
        star->removeFromParentAndCleanup(true);
    }
    mBeginStars.clear();
}

void Chain::playBackAnimation()
{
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

void Chain::backBeginStarUpdate(float)
{
    for (auto& star : mBeginStars) {
        star->setPathIndex(std::max(star->getPathIndex() - kStarStep, 0));
        if (NodePoint* point = pointAt(star->getPathIndex())) {
            setDrawingLevel(star.get(), point->mZOrder);
            star->setPosition(point->mX, point->mY);
        }
    }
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
        if (ball->mPathIndex <= 0) {
            unschedule(kIceTimer);
            return;
        }
        if (!ball->getChildByTag(kIceTag)) {
            if (plat::Sprite* ice
                = plat::Sprite::createWithTexture(getTexture2DFromCache("pause_animation.png"))) {
                ice->setPosition(18, 18);
                ball->addChild(ice, 0, kIceTag);
            }
            return;
        }
    }
    unschedule(kIceTimer);
}

void Chain::removePauseAnimationSprite()
{
    for (auto& ball : mBalls) {
        ball->removeChildByTag(kIceTag);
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
    for (int i = 0; i < kStartStarCount; ++i) {
        BeginStar* star = BeginStar::createBeginStar(texture);
        if (!star) {
            return;
        }
        star->setPathIndex(0);
        star->setPosition(entry->mX, entry->mY);
        star->setRotation(entry->mAngle);
        if (i > 4) {
            star->setOpacity(static_cast<uint8_t>(static_cast<int>(255.0 - (i - 4) * 255 * 0.0625)));
        }
        addToPlayfield(star, mStartZOrder);
        mBeginStars.emplace_back(star);
    }
}

void Chain::initEddy()
{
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
    const int n = (mTotalPointsCount - s - 1) / 60;
    ChainListener* level = listener();
    if (n < 1) {
        mSucAwardAnimOvered = true;
        level->checkSuccessAwardAnimOvered();
        return;
    }
    level->addAwardCoins(n);
    plat::Texture2D* texture = getTexture2DFromCache("coin_tag.png");
    for (int i = 0; i < n; ++i) {
        plat::Sprite* coin = plat::Sprite::createWithTexture(texture);
        NodePoint* point = pointAt(s + 60 * i);
        if (!coin || !point) {
            continue;
        }
        coin->setScale(0.6f);
        coin->setVisible(false);
        coin->setPosition(point->mX, point->mY);
        coin->setRotation(point->mAngle);
        addChild(coin);
        plat::FiniteTimeAction* show = i % 3 == 0
            ? plat::CallFuncN::create([this](plat::Node* node) { playSuccessAwardSound(node); })
            : plat::CallFuncN::create([this](plat::Node* node) { showSuccessAwardCoin(node); });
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
    mSucAwardAnimOvered = true;
    listener()->checkSuccessAwardAnimOvered();
}

// ---------------------------------------------------------------------------------
// Dump

Json::Value Chain::dump() const
{
    Json::Value out(Json::objectValue);
    static const char* const names[]
        = { "beginStar", "rollIn", "collision", "game", "jointBack", "", "gameOver" };
    const int type = mCurState ? mCurState->getStateType() : -1;
    out["state"] = type >= 0 && type <= 6 ? names[type] : "none";
    Json::Value balls(Json::arrayValue);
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
        if (chain) {
            out.append(chain->dump());
        }
    }
    return out;
}
