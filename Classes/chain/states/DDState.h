#pragma once

class Chain;

// One state of a chain's frame loop. A transition request is refused unless the state
// overrides it; an override only switches its chain to the state it is given.
class DDState {
public:
    enum Type {
        kBeginStar = 0,
        kRollIn = 1,
        kCollision = 2,
        kGame = 3,
        kJointBack = 4,
        kGameOver = 6,
    };

    virtual ~DDState() = default;

    virtual void update(float dt);
    virtual void toChainBeginStarState(DDState* next);
    virtual void toChainRollInState(DDState* next);
    virtual void toChainGameState(DDState* next);
    virtual void toChainCollisionState(DDState* next);
    virtual void toChainJointBackState(DDState* next);
    virtual void toChainGameOver(DDState* next);
    virtual void toChainSuccessState(DDState* next);
    virtual int getStateType() const { return mStateType; }
    virtual void setStateType(int type) { mStateType = type; }

    Chain* getChain() const { return mChain; }
    void setChain(Chain* chain) { mChain = chain; }

protected:
    // The permitted transitions call this.
    void switchTo(DDState* next);

    Chain* mChain = nullptr;
    int mStateType = 0;
};
