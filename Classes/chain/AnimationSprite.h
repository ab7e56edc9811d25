#pragma once

#include "chain/AnimationInfo.h"

#include "platform/core/Sprite.h"

#include <memory>
#include <vector>

// A sprite that shows one frame of a grid cut from its texture, and can play frame
// sequences over it: balls roll with it, the shooter and the short effects animate with it.
class AnimationSprite : public plat::Sprite {
public:
    static AnimationSprite* createAnimationSprite(plat::Texture2D* texture, int columns, int rows, int count);
    ~AnimationSprite() override;

    bool initSelf(plat::Texture2D* texture, int columns, int rows, int count);

    // An index outside the cut frames is logged and changes nothing.
    void setCurrentIndex(int index);
    int getCurrentIndex() const { return mCurrentIndex; }
    // The frame on screen now, whether set by hand or by a sequence.
    int getShownFrame() const { return mShownFrame; }

    // loop -1 repeats forever; anything else plays once.
    void animation(const int* frames, int count, float interval, int loop);
    // Plays once; after the last frame has been shown, the next tick calls `callback`
    // with this sprite.
    void animation(const int* frames, int count, float interval, AnimationInfo::Callback callback);
    void pauseAnimation();
    // Nothing happens when no sequence is left to resume.
    void resumeAnimation(float interval);
    void animationUpdate(float dt);

    virtual bool getDir() const { return mDir; }
    virtual void setDir(bool forward) { mDir = forward; }
    bool isAnimating() const { return mAnimating; }
    const AnimationInfo* getAnimationInfo() const { return mAnimationInfo.get(); }
    int getFrameCount() const { return mFrameCount; }
    int getColumns() const { return mColumns; }
    int getRows() const { return mRows; }

protected:
    AnimationSprite() = default;

    // Cuts mFrameCount frames row by row from the top left of the texture.
    void cutFrames(plat::Texture2D* texture);
    void showFrame(int index);
    void startSequence(std::unique_ptr<AnimationInfo> info);
    void stopTimer();

    int mCurrentIndex = 0;
    int mShownFrame = 0;
    std::vector<plat::RefPtr<plat::SpriteFrame>> mFrames;
    int mColumns = 0;
    int mRows = 0;
    int mFrameCount = 0;
    std::unique_ptr<AnimationInfo> mAnimationInfo;
    bool mAnimating = false;
    bool mDir = true;
};
