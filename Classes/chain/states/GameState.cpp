/*
 * Runs one frame of play, taking the first case that applies: closing a gap, holding for a pause,
 * moving back, or rolling forward and feeding.
 */
#include "chain/states/GameState.h"

#include "chain/Chain.h"
#include "progress/DDConfig.h"

void GameState::update(float dt)
{
    if (!mChain) {
        return;
    }
    Chain* chain = mChain;
    // Gaps close even while a prop holds or pushes the chain.
    if (chain->checkBackArray()) {
        // A frame spent on a gap adds nothing to the paused time and generates no prop ball.
        return;
    }
    chain->randomGenPropBall(dt);
    if (chain->getNeedPause()) {
        for (auto& ball : chain->mBalls) {
            if (ball->isAnimating()) {
                ball->pauseAnimation();
            }
        }
        const float held = chain->getPausedTime() + dt;
        if (held >= DDConfig::shareConfig()->getPropValue(kPropPause)) {
            chain->setPausedTime(0);
            chain->setNeedPause(false);
            chain->removePauseAnimationSprite();
        } else {
            chain->setPausedTime(held);
        }
    } else if (chain->getNeedBack()) {
        chain->backUpdate();
    } else {
        chain->pushBallForward(0, chain->getCurSpeed());
        if (!chain->checkGameOver()) {
            chain->feedBall();
        }
        // The forward branch has already checked for game over, and feeds only when the game goes
        // on.
        return;
    }
    chain->checkGameOver();
}
