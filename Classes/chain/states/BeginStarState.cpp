/*
 * Moves a file of stars along the path by index, one step a frame, then places each sprite from
 * its path point. When the last star reaches the final point, the stars are discarded, the chain
 * is switched to its roll-in state and the listener is told.
 */
#include "chain/states/BeginStarState.h"

#include "chain/Chain.h"
#include "chain/ChainListener.h"

#include <algorithm>

void BeginStarState::update(float)
{
    if (!mChain || mChain->mBeginStars.empty()) {
        return;
    }
    auto& stars = mChain->mBeginStars;
    const int last = mChain->getTotalPointsCount() - 1;
    constexpr int step = Chain::kStarStep;
    // Star 0 leads; every other star trails the one before it by one step until that
    // one has arrived, then runs on by itself and vanishes at the end.
    auto runOn = [last](BeginStar* star) {
        // A star that has already arrived is clamped to the last index again, so repeated calls do
        // no harm.
        int index = star->getPathIndex() + step;
        if (index > last) {
            star->setVisible(false);
            index = last;
        }
        star->setPathIndex(index);
    };
    runOn(stars.front().get());
    for (std::size_t i = 1; i < stars.size(); ++i) {
        // The star ahead has already moved this frame. With the leader at three steps, the next
        // two stand at two and one; those not yet due wait at 0.
        const int ahead = stars[i - 1]->getPathIndex();
        if (ahead < last) {
            stars[i]->setPathIndex(std::max(ahead - step, 0));
        } else {
            runOn(stars[i].get());
        }
    }
    for (auto& star : stars) {
        if (NodePoint* point = mChain->pointAt(star->getPathIndex())) {
            if (star->getZOrder() != point->mZOrder) {
                if (star->getParent()) {
                    star->getParent()->reorderChild(star.get(), point->mZOrder);
                } else {
                    star->setZOrder(point->mZOrder);
                }
            }
            star->setRotation(point->mAngle);
            star->setPosition(point->mX, point->mY);
        }
    }
    if (stars.back()->getPathIndex() >= last) {
        for (auto& star : stars) {
            star->removeFromParentAndCleanup(true);
        }
        stars.clear();
        mChain->getCurState()->toChainRollInState(mChain->getRollInState());
        ChainListener::current()->rollInStarted();
    }
}
