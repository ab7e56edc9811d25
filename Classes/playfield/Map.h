#pragma once

#include "chain/ChainListener.h"
#include "common/DesignCanvas.h"
#include "level/BatteryInfo.h"
#include "level/CustomLevel.h"
#include "level/Task.h"
#include "playfield/PropFactory.h"
#include "platform/core/Layer.h"

#include <json/value.h>

#include <cstdint>
#include <memory>
#include <vector>

class Ball;
class Chain;
class FireLayer;
class MeteorSprite;
class PhysicsHandler;

// The playfield of one level: the background and decorations, the shooter places, the
// chains and the goals, all built from the level file. It drives the chains once a
// frame, tests every fired ball against them, sets off the props, and holds the flags
// through which chains, shooter, props and HUD agree on what may happen next. It is
// also what the chains report to; the game scene's share of those reports is passed on.
// The frame loop and hit test are in Map.cpp, the props in MapProps.cpp.
class HoleWarning;

class Map : public plat::Layer, public ChainListener {
public:
    // A playfield with level `level` loaded into it.
    static Map* create(int level);
    ~Map() override;

    virtual bool initWithLevel(int level);
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    virtual bool getGameOver() const { return mGameOver; }
    virtual void setGameOver(bool over) { mGameOver = over; }
    virtual bool getSuccess() const { return mSuccess; }
    virtual void setSuccess(bool success) { mSuccess = success; }
    virtual bool getCanUseProp() const { return mCanUseProp; }
    virtual void setCanUseProp(bool can) { mCanUseProp = can; }
    virtual bool getContinueArrow() const { return mContinueArrow; }
    virtual void setContinueArrow(bool on) { mContinueArrow = on; }
    virtual float getPassedArrowTime() const { return mPassedArrowTime; }
    virtual void setPassedArrowTime(float seconds) { mPassedArrowTime = seconds; }
    virtual bool getPropCanShoot() const { return mPropCanShoot; }
    virtual void setPropCanShoot(bool can) { mPropCanShoot = can; }
    virtual int32_t getProping() const { return mProping; }
    virtual void setProping(int32_t count) { mProping = count; }
    virtual int32_t getSumBallCount() const { return mSumBallCount; }
    virtual void setSumBallCount(int32_t count) { mSumBallCount = count; }
    virtual bool getUpdateGameProgress() const { return mUpdateGameProgress; }
    virtual void setUpdateGameProgress(bool on) { mUpdateGameProgress = on; }
    virtual bool getUpdateTaskTime() const { return mUpdateTaskTime; }
    virtual void setUpdateTaskTime(bool on) { mUpdateTaskTime = on; }
    virtual bool getGameBegin() const { return mGameBegin; }
    virtual void setGameBegin(bool begun) { mGameBegin = begun; }
    virtual int32_t getMeteorAnimCounter() const { return mMeteorAnimCounter; }
    virtual void setMeteorAnimCounter(int32_t count) { mMeteorAnimCounter = count; }
    virtual bool getFireRaining() const { return mFireRaining; }
    virtual void setFireRaining(bool raining) { mFireRaining = raining; }

    // "gametype" of the level file: 0 one fixed shooter, 1 several shooter places,
    // 2 a shooter sliding along the bottom.
    int32_t getGameType() const { return mGameType; }
    void setGameType(int32_t type) { mGameType = type; }

    void addBatteryInfo(std::unique_ptr<BatteryInfo> info);
    const std::vector<std::unique_ptr<BatteryInfo>>& getBatteryInfos() const { return mBatteryInfos; }

    // Appends to the chain list (which holds one reference) and adds it as a child above
    // the decorations.
    void addChain(Chain* chain);
    const std::vector<Chain*>& getChains() const { return mChains; }

    // Every chain rolls in `init` balls and supplies `total` more; the level's ball
    // count grows by both for every chain.
    void setBallCountSetting(int init, int total);

    Task* getTask() const { return mTask.get(); }
    PropFactory* getPropFactory() const { return mPropFactory.get(); }

    // The shooter of this level; not owned, it tells the playfield when it goes.
    FireLayer* getFireLayer() const { return mFireLayer; }
    void setFireLayer(FireLayer* layer) { mFireLayer = layer; }

    // 1 gives 4 and 4 gives 1; anything else is logged and gives 0.
    static int oppositeZorder(int z);
    // A chain whose path could not be built: it never moves, never holds a ball, and
    // counts as finished.
    static bool isInert(const Chain* chain);

    static constexpr int kChainZOrder = 100;
    static constexpr int kFiredBallZOrder = 5;
    static constexpr float kCanvasWidth = kDesignSize.width;
    static constexpr float kCanvasHeight = kDesignSize.height;

    // Play.
    void begin();
    void gameOver();
    bool shootAble() const;
    bool notPresentBall() const;
    Ball* genBallInGame() const;
    void checkCollision(Ball* ball, PhysicsHandler* handler);
    // The hit test of a ball at `at`: the first chain, in chain order, with a ball it
    // touches, and that ball's index; no chain when it touches none. `framesAhead`
    // tests the chains as they will stand that many frames from now (the aim guide's
    // forecast); a flying ball is tested against the chains as they stand.
    struct ChainHit {
        Chain* chain = nullptr;
        int index = -1;
    };
    ChainHit chainHitAt(const plat::Point& at, int framesAhead = 0) const;
    // A ball of `size` at `at` lies wholly outside the canvas: its flight is over.
    static bool offCanvas(const plat::Point& at, const plat::Size& size);
    void beginCollisioned(Chain* chain);
    void checkWillDismissBall(Chain* chain, Ball* ball) override;
    bool nothing() const;
    float computePercent() const;
    void playRollingSound();
    void stopRollingSound();
    bool isRollingSoundPlaying() const { return mRollingSoundId != 0; }
    void mapResume();
    void playSuccessAwardCoinAnimation();
    void checkSuccessAwardAnimOvered() override;

    // Props.
    void useProp(int index);
    void back_prop_work();
    void pause_prop_work();
    void magic_prop_work();
    void lighting_prop_work();
    void fog_prop_work();
    void fogProcess(int colour);
    void lightingProcess(int* removed);
    void boomProcess(Ball* ball, int* removed) override;
    bool magicBallDismiss(int colour, int* removed) override;
    void fireProcess();
    void meteorDelayCallback(MeteorSprite* meteor, Ball* ball);
    void meteorMoveCallback(MeteorSprite* meteor, Ball* ball);
    void meteorAnimationOver();
    void continueArrowTimer(float dt);
    void afterPropBallCollision() override;
    void magicMove2BatteryCallback(plat::Node* node);
    void lightingMove2BatteryCallback(plat::Node* node);
    void fogMove2BatteryCallback(plat::Node* node);
    void colorfulMove2BatteryCallback(plat::Node* node);
    void boomMove2BatteryCallback(plat::Node* node);
    void arrowMove2BatteryCallback(plat::Node* node);

    // Id of the looping fire sound while meteors fall; 0 when none plays.
    static unsigned sFireEffectId;

    // What the chains report (ChainListener).
    // A player's level goes by the level of ours it plays like.
    int levelNumber() override { return CustomLevel::playedAs(mLevel); }
    plat::Node* effectLayer() override;
    plat::Node* shakeLayer() override { return this; }
    bool ballsIn(const plat::Rect& rect) override;
    bool isLevelOver() override { return mSuccess || mGameOver; }
    int propBallDue(float dt) override;
    void addScore(int points) override;
    void addAwardCoins(int coins) override;
    void increaseCEl(const plat::Point& where) override;
    void resetCEl() override;
    void meetingRemoved(int colour, const plat::Point& where) override;
    void checkGameAndTask() override;
    void rollInStarted() override;
    void rollInEnded() override;
    bool reachedEnd() override;
    void chainReady() override;
    void chainPropWork(int propIndex) override;

    // Flags, the props in play (symbols flying, meteors falling, the arrow period).
    Json::Value dump() const;

protected:
    Map() = default;
    void releaseChains();

private:
    // A symbol flies from `from` to the battery and loads the shooter on arrival.
    void flySymbolToBattery(const char* image, const plat::Point& from, void (Map::*arrival)(plat::Node*));
    // Ends a symbol's flight: the trail goes, the shooter is loaded, and the last arrival
    // lets the shooter fire again.
    void symbolArrived(plat::Node* node, void (FireLayer::*load)());
    // Hides and scores the balls a prop took, then every chain tidies up; a removal
    // that counts as a removing shot names where.
    void removeCollected(const std::vector<Ball*>& balls, int* removed, const plat::Point* celAt);
    // Marks the ball taken by a prop, remembering its chain.
    static void collect(Chain* chain, Ball* ball, std::vector<Ball*>& into);
    // True for no chains; chains without a path pass every test.
    template <class Test> bool everyChainInPlay(Test test) const;
    void stopFireSound();
    // The shooter's ready-to-fire flag.
    void setCanShoot(bool can);
    // A shot is over (taken by a chain or gone off the canvas): the shooter may fire again.
    void shooterReady();
    // The red glow at each hole pulses while its chain's head is near it.
    void showHoleWarnings();

    int mLevel = 0;
    int32_t mGameType = 0;
    std::vector<std::unique_ptr<BatteryInfo>> mBatteryInfos;
    std::vector<Chain*> mChains;
    std::vector<HoleWarning*> mHoleWarnings; // children, one per chain once play runs
    bool mGameOver = false;
    bool mSuccess = false;
    bool mCanUseProp = false;
    std::unique_ptr<PropFactory> mPropFactory;
    bool mContinueArrow = false;
    float mPassedArrowTime = 0;
    std::unique_ptr<Task> mTask;
    bool mPropCanShoot = true;
    int32_t mProping = 0;
    int32_t mSumBallCount = 0;
    bool mUpdateGameProgress = false;
    bool mUpdateTaskTime = false;
    bool mGameBegin = false;
    int32_t mMeteorAnimCounter = 0;
    unsigned mRollingSoundId = 0;
    bool mFireRaining = false;
    FireLayer* mFireLayer = nullptr;
};
