/*
 * Steps through a copied list of frame numbers, forward or backward, and reports when a play-once
 * sequence has run out. It keeps no time itself: its owner calls nextFrame or preFrame on each
 * tick and then reads currentFrame.
 */
#include "chain/AnimationInfo.h"

AnimationInfo::AnimationInfo(const int* frames, int count, float interval, int loop)
    : mFrameIndices(frames, frames + (count > 0 ? count : 0))
    , mCount(count > 0 ? count : 0)
    , mLoop(loop)
    , mInterval(interval)
{
}

AnimationInfo::AnimationInfo(
    const int* frames, int count, float interval, Callback callback, plat::Node* callbackNode)
    : AnimationInfo(frames, count, interval, 1)
{
    mCallback = std::move(callback);
    mCallbackNode = callbackNode;
}

// With six frames, five calls return false and the sixth returns true, leaving the position on the
// last frame.
bool AnimationInfo::nextFrame()
{
    if (mFinished) {
        return true;
    }
    ++mPosition;
    if (mPosition < mCount) {
        return false;
    }
    if (mLoop == -1) {
        mPosition = 0;
        return false;
    }
    mPosition = mCount - 1;
    mFinished = true;
    return true;
}

bool AnimationInfo::preFrame()
{
    if (mFinished) {
        return true;
    }
    --mPosition;
    if (mPosition >= 0) {
        return false;
    }
    if (mLoop == -1) {
        mPosition = mCount - 1;
        return false;
    }
    // A play-once sequence played backward ends at its first step.
    mPosition = 0;
    mFinished = true;
    return true;
}
