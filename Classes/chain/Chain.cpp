// The chain model: building on its path, the moves along it (rolling in, the push from
// the tail, the back prop's run backwards, the game-over run) and the closing of gaps.
// Shots and matching are in ChainMatching.cpp, the chain's effects in ChainEffects.cpp.
#include "chain/Chain.h"

#include "chain/ChainListener.h"
#include "chain/PropMarks.h"
#include "chain/states/BeginStarState.h"
#include "chain/states/CollisionState.h"
#include "chain/states/GameOverState.h"
#include "chain/states/GameState.h"
#include "chain/states/JointBackState.h"
#include "chain/states/RollInState.h"
#include "common/NodeCreation.h"
#include "progress/DDConfig.h"

#include "platform/core/Log.h"

#include <algorithm>

// Balls move here by path index alone: movers work out new indices and placeBall turns each one
// into position, rotation and drawing level. The list mBalls runs from tail to head, and all gap
// arithmetic relies on that order. Each frame updateChain hands over to the current state object.
// For gaps, subsection cuts the chain into touching segments, checkJointBack records the gaps
// whose two edges share a colour, checkBackArray pulls those shut, and jointBackUpdate plays the
// recoil. The path and its end index must be set before balls are placed, and onEnter must have
// run before any step that supplies balls.
Chain* Chain::create()
{
    return initAndAutorelease(new Chain, &Chain::init);
}

Chain::Chain()
    : mBeginStarState(std::make_unique<BeginStarState>())
    , mRollInState(std::make_unique<RollInState>())
    , mCollisionState(std::make_unique<CollisionState>())
    , mGameState(std::make_unique<GameState>())
    , mJointBackState(std::make_unique<JointBackState>())
    , mGameOverState(std::make_unique<GameOverState>())
{
    // Points into one of the state objects owned above, so it stays valid as long as the chain
    // does. setCurState takes no ownership either.
    mCurState = mBeginStarState.get();
}

Chain::~Chain()
{
    // The vortex is a child of the playfield, not of the chain, so it would stay on show after the
    // chain is gone if it weren't taken off here.
    if (mEddy) {
        mEddy->removeFromParentAndCleanup(true);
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
    // The states get their chain and type number on entering, and entering again only sets the
    // same values. The ball factory is built once, from the listener's level number, so the
    // listener must be in place by then.
    for (const auto& [state, type] : states) {
        state->setChain(this);
        state->setStateType(type);
    }
    if (!mBallFactory) {
        mBallFactory = std::make_unique<BallFactory>(ChainListener::current()->levelNumber());
    }
}

void Chain::updateChain(float dt)
{
    // Noted before the state runs, so when the last balls go in this frame the index still tells
    // where the head stood. playSuccessAwardAnimation lays its coins from there to the end of the
    // path.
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

// Swaps the two ball levels, 1 and 4. Any other value is logged and gives 0.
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

// Gives null, after logging, for an index off the path, so callers have to check. The point stays
// owned by mNodePoints.
NodePoint* Chain::pointAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(mNodePoints.size())) {
        plat::logAssert(kBallSource, "pointAt", __LINE__);
        return nullptr;
    }
    return mNodePoints[at(index)].get();
}

// A node with a parent goes through reorderChild so that the parent sorts it anew; one without a
// parent just keeps the value for later. The early return spares balls that stay on their level a
// reorder on every step.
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
    // With no path loaded `last` is -1; the inner max keeps the clamp's upper bound from falling
    // below its lower one. The ball then gets index 0 but is neither moved nor turned.
    if (index < 0 || index > last) {
        plat::logAssert(kBallSource, "placeBall", __LINE__);
        index = std::clamp(index, 0, std::max(last, 0));
    }
    ball->mPathIndex = index;
    if (NodePoint* point = last >= 0 ? mNodePoints[at(index)].get() : nullptr) {
        ball->setPosition(point->mX, point->mY);
        ball->setRotation(point->mAngle + 90.0f);
        setDrawingLevel(ball, point->mZOrder);
    }
}

// The chain must already hang in the playfield. Without a parent the node only gets its level and
// isn't added anywhere.
void Chain::addToPlayfield(plat::Node* node, int z)
{
    if (plat::Node* playfield = getParent()) {
        playfield->addChild(node, z);
    } else {
        plat::logAssert(kBallSource, "addToPlayfield", __LINE__);
        node->setZOrder(z);
    }
}

// Looks the ball up by identity, not by colour or place. A negative `from` counts as 0, and -1
// means the ball is no longer in the chain.
int Chain::indexOfBall(const Ball* ball, int from) const
{
    for (int i = std::max(from, 0); i < ballCount(); ++i) {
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
    if (start < 0 || start >= ballCount()) {
        plat::logAssert(kBallSource, "backContinueBall", __LINE__);
        return;
    }
    out->push_back(mBalls[at(start)].get());
    // The budget is the distance the push can bridge, and gaps wider than touching use it up. With
    // a budget of 8 and excess gaps of 0, 3 and 5, the first ball joins free, the second leaves 5,
    // and the third is left out because 5 is not less than 5. Overlapping balls join without
    // giving budget back.
    int remaining = budget;
    for (int j = start + 1; j < ballCount(); ++j) {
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

// Moves the tail-side group that a push from `start` reaches. Only the front ball advances by the
// speed; the rest are laid out behind it, so gaps inside the group close at once. At speed 8,
// balls at 0, S and 2S+3 (S being kBallSpacing) end at 11, S+11 and 2S+11. A start past the list,
// as with an empty chain, does nothing.
void Chain::pushBallForward(int start, int budget)
{
    if (start >= ballCount()) {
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
    // The front stops at the end index and the balls behind pack up against it.
    placeBall(front, std::min(front->mPathIndex + mCurSpeed, mEndPointIndex));
    const int frontIndex = front->mPathIndex;
    const int behind = static_cast<int>(group.size()) - 1;
    for (int k = 1; k <= behind; ++k) {
        Ball* ball = group[at(behind - k)];
        ball->setDir(true);
        // Balls that the spacing would put before the path's start are held on point 0.
        placeBall(ball, std::max(frontIndex - kBallSpacing * k, 0));
    }
    // Balls ahead may have been paused by feedBall or checkJointBack while they waited; once the
    // push reaches them they roll again.
    for (Ball* ball : group) {
        if (!ball->isAnimating() && ball->getBallState() == kNormalBall) {
            ball->resumeAnimation(Ball::kRollingInterval);
        }
    }
}

// Advances the whole chain, then adds at most one ball behind the tail. Unlike feedBall, it takes
// nothing from mLevelTotalBall.
void Chain::rollInStep()
{
    Ball* ball = nullptr;
    if (!mBalls.empty()) {
        for (const auto& each : mBalls) {
            placeBall(each.get(), std::min(each->mPathIndex + mCurSpeed, mEndPointIndex));
        }
        const int tail = mBalls.front()->mPathIndex;
        // Until the tail has gone a full ball's spacing in, a new ball would need an index below
        // 0.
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
        // Placed exactly touching the old tail: a tail at kBallSpacing + 5 puts the new ball on
        // point 5. This keeps the chain free of gaps whatever the speed.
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

// Supplies one ball from the level's stock, if the entry has room. A tail at kBallSpacing + 4
// leaves a room of 4, so the ball goes in touching at point 4; a tail at 3 * kBallSpacing leaves
// more than one ball's room, so it starts at 0 instead.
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
    // Counted only once a ball is really in the chain; the early returns above leave the stock as
    // it was. isPassed depends on this count.
    --mLevelTotalBall;
}

// Runs each ball on by the speed without looking at spacing. With the last point at 999 and a
// speed of 10, a ball at 985 goes to 995, then is hidden on 999. Hidden balls stay in mBalls, and
// the chain is dead when its tail, the last to arrive, gets there.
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

// Only the head is tested, since no ball stands further along. Whether reaching the end counts is
// left to the listener's answer.
bool Chain::checkGameOver()
{
    if (mBalls.empty() || mBalls.back()->mPathIndex < mEndPointIndex) {
        return false;
    }
    return ChainListener::current()->reachedEnd();
}

// An empty list isn't enough: while there is stock left, feedBall can start the chain again at
// point 0.
bool Chain::isPassed() const
{
    return mBalls.empty() && mLevelTotalBall < 1;
}

void Chain::enterGameOver()
{
    setCurState(getGameOverState());
    setCurSpeed(kGameOverSpeed);
}

// The back prop: every ball runs backwards until the chain has gone back its length.
void Chain::backUpdate()
{
    if (mCurSpeed < 1) {
        plat::logAssert(kBallSource, "backUpdate", __LINE__);
    }
    // Each ball steps back on its own and stops at 0, so balls near the entry can pile up there
    // while those ahead keep coming.
    for (auto it = mBalls.rbegin(); it != mBalls.rend(); ++it) {
        Ball* ball = it->get();
        if (!ball->isAnimating() && ball->getBallState() == kNormalBall) {
            ball->resumeAnimation(Ball::kRollingInterval);
        }
        ball->setDir(false);
        placeBall(ball, std::max(ball->mPathIndex - mCurSpeed, 0));
    }
    // The length run is summed from the speed. At the speed of 1 set by startBackProp, a prop
    // value of 200 would take 200 calls.
    mBackedLength += mCurSpeed;
    if (static_cast<float>(mBackedLength) >= DDConfig::shareConfig()->getPropValue(kPropBack)) {
        mBackedLength = 0;
        mNeedBack = false;
        PropMarks::backEnded(*this);
        // Piling up at the entry can have closed gaps, and the run set waiting segments rolling,
        // so the segments are worked out afresh and those ahead are paused again.
        checkJointBack();
    }
}

// ---------------------------------------------------------------------------------
// Gaps

void Chain::getContinueBall(int start, std::vector<Ball*>* out) const
{
    if (start < 0 || start >= ballCount()) {
        return;
    }
    out->push_back(mBalls[at(start)].get());
    for (int j = start + 1; j < ballCount(); ++j) {
        // Only a distance above kBallSpacing breaks the run; touching and overlapping balls both
        // belong together.
        if (mBalls[at(j)]->mPathIndex - mBalls[at(j - 1)]->mPathIndex > kBallSpacing) {
            break;
        }
        out->push_back(mBalls[at(j)].get());
    }
}

// Splits the chain into touching runs, tail first, with every ball in exactly one. The loop ends
// because getContinueBall gives at least the start ball for any valid start.
void Chain::subsection(std::vector<std::vector<Ball*>>* out) const
{
    int start = 0;
    while (start < ballCount()) {
        std::vector<Ball*> segment;
        getContinueBall(start, &segment);
        start += static_cast<int>(segment.size());
        out->push_back(std::move(segment));
    }
}

// Rebuilds mBackArray, whose entries each hold the ball behind a gap followed by the whole segment
// ahead of it. For segments red-red, red-green and blue, the first gap gives the entry red, red,
// green, and the second gives none because green and blue differ. Clearing comes before the size
// check, so a chain without gaps leaves nothing to pull.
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
        // Counted references keep these balls alive even after they leave mBalls, so
        // checkBackArray can still look them up.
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

// Pulls each recorded segment one step back towards the ball behind its gap. Returns true only
// when a gap has closed and the chain was switched to its recoil; at most one closing is handled
// in a call.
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
            // The rebuild clears mBackArray, which `entry` refers into, so the loop can't go on
            // after it.
            checkJointBack();
            return false;
        }

        Ball* first = entry[1].get();
        // Suppose the segment starts 12 points beyond touching. Steps of kPullStep bring that to
        // 7, then 2; the next would overshoot to -3, so the target snaps to exactly one spacing
        // from the edge.
        int target = first->mPathIndex - kPullStep;
        const bool closed = target - edge->mPathIndex <= kBallSpacing;
        if (closed) {
            target = edge->mPathIndex + kBallSpacing;
        }
        // Starts at 1 because entry 0 is the edge ball, which stands still. The rest are laid out
        // from the target at exact spacing.
        for (std::size_t k = 1; k < entry.size(); ++k) {
            Ball* ball = entry[k].get();
            ball->setDir(false);
            if (!ball->isAnimating() && ball->getBallState() == kNormalBall) {
                ball->resumeAnimation(Ball::kRollingInterval);
            }
            // Balls that a push piled up on the last point stay on the path.
            placeBall(ball, std::min(target + kBallSpacing * static_cast<int>(k - 1), mTotalPointsCount - 1));
        }
        if (!closed || edge->getDismissed()) {
            continue;
        }

        // Colour, place and a reference to the ball are taken now, because the removal and the
        // rebuild below can drop the entry that holds it.
        const int colour = edge->getType();
        const plat::Point meeting = edge->getPosition();
        plat::RefPtr<Ball> keepEdge(edge);
        int removed = 0;
        if (normalCheckDismiss(edge, p, &removed, false)) {
            ChainListener::current()->meetingRemoved(colour, meeting);
        }
        checkJointBack();
        // `q` was found before the removal, so the balls taken out shift it down: 9 with 3 removed
        // gives 6. The recoil starts from this ball and works towards the tail, and it runs even
        // if nothing matched.
        mJointIndex = q - removed;
        if (mJointIndex < 0) {
            plat::log(plat::Priority::Info, "出现这种情况");
            // With 0, jointBackUpdate ends the recoil on its first call.
            mJointIndex = 0;
        }
        getCurState()->toChainJointBackState(getJointBackState());
        return true;
    }
    return false;
}

void Chain::forwardContinueBall(std::vector<Ball*>* out, int start, int budget) const
{
    if (start < 0 || start >= ballCount()) {
        plat::logAssert(kBallSource, "forwardContinueBall", __LINE__);
        return;
    }
    out->push_back(mBalls[at(start)].get());
    // The mirror of backContinueBall, collecting towards the tail, so the last entry is the one
    // nearest the tail. With a budget of 10, gaps of 4 and then 6 take in the first ball and stop
    // at the second.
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
    if (mBalls.empty() || mJointIndex == 0 || mJointIndex >= ballCount()) {
        mBackDistance = 0;
        getCurState()->toChainGameState(getGameState());
        return;
    }
    std::vector<Ball*> group;
    forwardContinueBall(&group, mJointIndex, kRecoilStep);
    // The recoil stops where it reaches the segment behind: recoiling on would push the
    // group's balls over that segment's.
    int step = kRecoilStep;
    // The ball just behind the group, or -1 when the group reaches down to the tail and nothing
    // can block it.
    const int behind = mJointIndex - static_cast<int>(group.size());
    if (behind >= 0 && !group.empty()) {
        // A gap of 4 inside the group leaves 6 of the budget, so a gap of 7 ends the group. The
        // room is then 7, less than a full step: the group moves 7 and the recoil ends.
        const int room = group.back()->mPathIndex - mBalls[at(behind)]->mPathIndex - kBallSpacing;
        step = std::clamp(room, 0, kRecoilStep);
    }
    for (Ball* ball : group) {
        ball->setDir(false);
        placeBall(ball, std::max(ball->mPathIndex - step, 0));
    }
    // mBackDistance counts the steps already made: the tenth call finds 90, and 90 + 10 passes 99,
    // so a free recoil covers 100 points in ten calls. It is zeroed on the way out, so the next
    // one starts fresh.
    if (step < kRecoilStep || mBackDistance + kRecoilStep > kRecoilLength - 1) {
        mBackDistance = 0;
        getCurState()->toChainGameState(getGameState());
    } else {
        mBackDistance += kRecoilStep;
    }
}
