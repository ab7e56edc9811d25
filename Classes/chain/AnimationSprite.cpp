/*
 * Cuts a texture into a grid of frames and plays sequences over them with a named timer.
 * startSequence shows the first frame at once, then each tick goes through animationUpdate, which
 * asks the AnimationInfo for the next step and shows it. The sprite owns one sequence at a time;
 * pausing stops only the timer and keeps the sequence, so resuming goes on from the same position.
 */
#include "chain/AnimationSprite.h"

#include "common/NodeCreation.h"

#include "platform/core/Log.h"

namespace {
const char* const kAnimationTimer = "animationUpdate";
}

AnimationSprite* AnimationSprite::createAnimationSprite(
    plat::Texture2D* texture, int columns, int rows, int count)
{
    return initAndAutorelease(new AnimationSprite, &AnimationSprite::initSelf, texture, columns, rows, count);
}

AnimationSprite::~AnimationSprite() = default;

bool AnimationSprite::initSelf(plat::Texture2D* texture, int columns, int rows, int count)
{
    if (!texture || columns < 1 || rows < 1 || count < 1) {
        return false;
    }
    mColumns = columns;
    mRows = rows;
    mFrameCount = count;
    mFrames.reserve(static_cast<std::size_t>(count));
    cutFrames(texture);
    // The sprite is set up with the first frame's rectangle, so the frames must be cut before this
    // call.
    if (mFrames.empty() || !initWithTexture(texture, mFrames.front()->getRect())) {
        return false;
    }
    mCurrentIndex = 0;
    return true;
}

void AnimationSprite::cutFrames(plat::Texture2D* texture)
{
    mFrames.clear();
    const plat::Size size = texture->getContentSize();
    const float w = size.width / static_cast<float>(mColumns);
    const float h = size.height / static_cast<float>(mRows);
    for (int r = 0; r < mRows; ++r) {
        for (int c = 0; c < mColumns; ++c) {
            // Stops early when the sheet has more cells than frames. On a 3 by 2 sheet, index 4 is
            // the middle cell of the lower row.
            if (static_cast<int>(mFrames.size()) >= mFrameCount) {
                return;
            }
            mFrames.emplace_back(plat::SpriteFrame::create(
                texture, plat::Rect(static_cast<float>(c) * w, static_cast<float>(r) * h, w, h)));
        }
    }
}

// An index without a cut frame is ignored and leaves the old picture and mShownFrame in place.
void AnimationSprite::showFrame(int index)
{
    if (index >= 0 && index < static_cast<int>(mFrames.size())) {
        setDisplayFrame(mFrames[static_cast<std::size_t>(index)].get());
        mShownFrame = index;
    }
}

void AnimationSprite::setCurrentIndex(int index)
{
    if (index < 0 || index >= mFrameCount) {
        plat::log(plat::Priority::Error, "您输出的 pIndex  不正确");
        return;
    }
    mCurrentIndex = index;
    showFrame(index);
}

void AnimationSprite::stopTimer()
{
    unschedule(kAnimationTimer);
    mAnimating = false;
}

void AnimationSprite::startSequence(std::unique_ptr<AnimationInfo> info)
{
    // The old sequence is dropped without calling its call-back, and its timer goes with it, since
    // the new interval may differ.
    if (mAnimationInfo) {
        mAnimationInfo.reset();
        stopTimer();
    }
    mAnimationInfo = std::move(info);
    showFrame(mAnimationInfo->firstFrame());
    mAnimating = true;
    const float interval = mAnimationInfo->mInterval;
    schedule([this](float dt) { animationUpdate(dt); }, kAnimationTimer, interval);
}

void AnimationSprite::animation(const int* frames, int count, float interval, int loop)
{
    if (!frames || count < 1) {
        return;
    }
    startSequence(std::make_unique<AnimationInfo>(frames, count, interval, loop));
}

void AnimationSprite::animation(
    const int* frames, int count, float interval, AnimationInfo::Callback callback)
{
    if (!frames || count < 1) {
        return;
    }
    startSequence(std::make_unique<AnimationInfo>(frames, count, interval, std::move(callback), this));
}

void AnimationSprite::pauseAnimation()
{
    stopTimer();
}

// The caller's interval replaces the one the sequence was started with.
void AnimationSprite::resumeAnimation(float interval)
{
    if (!mAnimationInfo) {
        return;
    }
    schedule([this](float dt) { animationUpdate(dt); }, kAnimationTimer, interval);
    mAnimating = true;
}

void AnimationSprite::animationUpdate(float)
{
    if (!mAnimationInfo) {
        stopTimer();
        return;
    }
    // The end is reported one tick after the last frame was shown, so that frame also stays for a
    // full interval. Played backward, an endless sequence of three steps goes 0, 2, 1, 0.
    const bool ended = mDir ? mAnimationInfo->nextFrame() : mAnimationInfo->preFrame();
    if (!ended) {
        showFrame(mAnimationInfo->currentFrame());
        return;
    }
    stopTimer();
    // The call-back may start a new sequence or take this sprite off the stage, so the
    // finished one is set aside first and the sprite is kept alive until it returns.
    std::unique_ptr<AnimationInfo> finished = std::move(mAnimationInfo);
    plat::RefPtr<AnimationSprite> keep(this);
    if (finished->mCallback) {
        finished->mCallback(finished->mCallbackNode);
    }
}
