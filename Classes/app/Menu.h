#pragma once

#include "platform/core/Layer.h"

#include <string>
#include <vector>

// The main menu: play, the shop, the leaderboard and the music and sound switches. It
// starts the music, and its back key saves the settings and ends the app.
class Menu : public plat::Layer {
public:
    static Menu* create();
    // The menu's own images, loaded when it is built and dropped when it leaves.
    static std::vector<std::string> images();
    bool init() override;
    void onExit() override;
    void keyBackClicked() override;

    void playbtnClicked();
    void shopbtnClicked();
    void leaderboardBtnClicked();
    void toggleMusic();
    void toggleSound();
    void toggleAimGuide();
    // Opens the developer's test screen; no button of the menu is bound to it.
    void testBtnClicked();
};
