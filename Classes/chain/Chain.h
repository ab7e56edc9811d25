#pragma once

#include "chain/Ball.h"
#include "chain/BallFactory.h"
#include "chain/BeginStar.h"
#include "chain/states/DDState.h"
#include "common/Util.h"
#include "chain/EddySprite.h"
#include "level/NodePoint.h"

#include "platform/core/Node.h"

#include <json/value.h>

#include <cstddef>
#include <memory>
#include <vector>

// One chain of balls on one path of the level. Balls stand on path points,
// named by index; touching neighbours stand kBallSpacing indices apart. mBalls[0] is the
// tail (the ball that entered last), the last entry the head. The balls, stars
// and end vortex are children of the playfield (the chain's parent), so that
// their drawing levels mix with the playfield's covers; only the award coins
// are the chain's own children.
//
// The model (path, movement, gap closing) is in Chain.cpp, shots and matching in
// ChainMatching.cpp, the effects (prop stars and ice, start stars, the win coins) and the
// dump in ChainEffects.cpp. What the chain tells its level goes through ChainListener.
class Chain : public plat::Node {
public:
    static constexpr int kIceTag = 11;
    static constexpr int kStartStarCount = 20;
    static constexpr int kBackStarCount = 10;
    static constexpr int kStarStep = 24;
    static constexpr int kPullStep = 5;
    static constexpr int kRecoilStep = 10;
    static constexpr int kRecoilLength = 100;
    static constexpr int kGameOverSpeed = 10;

    using BallList = std::vector<plat::RefPtr<Ball>>;

    static Chain* create();
    ~Chain() override;
    bool init() override;
    void onEnter() override;

    // One frame, called by the playfield for every chain.
    void updateChain(float dt);

    // Path.
    void markPath();
    static int oppositeZorder(int z);
    NodePoint* pointAt(int index) const;
    // Puts a ball on a path point: index, position, rotation and drawing level.
    void placeBall(Ball* ball, int index);

    // Movement.
    void pushBallForward(int start, int budget);
    void backContinueBall(std::vector<Ball*>* out, int start, int budget) const;
    void rollInStep();
    void feedBall();
    void quickMoveToEndPoint();
    bool checkGameOver();
    bool isPassed() const;
    // Switches to the game-over run, as the playfield does for every chain.
    void enterGameOver();

    // Shots and matching.
    int collisionWithBall(Ball* fired) const;
    // The hit test at a point: the first ball on the upper level whose centre is within
    // a ball's width of it, or -1. The shot asks it of the chain as it stands; the aim
    // guide's forecast of the chain as it will stand `framesAhead` frames from now.
    int collisionAt(const plat::Point& firedAt, int framesAhead = 0) const;
    bool computeInsertPosition(Ball* fired, int index) const;
    // Where a ball arriving at `firedAt` `framesAhead` frames from now goes in: halfway
    // between the ball at `index` and its neighbour on the side it is put; false for a
    // bad index.
    bool insertSeam(
        const plat::Point& firedAt, int index, int framesAhead, plat::Point* seam, bool* tailSide = nullptr) const;
    // The path point ball `index` will stand on `framesAhead` frames from now while the
    // chain rolls on as it does: the tail pushes forward at the chain's speed and takes
    // along every ball it catches up with; a held, pushed-back or closing chain stands.
    int pathIndexAhead(int index, int framesAhead) const;
    void pushBall(Ball* fired, int index, bool tailSide);
    void pushAnimationCallback(plat::Node* fired, void* data);
    bool normalCheckDismiss(Ball* ball, int index, int* removed, bool direct);
    void colorfulCheckDismiss(Ball* ball, int index, int* removed);
    bool magicBallDismiss(Ball* ball, int index, int* removed);
    void processArrowBall(int index);
    void clearDismissedBall();
    void randomGenPropBall(float dt);
    void becomeProp(Ball* ball, int kind);
    static void removeNode(plat::Node* node);
    void changeStateAfterCollision();

    // Gaps.
    void getContinueBall(int start, std::vector<Ball*>* out) const;
    void subsection(std::vector<std::vector<Ball*>>* out) const;
    void checkJointBack();
    bool checkBackArray();
    void jointBackUpdate();
    void forwardContinueBall(std::vector<Ball*>* out, int start, int budget) const;
    void backUpdate();

    // The back and pause props.
    void checkPauseAndBack(bool pause, bool back);
    // This chain's part of the back prop and of the pause prop.
    void startBackProp();
    void startPauseProp();
    void playBackAnimation();
    void backBeginStarUpdate(float dt);
    void removeBackAnimation();
    void playPauseAnimation();
    void sequceIceAnimation(float dt);
    void removePauseAnimationSprite();

    // Stars and the end vortex.
    void beginStar();
    void initEddy();
    EddySprite* getEddy() const { return mEddy.get(); }

    // Winning.
    void playSuccessAwardAnimation();
    void showSuccessAwardCoin(plat::Node* node);
    void playSuccessAwardSound(plat::Node* node);
    void checkSuccessAwardAnimOvered(plat::Node* node);

    // State, balls (colour, kind, pathIndex, z, x, y) and the balls still to
    // supply.
    Json::Value dump() const;
    static Json::Value dumpChains(const std::vector<Chain*>& chains);

    // States.
    virtual DDState* getCurState() const { return mCurState; }
    virtual void setCurState(DDState* state) { mCurState = state; }
    virtual DDState* getBeginStarState() const { return mBeginStarState.get(); }
    virtual DDState* getRollInState() const { return mRollInState.get(); }
    virtual DDState* getCollisionState() const { return mCollisionState.get(); }
    virtual DDState* getGameState() const { return mGameState.get(); }
    virtual DDState* getJointBackState() const { return mJointBackState.get(); }
    virtual DDState* getGameOverState() const { return mGameOverState.get(); }

    virtual int getTotalPointsCount() const { return mTotalPointsCount; }
    virtual void setTotalPointsCount(int count) { mTotalPointsCount = count; }
    virtual int getEndPointIndex() const { return mEndPointIndex; }
    virtual void setEndPointIndex(int index) { mEndPointIndex = index; }
    virtual int getInitRollInBallCount() const { return mInitRollInBallCount; }
    virtual void setInitRollInBallCount(int count) { mInitRollInBallCount = count; }
    virtual int getLevelTotalBall() const { return mLevelTotalBall; }
    virtual void setLevelTotalBall(int count) { mLevelTotalBall = count; }
    virtual int getStartZOrder() const { return mStartZOrder; }
    virtual void setStartZOrder(int z) { mStartZOrder = z; }
    virtual int getOppositeZOrder() const { return mOppositeZOrder; }
    virtual void setOppositeZOrder(int z) { mOppositeZOrder = z; }
    virtual int getCurSpeed() const { return mCurSpeed; }
    virtual void setCurSpeed(int speed) { mCurSpeed = speed; }
    virtual int getBackDistance() const { return mBackDistance; }
    virtual void setBackDistance(int distance) { mBackDistance = distance; }
    virtual int getBackedLength() const { return mBackedLength; }
    virtual void setBackedLength(int length) { mBackedLength = length; }
    virtual float getPausedTime() const { return mPausedTime; }
    virtual void setPausedTime(float seconds) { mPausedTime = seconds; }
    virtual bool getNeedBack() const { return mNeedBack; }
    virtual void setNeedBack(bool need) { mNeedBack = need; }
    virtual bool getNeedPause() const { return mNeedPause; }
    virtual void setNeedPause(bool need) { mNeedPause = need; }
    virtual bool getDead() const { return mDead; }
    virtual void setDead(bool dead) { mDead = dead; }
    virtual Ball* getFirstCollisionBall() const { return mFirstCollisionBall.get(); }
    virtual void setFirstCollisionBall(Ball* ball) { mFirstCollisionBall = ball; }
    virtual bool getCanUseProp() const { return mCanUseProp; }
    virtual void setCanUseProp(bool can) { mCanUseProp = can; }
    virtual int getSuccessLastPointIndex() const { return mSuccessLastPointIndex; }
    virtual void setSuccessLastPointIndex(int index) { mSuccessLastPointIndex = index; }
    virtual bool getSucAwardAnimOvered() const { return mSucAwardAnimOvered; }
    virtual void setSucAwardAnimOvered(bool over) { mSucAwardAnimOvered = over; }
    bool isReadyForShot() const { return mReadyForShot; }
    void setReadyForShot(bool ready) { mReadyForShot = ready; }
    BallFactory* getBallFactory() const { return mBallFactory.get(); }

    std::unique_ptr<BallFactory> mBallFactory;
    BallList mBalls;
    int mInsertIndex = 0;
    std::vector<BallList> mBackArray;
    int mJointIndex = 0;
    std::vector<plat::RefPtr<BeginStar>> mBeginStars;
    // The sampled path, index 0 first.
    NodePointList mNodePoints;
    std::vector<plat::Point> mSegmentPoints;

protected:
    Chain();

private:
    // Whether the chain rolls on plainly for the next `framesAhead` frames, and where
    // ball `index` stands then given where the ball behind it stands.
    bool rollsAhead(int framesAhead) const;
    int stepAhead(int index, int behind, int framesAhead) const;
    // A ball arriving at `firedAt` at the ball standing at `hitAt`, on path point `p`,
    // goes in behind it.
    bool tailSideOf(int p, const plat::Point& hitAt, const plat::Point& firedAt) const;

    // Where the chain's own faults are logged from.
    static constexpr const char* kBallSource = "Classes/Chain";

    int ballCount() const { return static_cast<int>(mBalls.size()); }
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }
    int indexOfBall(const Ball* ball, int from = 0) const;
    void addToPlayfield(plat::Node* node, int z);
    static void setDrawingLevel(plat::Node* node, int z);
    void removeStars();
    // Removes a run of balls already marked dismissed: effects, score, prop
    // call-outs.
    void dismissRun(const std::vector<Ball*>& run, bool hide);

    DDState* mCurState = nullptr;
    std::unique_ptr<DDState> mBeginStarState;
    std::unique_ptr<DDState> mRollInState;
    std::unique_ptr<DDState> mCollisionState;
    std::unique_ptr<DDState> mGameState;
    std::unique_ptr<DDState> mJointBackState;
    std::unique_ptr<DDState> mGameOverState;
    int mTotalPointsCount = 0;
    int mEndPointIndex = 0;
    int mInitRollInBallCount = 30;
    int mLevelTotalBall = 100;
    int mStartZOrder = 0;
    int mOppositeZOrder = 0;
    int mCurSpeed = 8;
    bool mReadyForShot = false;
    int mBackDistance = 0;
    int mBackedLength = 0;
    float mPausedTime = 0;
    bool mNeedBack = false;
    bool mNeedPause = false;
    bool mDead = false;
    plat::RefPtr<Ball> mFirstCollisionBall;
    bool mCanUseProp = false;
    plat::RefPtr<EddySprite> mEddy;
    int mSuccessLastPointIndex = 0;
    bool mSucAwardAnimOvered = false;
};
