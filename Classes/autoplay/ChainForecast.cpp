#include "autoplay/ChainForecast.h"

#include "chain/Chain.h"

#include <algorithm>

ChainForecast::ChainForecast(const Chain& chain, int frames, bool predicts)
    : mChain(&chain)
    , mFrames(std::max(frames, 0))
    , mEndPoint(chain.getEndPointIndex())
    , mLastPoint(std::max(chain.getTotalPointsCount() - 1, 0))
    , mSpeed(std::max(chain.getCurSpeed(), 1))
{
    for (const auto& ball : chain.mBalls) {
        if (ball->getDismissed() || ball->getMarkDeleted()) {
            continue;
        }
        mSlots.push_back({ ball->getType(), ball->getBallState(), ball->mPathIndex });
    }
    const DDState* state = chain.getCurState();
    if (!predicts || !state) {
        mMotion = Motion::Still;
    } else if (state == chain.getRollInState()) {
        mMotion = Motion::RollingIn;
    } else if (state == chain.getGameState()) {
        mMotion = chain.getNeedPause() ? Motion::Frozen : chain.getNeedBack() ? Motion::Backwards : Motion::Rolling;
    } else {
        mMotion = Motion::Still;
    }

    const std::size_t n = mSlots.size();
    mPlaces.resize(n * static_cast<std::size_t>(mFrames + 1));
    std::vector<int> index(n);
    for (std::size_t i = 0; i < n; ++i) {
        index[i] = mSlots[i].index;
    }
    for (int f = 0; f <= mFrames; ++f) {
        if (f > 0) {
            step(index);
        }
        for (std::size_t i = 0; i < n; ++i) {
            Place& place = mPlaces[static_cast<std::size_t>(f) * n + i];
            place.index = index[i];
            if (const NodePoint* point = chain.pointAt(index[i])) {
                place.at = plat::Point(point->mX, point->mY);
                place.hittable = point->mZOrder == 4;
            }
        }
    }
    // Now, the balls themselves: a fed ball keeps its entry level until it moves, and a
    // pushed one is still on its way.
    std::size_t i = 0;
    for (const auto& ball : chain.mBalls) {
        if (ball->getDismissed() || ball->getMarkDeleted()) {
            continue;
        }
        if (i < n) {
            mPlaces[i].hittable = ball->getZOrder() == 4;
            mPlaces[i].at = ball->getPosition();
        }
        ++i;
    }
}

void ChainForecast::step(std::vector<int>& index) const
{
    const int n = static_cast<int>(index.size());
    if (n == 0) {
        return;
    }
    switch (mMotion) {
    case Motion::Still:
    case Motion::Frozen:
        return;
    case Motion::RollingIn:
        for (int& each : index) {
            each = std::min(each + mSpeed, mEndPoint);
        }
        return;
    case Motion::Backwards:
        for (int& each : index) {
            each = std::max(each - 1, 0);
        }
        return;
    case Motion::Rolling:
        break;
    }
    // Gaps whose edges share a colour are pulled first; a closing one takes the frame.
    bool closed = false;
    for (int i = 0; i + 1 < n; ++i) {
        if (index[i + 1] - index[i] <= ChainModel::kSpacing || mSlots[i].colour != mSlots[i + 1].colour) {
            continue;
        }
        int end = i + 1;
        while (end + 1 < n && index[end + 1] - index[end] <= ChainModel::kSpacing) {
            ++end;
        }
        int target = index[i + 1] - 5;
        if (target - index[i] <= ChainModel::kSpacing) {
            target = index[i] + ChainModel::kSpacing;
            closed = true;
        }
        for (int k = i + 1; k <= end; ++k) {
            index[k] = std::min(target + ChainModel::kSpacing * (k - i - 1), mLastPoint);
        }
        if (closed) {
            return;
        }
        i = end - 1;
    }
    // The tail segment rolls on, packed behind its front.
    int front = 0;
    while (front + 1 < n && index[front + 1] - index[front] <= ChainModel::kSpacing) {
        ++front;
    }
    index[front] = std::min(index[front] + mSpeed, mEndPoint);
    for (int k = front - 1; k >= 0; --k) {
        index[k] = std::max(index[front] - ChainModel::kSpacing * (front - k), 0);
    }
}

const ChainForecast::Place& ChainForecast::at(int ball, int frame) const
{
    const int f = std::clamp(frame, 0, mFrames);
    return mPlaces[static_cast<std::size_t>(f) * mSlots.size() + static_cast<std::size_t>(ball)];
}

ChainModel ChainForecast::modelAt(int frame) const
{
    std::vector<ChainModel::Slot> slots = mSlots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i].index = at(static_cast<int>(i), frame).index;
    }
    return ChainModel(std::move(slots), mLastPoint);
}

plat::Point ChainForecast::pointAt(int index) const
{
    const NodePoint* point = mChain->pointAt(std::clamp(index, 0, mLastPoint));
    return point ? plat::Point(point->mX, point->mY) : plat::Point();
}

plat::Point ChainForecast::directionAt(int index) const
{
    const int from = index + 1 <= mLastPoint ? index : index - 1;
    return pointAt(from + 1) - pointAt(from);
}

int ChainForecast::headroom() const
{
    if (mSlots.empty()) {
        return mEndPoint;
    }
    return mEndPoint - mSlots.back().index;
}
