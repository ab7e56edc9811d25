#pragma once

// The level table and the shop on the built resources, with a records file and a
// preference store of the test's own, and every image the loading screen would have
// cached.

#include "HeadlessGame.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Director.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

class StoreFixture : public testing::Test {
protected:
    void SetUp() override;

    // Levels 1 to `count` unlocked. Level n has best score 100 n and n % 4 stars; its
    // goals by n % 3: 0 survive 90 s, 1 a score of 5000, 2 twenty red and fifteen blue
    // jewels.
    void writeRecords(int count);
    // A new scene holding `root` replaces the running one.
    void show(plat::Node* root);

    plat::Node* screen() const
    {
        plat::Scene* scene = harness.director()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }
    template <class T> T* showing() const
    {
        plat::Node* root = screen();
        return root && typeid(*root) == typeid(T) ? static_cast<T*>(root) : nullptr;
    }
    // Effects played with this sound file since the last clear.
    int played(const std::string& sound);
    // A tap, then frames enough for a pulsing button to click.
    void press(const plat::Point& at);

    HeadlessGame game { "store" };
    plat::HeadlessHarness& harness = game.harness();
};
