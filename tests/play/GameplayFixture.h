#pragma once

// A level in play, headless: fake images of the real sizes in a private resource
// folder, a level file written by the test, and a GameScene for it running on the
// director. The result screens come from another part of the game; here they are
// plain layers with one button, counted as they are asked for.

#include "play/GameScene.h"
#include "HeadlessGame.h"

#include "platform/core/Layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GameplayFixture : public ::testing::Test {
protected:
    // Frames of 1/60 s that the tips take from their drop to their removal (2.8 s).
    static constexpr int kTipsFrames = 168;

    void SetUp() override;
    void TearDown() override;

    // A level with one straight path of about `pathLength` points at y 500 and a fixed
    // shooter. `goals` is the level file's "task" object, e.g. R"({"4": 10, "128": 2000})".
    // With no balls to roll in or supply, every chain counts as finished from the start.
    void writeLevel(
        int level, const std::string& goals, int rollIn = 0, int supply = 0, int pathLength = 440);
    // Builds and runs the scene of that level (the start tips are up).
    GameScene* startLevel(
        int level, const std::string& goals, int rollIn = 0, int supply = 0, int pathLength = 440);
    // Lets the start tips run out, so that the chains begin.
    void finishStartTips() { runFrames(kTipsFrames + 1); }
    void runFrames(int count) { mHarness->runFrames(count); }

    // `file` as "sounds/<name>.mp3".
    int soundsPlayed(const std::string& file) const;
    std::vector<std::string> effectsPlayed() const;
    std::vector<plat::Node*> childrenAt(plat::Node* parent, int zOrder) const;
    template <class T> std::vector<T*> childrenOf(plat::Node* parent) const
    {
        std::vector<T*> out;
        for (plat::Node* child : parent->getChildren()) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                out.push_back(typed);
            }
        }
        return out;
    }

    std::unique_ptr<HeadlessGame> mGame;
    plat::HeadlessHarness* mHarness = nullptr; // the game's
    std::string mResourceDir;
    GameScene* mScene = nullptr;
    int mSuccessScreens = 0;
    int mFailScreens = 0;
};

// A result screen of the tests: one button that counts its clicks, registered as the
// real screens register theirs, after the failure sequence has cleared the others.
class FakeResultScreen : public plat::Layer {
public:
    static FakeResultScreen* create();
    bool init() override;
    void buttonClicked() { ++clicks; }

    int clicks = 0;
    static constexpr float kButtonX = 240;
    static constexpr float kButtonY = 300;
};
