#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {
class Layer;
class Node;
class Scene;
} // namespace plat

// The one place that knows how every screen is built and where each way between two
// screens leads, so that a screen reaches another without knowing its class. Every
// screen is built afresh on each visit; nothing is cached.
class Screens {
public:
    using SceneFactory = std::function<plat::Scene*()>;

    // Whole screens, each a new scene; nullptr when the screen could not be built.
    // The loading screen leads to `next`, or to the menu when `next` is empty or
    // gives nothing.
    static plat::Scene* loading(const SceneFactory& next);
    static plat::Scene* menu();
    static plat::Scene* levelTable();
    static plat::Scene* shopFromMenu();
    static plat::Scene* shopFromLevelTable();
    // A new game scene for `level`: the way every screen starts a level.
    static plat::Scene* game(int level);
    static plat::Scene* test();

    // The images the menu and the level table load for themselves, for the screens
    // that lead there to decode ahead (prefetchImages).
    static std::vector<std::string> menuImages();
    static std::vector<std::string> levelTableImages();
    // What building a level loads for itself: the HUD's digits and the start tips.
    static std::vector<std::string> gameImages();

    // Runs `scene` at once in place of the running one; nothing when it is null (its
    // screen could not be built), so the player stays where they were.
    static void show(plat::Scene* scene);

    // The level in play again from its start tips; nothing when no level is in play.
    static void replayLevel();

    // Screens laid over the level in play, autoreleased; nullptr when they cannot be
    // built.
    static plat::Layer* successScreen();
    static plat::Layer* failScreen();
    static plat::Layer* shopOverPlay();

    // The failure screen's upgrade button: the shop over the level, on its upgrade
    // page. False when the shop could not be opened.
    static bool openUpgradeShop(plat::Node* failScreen);
    // The shop over the level closes and play runs on from where it stood.
    static void closeShopOverPlay(plat::Layer* shop);
    // The shop over the failure screen has closed: the screen takes its touches back.
    static void backToFailScreen();
};
