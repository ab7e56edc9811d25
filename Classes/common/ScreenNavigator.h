#pragma once

#include <string>
#include <vector>

namespace plat {
class Layer;
class Node;
class Scene;
} // namespace plat

// How a screen reaches another without knowing its class: the ways between screens, and
// the images of the screens a way leads to. The app's router (app/Screens) is installed
// at launch; until then a quiet one leads nowhere and logs that it was asked.
class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;

    // Never null.
    static ScreenNavigator& current();
    // nullptr restores the quiet one. The navigator is not owned.
    static void setCurrent(ScreenNavigator* navigator);

    // Whole screens, each a new scene; nullptr when the screen could not be built.
    virtual plat::Scene* menu() = 0;
    virtual plat::Scene* levelTable() = 0;
    virtual plat::Scene* shopFromMenu() = 0;
    virtual plat::Scene* shopFromLevelTable() = 0;
    // A new game scene for `level`: the way every screen starts a level.
    virtual plat::Scene* game(int level) = 0;
    virtual plat::Scene* test() = 0;
    // "My levels": the player's own level files.
    virtual plat::Scene* myLevels() = 0;
    // The level editor on the level file at `levelFile`, or on a new level when it is
    // empty; nullptr when the file cannot be opened for editing.
    virtual plat::Scene* editor(const std::string& levelFile) = 0;
    // The list `level` was picked from, for the screens that lead back from it: "My
    // levels" for a level of the player's own (the editor for one it test-plays), else
    // the level table.
    virtual plat::Scene* listOf(int level) = 0;

    // The images the menu and the level table load for themselves, for the screens
    // that lead there to decode ahead (prefetchImages).
    virtual std::vector<std::string> menuImages() = 0;
    virtual std::vector<std::string> levelTableImages() = 0;
    // What building a level loads for itself: the HUD's digits and the start tips.
    virtual std::vector<std::string> gameImages() = 0;

    // Runs `scene` at once in place of the running one; nothing when it is null (its
    // screen could not be built), so the player stays where they were.
    virtual void show(plat::Scene* scene) = 0;
    // The level in play again from its start tips; nothing when no level is in play.
    virtual void replayLevel() = 0;

    // Screens laid over the level in play, autoreleased; nullptr when they cannot be
    // built.
    virtual plat::Layer* successScreen() = 0;
    virtual plat::Layer* failScreen() = 0;
    virtual plat::Layer* shopOverPlay() = 0;

    // The failure screen's upgrade button: the shop over the level, on its upgrade
    // page. False when the shop could not be opened.
    virtual bool openUpgradeShop(plat::Node* failScreen) = 0;
    // The shop over the level closes and play runs on from where it stood.
    virtual void closeShopOverPlay(plat::Layer* shop) = 0;
    // The shop over the failure screen has closed: the screen takes its touches back.
    virtual void backToFailScreen() = 0;
};

// The screens' navigator, as the screens call it: screens().show(screens().menu()).
inline ScreenNavigator& screens()
{
    return ScreenNavigator::current();
}
