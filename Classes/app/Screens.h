#pragma once

#include "common/ScreenNavigator.h"

#include <functional>
#include <string>
#include <vector>

// The one place that knows how every screen is built and where each way between two
// screens leads; the screens reach it as their ScreenNavigator, never by this class, so
// that a screen reaches another without knowing its class. Every screen is built afresh
// on each visit; nothing is cached.
class Screens final : public ScreenNavigator {
public:
    using SceneFactory = std::function<plat::Scene*()>;

    // The one router, for the hosts that start screens themselves.
    static Screens& router();
    // Makes the router the screens' navigator: done at launch, before the first screen.
    static void install();

    // The loading screen leads to `next`, or to the menu when `next` is empty or gives
    // nothing.
    plat::Scene* loading(const SceneFactory& next);

    plat::Scene* menu() override;
    plat::Scene* levelTable() override;
    plat::Scene* shopFromMenu() override;
    plat::Scene* shopFromLevelTable() override;
    plat::Scene* game(int level) override;
    plat::Scene* test() override;
    plat::Scene* myLevels() override;
    plat::Scene* editor(const std::string& levelFile) override;
    plat::Scene* listOf(int level) override;

    std::vector<std::string> menuImages() override;
    std::vector<std::string> levelTableImages() override;
    std::vector<std::string> gameImages() override;

    void show(plat::Scene* scene) override;
    void replayLevel() override;

    plat::Layer* successScreen() override;
    plat::Layer* failScreen() override;
    plat::Layer* shopOverPlay() override;

    bool openUpgradeShop(plat::Node* failScreen) override;
    void closeShopOverPlay(plat::Layer* shop) override;
    void backToFailScreen() override;
};
