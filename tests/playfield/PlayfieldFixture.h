#pragma once

// A headless level without its HUD: fake images of the real sizes in a private resource
// folder, level files written on the spot, and a running scene holding the playfield
// and the shooter. Chains are laid by hand on straight paths, one point per design
// point, so that positions and path indices agree.

#include "chain/Ball.h"
#include "chain/Chain.h"
#include "playfield/FireLayer.h"
#include "HeadlessGame.h"
#include "playfield/Map.h"
#include "playfield/PhysicsHandler.h"

#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class PlayfieldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh harness and scene, for each row of a table.
    void restart()
    {
        TearDown();
        SetUp();
    }

    // A level with shooter places at `places` (the first at the battery) and `paths`
    // straight paths across the canvas.
    static std::string levelJson(int gameType, const std::vector<plat::Point>& places, int paths = 0);
    void writeLevel(int level, const std::string& json);
    // The level's playfield and shooter on the stage; false when the shooter was refused.
    bool startLevel(int level = 1, int gameType = 0, std::vector<plat::Point> places = { { 240, 100 } });

    // A straight path at height y running right from x = 0, its balls playing (game
    // state, ready for a shot) and nothing more to supply.
    Chain* addChain(float y = 400, int points = 1000, int startZOrder = 4);
    std::vector<Ball*> placeBalls(Chain* chain, const std::vector<int>& indices,
        const std::vector<int>& colours = {}, const std::vector<int>& kinds = {});
    Ball* makeBall(int colour, int kind = 0);
    // A ball flying from `at` as the shooter fires it, with its motion handler.
    PhysicsHandler* launch(Ball* ball, const plat::Point& at, const plat::Point& velocity = {});

    void runFrames(int count) { mHarness->runFrames(count); }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    int soundsPlayed(const std::string& file) const;
    int soundsStopped() const;
    bool onStage(const plat::Node* node) const;

    std::unique_ptr<HeadlessGame> mGame;
    plat::HeadlessHarness* mHarness = nullptr; // the game's
    plat::Scene* mScene = nullptr;
    Map* mMap = nullptr;
    FireLayer* mFire = nullptr;
    std::string mResourceDir;
};
