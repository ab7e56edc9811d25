#pragma once

// A headless playfield for chain tests: the headless game with the images of play, a
// running scene with a playfield node, a recording listener, and straight paths one
// point per design point.

#include "HeadlessGame.h"
#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/ChainListener.h"
#include "common/PropInfo.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Layer.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Records what the chain reports and answers like a small playfield: game over
// switches every chain, and the back and pause props act on every chain.
class RecordingListener : public ChainListener {
public:
    int levelNumber() override { return level; }
    plat::Node* effectLayer() override { return effects; }
    plat::Node* shakeLayer() override { return playfield; }
    bool ballsIn(const plat::Rect& rect) override
    {
        for (const plat::Point& ball : ballsAt) {
            if (rect.containsPoint(ball)) {
                return true;
            }
        }
        return false;
    }
    bool isLevelOver() override { return gameIsOver || success; }
    int propBallDue(float) override { return shooterReady && propDue ? propKind : 0; }
    void addScore(int points) override
    {
        score += points;
        scores.push_back(points);
    }
    void addAwardCoins(int n) override { awardCoins += n; }
    void increaseCEl(const plat::Point&) override { ++celIncreases; }
    void resetCEl() override { ++celResets; }
    // A closed gap's run: its jewels, a combo, then the goals.
    void meetingRemoved(int colour, const plat::Point& at) override
    {
        jewels.push_back(colour);
        ++combos;
        comboAt = at;
        ++taskChecks;
    }
    void checkGameAndTask() override { ++taskChecks; }

    void rollInStarted() override { rolling = true; }
    void rollInEnded() override
    {
        rolling = false;
        ++rollInEnds;
    }
    bool reachedEnd() override
    {
        if (gameIsOver) {
            return false;
        }
        gameIsOver = true;
        ++gameOverCalls;
        for (Chain* chain : chains) {
            chain->enterGameOver();
        }
        return true;
    }
    void chainReady() override { shooterReady = true; }
    void checkWillDismissBall(Chain*, Ball* ball) override { willDismiss.push_back(ball->getBallState()); }
    bool magicBallDismiss(int colour, int* removed) override
    {
        magicColours.push_back(colour);
        if (removed) {
            *removed = 0;
        }
        return true;
    }
    void afterPropBallCollision() override
    {
        ++afterProp;
        for (Chain* chain : chains) {
            chain->checkJointBack();
            chain->changeStateAfterCollision();
        }
    }
    void chainPropWork(int propIndex) override
    {
        const bool back = propIndex == kPropBack;
        ++(back ? backProps : pauseProps);
        for (Chain* chain : chains) {
            if (back) {
                chain->startBackProp();
            } else {
                chain->startPauseProp();
            }
        }
    }
    void checkSuccessAwardAnimOvered() override { ++awardEnds; }

    int level = 1;
    plat::Node* effects = nullptr;
    plat::Node* playfield = nullptr;
    // Where the balls stand that banners keep clear of.
    std::vector<plat::Point> ballsAt;
    std::vector<Chain*> chains;
    int score = 0;
    std::vector<int> scores;
    int awardCoins = 0;
    int celIncreases = 0;
    int celResets = 0;
    int combos = 0;
    plat::Point comboAt;
    std::vector<int> jewels;
    int taskChecks = 0;
    bool gameIsOver = false;
    bool success = false;
    int gameOverCalls = 0;
    bool rolling = false;
    int rollInEnds = 0;
    std::vector<int> willDismiss;
    std::vector<int> magicColours;
    int afterProp = 0;
    int backProps = 0;
    int pauseProps = 0;
    int awardEnds = 0;
    bool shooterReady = false;
    bool propDue = false;
    int propKind = 1;
};

class ChainFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A straight path running right at y 400, one point per design point, all on top.
    Chain* makeChain(int points = 1000, int startZOrder = 4);
    // A chain on the path whose points `pointAt` gives for 0 to `points` - 1.
    Chain* makeChainAlong(
        int points, const std::function<std::unique_ptr<NodePoint>(int)>& pointAt, int startZOrder = 4);
    // Balls standing on the given path indices (tail first) with the given colours.
    std::vector<Ball*> placeBalls(
        Chain* chain, const std::vector<int>& indices, const std::vector<int>& colours = {});
    Ball* makeBall(int colour, int kind = 0);
    // Frames of the playfield: every chain's state, then timers and actions.
    void runFrames(int count) { mHarness->runFrames(count); }
    std::vector<int> pathIndices(const Chain* chain) const;
    std::vector<int> colours(const Chain* chain) const;
    int soundsPlayed(const std::string& file) const;

    std::unique_ptr<HeadlessGame> mGame;
    plat::HeadlessHarness* mHarness = nullptr; // the game's
    plat::Scene* mScene = nullptr;
    plat::Node* mPlayfield = nullptr;
    plat::Node* mEffects = nullptr;
    RecordingListener mListener;
    std::string mResourceDir;
};
