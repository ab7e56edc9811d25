#pragma once

// Decides when a chain turns one of its balls into a prop ball, and which prop it gets.
// Every chain in play asks once a frame while the shooter is ready, so the interval is
// set to the number of chains times the wanted spacing.
class PropFactory {
public:
    PropFactory() = default;
    virtual ~PropFactory() = default;

    // True once propTime seconds have gathered; the count then starts again.
    bool genProp(float dt);
    // One of the nine prop ball kinds, uniformly.
    int propType() const;

    virtual float getPropTime() const { return mPropTime; }
    virtual void setPropTime(float seconds) { mPropTime = seconds; }
    float getElapsed() const { return mElapsed; }

private:
    float mElapsed = 0;
    float mPropTime = 0;
};
