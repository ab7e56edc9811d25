#include "autoplay/ChainForecast.h"

#include "chain/Chain.h"
#include "common/Util.h"

#include <algorithm>

ChainForecast::ChainForecast(const Chain& chain, int frames, bool predicts)
    : mChain(&chain)
    , mFrames(std::max(frames, 0))
    , mEndPoint(chain.getEndPointIndex())
    , mLastPoint(std::max(chain.getTotalPointsCount() - 1, 0))
    , mSpeed(std::max(chain.getCurSpeed(), 1))
{
    std::vector<const Ball*> balls;
    for (const auto& ball : chain.mBalls) {
        // Balls on their way out get no slot. The last loop of the constructor must skip the same
        // ones, or its places would go to the wrong balls.
        if (ball->getDismissed() || ball->getMarkDeleted()) {
            continue;
        }
        mSlots.push_back({ ball->getType(), ball->getBallState(), ball->mPathIndex });
        balls.push_back(ball.get());
    }
    // The gaps the chain is pulling shut.
    auto slotOf = [&](const Ball* ball) {
        auto it = std::find(balls.begin(), balls.end(), ball);
        return it == balls.end() ? -1 : static_cast<int>(it - balls.begin());
    };
    for (const Chain::BallList& entry : chain.mBackArray) {
        if (entry.size() < 2) {
            continue;
        }
        // The entry's first ball is the standing edge, and the rest are the segment pulled towards
        // it. A pull is kept only when these balls still have slots and the segment directly
        // follows the edge.
        Pull pull { slotOf(entry.front().get()), slotOf(entry[1].get()), slotOf(entry.back().get()) };
        if (pull.edge >= 0 && pull.first == pull.edge + 1 && pull.last >= pull.first) {
            mPulls.push_back(pull);
        }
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
    // One flat table, frame after frame: ball i at frame f is at f * n + i, so with 20 balls, ball
    // 5 at frame 3 is entry 65.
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

void ChainForecast::step(std::vector<int>& index)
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
    if (mRecoilFrames > 0) {
        for (int k = mRecoilFirst; k <= mRecoilLast; ++k) {
            index[k] = std::max(index[k] - 10, 0);
        }
        --mRecoilFrames;
        return;
    }
    // Gaps whose edges share a colour are pulled first; a closing one takes the frame,
    // and the joined segment then recoils.
    for (Pull& pull : mPulls) {
        if (pull.closed) {
            continue;
        }
        int target = index[pull.first] - 5;
        if (target - index[pull.edge] <= kBallSpacing) {
            target = index[pull.edge] + kBallSpacing;
            pull.closed = true;
        }
        for (int k = pull.first; k <= pull.last; ++k) {
            index[k] = std::min(target + kBallSpacing * (k - pull.first), mLastPoint);
        }
        if (pull.closed) {
            mRecoilLast = pull.last;
            mRecoilFirst = pull.last;
            while (mRecoilFirst > 0 && index[mRecoilFirst] - index[mRecoilFirst - 1] <= kBallSpacing) {
                --mRecoilFirst;
            }
            mRecoilFrames = 10;
            return;
        }
    }
    // The tail segment rolls on, packed behind its front.
    int front = 0;
    while (front + 1 < n && index[front + 1] - index[front] <= kBallSpacing) {
        ++front;
    }
    index[front] = std::min(index[front] + mSpeed, mEndPoint);
    for (int k = front - 1; k >= 0; --k) {
        index[k] = std::max(index[front] - kBallSpacing * (front - k), 0);
    }
}

const ChainForecast::Place& ChainForecast::at(int ball, int frame) const
{
    // Frames past the forecast give its last frame. The ball number is not checked and must be a
    // valid slot.
    const int f = std::clamp(frame, 0, mFrames);
    return mPlaces[static_cast<std::size_t>(f) * mSlots.size() + static_cast<std::size_t>(ball)];
}

ChainModel ChainForecast::modelAt(int frame) const
{
    std::vector<ChainModel::Slot> slots = mSlots;
    // Only the positions are moved on; colours and states stay as they were when the forecast was
    // made.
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
    // The last point has none after it, so the step leading to it is used: with a last point of
    // 500, index 500 gives the way from 499 to 500. The result is not normalised.
    const int from = index + 1 <= mLastPoint ? index : index - 1;
    return pointAt(from + 1) - pointAt(from);
}

int ChainForecast::headroom() const
{
    // An empty chain has the whole path ahead of it.
    if (mSlots.empty()) {
        return mEndPoint;
    }
    return mEndPoint - mSlots.back().index;
}
