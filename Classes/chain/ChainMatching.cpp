// A chain taking a shot: the hit test, the landing, the runs it removes, the prop balls
// a chain makes and what happens when one goes.
#include "chain/Chain.h"

#include "chain/AnimManager.h"
#include "chain/ChainListener.h"
#include "chain/RemovedProps.h"
#include "common/BallKind.h"
#include "progress/DDConfig.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdlib>

// ---------------------------------------------------------------------------------
// Shots

int Chain::collisionWithBall(Ball* fired) const
{
    return collisionAt(fired->getPosition());
}

// Walks from index 0, the tail, towards the head and returns the first ball in reach rather than
// the nearest: if balls 4 and 5 both touch the shot, the answer is 4. Returns -1 when none is
// touched. With framesAhead above zero, the balls are tested where they will have rolled to by
// then.
int Chain::collisionAt(const plat::Point& firedAt, int framesAhead) const
{
    const bool rolls = rollsAhead(framesAhead);
    int ahead = 0;
    for (int i = 0; i < ballCount(); ++i) {
        const Ball* ball = mBalls[at(i)].get();
        plat::Point place = ball->getPosition();
        int level = ball->getZOrder();
        if (rolls) {
            // Has to run for each ball, even one skipped further down, because the next ball's
            // place is built on this result.
            ahead = stepAhead(i, ahead, framesAhead);
            // Rolling stops at the end point, yet a ball already past it is not pulled back: with
            // the end at 500 and a ball at 520, the limit for that ball is 520.
            const NodePoint* point = pointAt(std::min(ahead, std::max(mEndPointIndex, ball->mPathIndex)));
            if (!point) {
                continue;
            }
            place = plat::Point(point->mX, point->mY);
            level = point->mZOrder;
        }
        // Balls under a bridge cannot be hit.
        if (level != 4) {
            continue;
        }
        // The fired ball touches one within a ball's width.
        constexpr float reach = kBallSpacing;
        const float dx = place.x - firedAt.x;
        const float dy = place.y - firedAt.y;
        // A cheap box test that spares most distant balls the squared distance.
        if (absFloat(dx) > reach || absFloat(dy) > reach) {
            continue;
        }
        if (dx * dx + dy * dy <= reach * reach) {
            return i;
        }
    }
    return -1;
}

// The forecast holds only while the chain rolls forward undisturbed. In any other state the
// callers fall back on where the balls stand now.
bool Chain::rollsAhead(int framesAhead) const
{
    return framesAhead > 0 && mCurState == getGameState() && !mNeedPause && !mNeedBack && mBackArray.empty()
        && mCurSpeed >= 1 && !mBalls.empty();
}

// Gives the path index of one ball after framesAhead frames, where behind is the result for the
// ball at index - 1. If the spacing were 40, with speed 2 and 3 frames, a tail at 100 goes to 106,
// a ball at 140 is pushed to 146, and one at 200 stays because 186 is less.
int Chain::stepAhead(int index, int behind, int framesAhead) const
{
    // Each ball stands where it is or one ball ahead of the ball behind it, whichever
    // is further on: the tail's push, frame after frame, in one sum.
    if (index == 0) {
        const int tail = mBalls[at(0)]->mPathIndex;
        // While balls are still to come, one fed in far behind the tail rolls up to it
        // first and the tail waits.
        if (mLevelTotalBall > 0 && tail - kBallSpacing > kBallSpacing) {
            // The newcomer has rolled for one frame less, and the tail moves only once that ball
            // plus one spacing passes it. With spacing 40, speed 2 and 10 frames, that sum is 58,
            // so a tail at 100 has not moved.
            return std::max(tail, (framesAhead - 1) * mCurSpeed + kBallSpacing);
        }
        return tail + framesAhead * mCurSpeed;
    }
    return std::max(mBalls[at(index)]->mPathIndex, behind + kBallSpacing);
}

// Sums the pushes from the tail up to index, with the same limit as collisionAt, so both agree on
// where a ball will be. A bad index yields 0, which is also a real path index, so callers check
// the range first.
int Chain::pathIndexAhead(int index, int framesAhead) const
{
    if (index < 0 || index >= ballCount()) {
        return 0;
    }
    const int now = mBalls[at(index)]->mPathIndex;
    if (!rollsAhead(framesAhead)) {
        return now;
    }
    int ahead = 0;
    for (int i = 0; i <= index; ++i) {
        ahead = stepAhead(i, ahead, framesAhead);
    }
    return std::min(ahead, std::max(mEndPointIndex, now));
}

// True means the shot goes in on the tail side of the hit ball, false on its head side. A bad
// index is logged and answered with true.
bool Chain::computeInsertPosition(Ball* fired, int index) const
{
    if (index < 0 || index >= ballCount()) {
        plat::logAssert(kBallSource, "computeInsertPosition", __LINE__);
        return true;
    }
    const Ball* hit = mBalls[at(index)].get();
    return tailSideOf(hit->mPathIndex, hit->getPosition(), fired->getPosition());
}

// Projects the line from the shot to the hit ball onto the path's direction. With direction (1,
// 0), the hit ball at (100, 0) and the shot at (90, 20), the offset is (10, -20) and the product
// 10, so the shot is on the tail side. A tie also counts as the tail side.
bool Chain::tailSideOf(int p, const plat::Point& hitAt, const plat::Point& firedAt) const
{
    // At the last point the path's direction comes from the point before it.
    const int from = p + 1 < mTotalPointsCount ? p : p - 1;
    const NodePoint* a = pointAt(std::max(from, 0));
    const NodePoint* b = pointAt(std::max(from, 0) + 1);
    if (!a || !b) {
        return true;
    }
    const plat::Point direction(b->mX - a->mX, b->mY - a->mY);
    const plat::Point offset = hitAt - firedAt;
    return direction.dot(offset) >= 0.0f;
}

// Finds the seam a shot would enter by, half a spacing before or after the hit ball's forecast
// place. Both outputs are written only on success; tailSide may be null, seam may not.
bool Chain::insertSeam(
    const plat::Point& firedAt, int index, int framesAhead, plat::Point* seam, bool* tailSide) const
{
    if (index < 0 || index >= ballCount()) {
        return false;
    }
    const int p = pathIndexAhead(index, framesAhead);
    const NodePoint* hit = pointAt(p);
    if (!hit) {
        return false;
    }
    const bool behind = tailSideOf(p, plat::Point(hit->mX, hit->mY), firedAt);
    const int half = kBallSpacing / 2;
    const NodePoint* point = pointAt(std::clamp(behind ? p - half : p + half, 0, mTotalPointsCount - 1));
    if (!point) {
        return false;
    }
    *seam = plat::Point(point->mX, point->mY);
    if (tailSide) {
        *tailSide = behind;
    }
    return true;
}

// Starts the landing: the shot glides to its place while the balls in front make room. The shot
// joins mBalls only when its glide ends, in pushAnimationCallback, but the pushed balls get their
// new path indices at once.
void Chain::pushBall(Ball* fired, int index, bool tailSide)
{
    if (index < 0 || index >= ballCount()) {
        plat::logAssert(kBallSource, "pushBall", __LINE__);
        return;
    }
    Ball* hit = mBalls[at(index)].get();
    // magicBallDismiss later takes its colour from this ball.
    mFirstCollisionBall = hit;
    const int p = hit->mPathIndex;
    const int last = mTotalPointsCount - 1;
    // On the tail side the shot takes over the hit ball's own place and that ball moves on; on the
    // head side it lands one spacing further, never past the last point.
    const int landing = tailSide ? p : std::min(p + kBallSpacing, last);
    // Kept in a member because the action below holds its address and reads it when the glide
    // ends. The index counts places in the list as it is now, so the list must not change in
    // between.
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
    } else if (index + 1 < ballCount()) {
        // The shot needs the next ball at least two spacings from the hit one. With spacing 40 and
        // a distance of 50, the next ball is pushed by 30; from 80 on, nothing moves.
        const int d = mBalls[at(index + 1)]->mPathIndex - p;
        if (d <= 2 * kBallSpacing - 1) {
            first = index + 1;
            room = 2 * kBallSpacing - d;
        }
    }
    if (first >= 0) {
        mBalls[at(first)]->setPushOffset(room);
        pushed.push_back(mBalls[at(first)].get());
        for (int j = first + 1; j < ballCount(); ++j) {
            // The free room between two balls soaks up part of the push. With spacing 40, a push
            // of 40 meeting a distance of 55 passes on 25, and a distance of 80 or more ends it.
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
        // Near the end of the path several balls may be held at the last point together.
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

// Runs when the shot's glide ends: puts the ball into the list, then acts on its kind. Magic and
// boom balls return early, since afterPropBallCollision rebuilds the gaps and leaves the collision
// state for every chain; the other kinds do both at the end here.
void Chain::pushAnimationCallback(plat::Node* node, void* data)
{
    auto* fired = static_cast<Ball*>(node);
    plat::RefPtr<Ball> keep(fired);
    // Without an index the ball goes to the end of the list, the head side.
    int index = data ? *static_cast<int*>(data) : ballCount();
    index = std::clamp(index, 0, ballCount());
    if (NodePoint* point = pointAt(fired->mPathIndex)) {
        setDrawingLevel(fired, point->mZOrder);
    }
    fired->startRolling();
    // Must come before the checks below, which look for neighbours around index in the list.
    mBalls.insert(mBalls.begin() + index, keep);

    ChainListener* level = ChainListener::current();
    switch (fired->getBallState()) {
    case kMagicBall:
        level->increaseCEl(fired->getPosition());
        // Made plain before the removal starts, so whatever runs from there sees an ordinary ball.
        fired->setBallState(kNormalBall);
        magicBallDismiss(fired, index, nullptr);
        level->afterPropBallCollision();
        return;
    case kColorfulBall:
        level->increaseCEl(fired->getPosition());
        fired->setBallState(kNormalBall);
        colorfulCheckDismiss(fired, index, nullptr);
        break;
    case kBoomBall:
        level->increaseCEl(fired->getPosition());
        fired->setBallState(kNormalBall);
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

// Removes balls whose dismissed flag the caller has already set; clearDismissedBall would leave
// them in the chain otherwise. The order of the run, tail first, numbers the score animations. The
// raw pointers must not be used after the clearing.
void Chain::dismissRun(const std::vector<Ball*>& run, bool hide)
{
    RemovedProps held;
    for (std::size_t j = 0; j < run.size(); ++j) {
        Ball* ball = run[j];
        if (hide) {
            ball->setVisible(false);
        }
        ball->setMarkDeleted(true);
        // Props are gathered while the balls are still there and set off after the clearing, so
        // their effects meet a chain without the removed balls.
        held.add(*ChainListener::current(), this, ball);
        AnimManager::playDismissBallAnimation(ball);
        AnimManager::playScoreAnimation(static_cast<int>(j), ball);
    }
    clearDismissedBall();
    held.setOff(*this);
}

// Gathers the touching balls of one colour on both sides of index and removes them if there are at
// least three, the given ball included. A removal with direct set adds to the row; one without it,
// like a failed match, breaks the row. removed may be null, and otherwise gets the count or 0.
bool Chain::normalCheckDismiss(Ball* ball, int index, int* removed, bool direct)
{
    if (index < 0 || index >= ballCount()) {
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
        // A gap wider than one spacing ends the run even if the colour goes on beyond it.
        if (mBalls[at(k + 1)]->mPathIndex - candidate->mPathIndex > kBallSpacing
            || candidate->getType() != colour || candidate->getDismissed()) {
            break;
        }
        run.push_back(mBalls[at(k)].get());
    }
    // The walk went outwards from the ball, so 5, 4, 3 becomes 3, 4, 5 and the head side can be
    // appended in order.
    std::reverse(run.begin(), run.end());
    for (int k = index + 1; k < ballCount(); ++k) {
        const Ball* candidate = mBalls[at(k)].get();
        if (candidate->mPathIndex - mBalls[at(k - 1)]->mPathIndex > kBallSpacing
            || candidate->getType() != colour || candidate->getDismissed()) {
            break;
        }
        run.push_back(mBalls[at(k)].get());
    }

    ChainListener* level = ChainListener::current();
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

// Unlike a normal match this has no minimum: the ball goes even alone, and the two sides may
// differ in colour. Red, red, the shot, blue loses all four. Balls off level 4 end a side.
void Chain::colorfulCheckDismiss(Ball* ball, int index, int* removed)
{
    if (index < 0 || index >= ballCount()) {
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
    if (index + 1 < ballCount()) {
        const int colour = mBalls[at(index + 1)]->getType();
        for (int k = index + 1; k < ballCount(); ++k) {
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
    ChainListener::current()->checkGameAndTask();
}

// Gives the ball the colour of the one it hit, so it goes along with the balls of that colour,
// which the listener removes from every chain. Relies on pushBall having set mFirstCollisionBall.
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
    return ChainListener::current()->magicBallDismiss(colour, removed);
}

// Takes out just the ball that was hit; nothing is inserted and no colours are compared.
void Chain::processArrowBall(int index)
{
    if (index < 0 || index >= ballCount()) {
        plat::logAssert(kBallSource, "processArrowBall", __LINE__);
        return;
    }
    // This reference keeps the ball alive after the erase, for the prop, the animation and the
    // removal from its parent.
    plat::RefPtr<Ball> hit = mBalls[at(index)];
    mBalls.erase(mBalls.begin() + index);
    hit->setDismissed(true);
    RemovedProps held;
    held.add(*ChainListener::current(), this, hit.get());
    held.setOff(*this);
    AnimManager::playDismissBallAnimation(hit.get());
    hit->removeFromParentAndCleanup(true);
    ChainListener::current()->checkGameAndTask();
    // The erased ball may leave a gap, so the joints are checked before the chain takes another
    // shot.
    checkJointBack();
    changeStateAfterCollision();
}

// Drops the balls that carry both flags and keeps the rest in order; a ball with only one of them
// stays.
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
    const int kind = ChainListener::current()->propBallDue(dt);
    if (kind == kNormalBall) {
        return;
    }
    // At least two balls are needed: the tail is never chosen, and a single ball would make the
    // modulus below zero.
    const int n = ballCount();
    if (n <= 1) {
        return;
    }
    // Draws from 0 to n - 2, so there is always a ball ahead of the draw. With five balls and a
    // draw of 2, the order tried is 3, 4, 2, 1.
    const int r = static_cast<int>(lrand48() % (n - 1));
    auto qualifies = [this](int i) {
        const Ball* ball = mBalls[at(i)].get();
        return ball->mPathIndex > 0 && ball->getZOrder() == 4 && ball->getBallState() == kNormalBall;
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

// Turns a plain ball into a prop ball in place, keeping its colour and its position in the chain.
// The shrinking flash is decoration: without its texture the ball changes all the same.
void Chain::becomeProp(Ball* ball, int kind)
{
    DDConfig::shareConfig()->playEffect("sounds/prop_appear.mp3");
    ball->setBallState(kind);
    if (ball->isAnimating()) {
        ball->pauseAnimation();
    }
    ball->startPropTimer();
    ball->setCurrentIndex(Ball::kPropFrameBase + propEffectIndex(kind));
    if (plat::Texture2D* texture = getPropEffectTexture(propEffectIndex(kind))) {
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

// The state and the ready flag are set before the listener is told, so a shot fired in answer
// finds the chain ready.
void Chain::changeStateAfterCollision()
{
    getCurState()->toChainGameState(getGameState());
    mReadyForShot = true;
    ChainListener::current()->chainReady();
}
