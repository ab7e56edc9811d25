/*
 * Builds the main menu from its own images and sends each button to another screen, a panel or a
 * setting. init loads the images first, because the buttons then take their textures from the
 * cache by name. The level table's images are prefetched while the menu is up, and onExit cancels
 * that and drops the menu's textures. The switches start from the settings held by DDConfig, and
 * their handlers change them there.
 */
#include "app/Menu.h"

#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "play/LeaderboardPanel.h"
#include "ui/TransparentButton.h"
#include "ui/TransparentToggleButton.h"
#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <string>
#include <vector>

namespace {

constexpr uint8_t kPressedOpacity = 147;
constexpr const char* kClick = "sounds/clicksound.mp3";

} // namespace

// Both init and onExit walk this list. An image used by a button but left out here would not be
// loaded by init, and its textureForKey call could find nothing.
std::vector<std::string> Menu::images()
{
    return { "menu_bg.jpg", "rank_btn.png", "sound_enable.png", "sound_disable.png", IMG_play_btn,
        "music_enable.png", "music_disable.png", "aim_enable.png", "aim_disable.png", "shop_btn.png" };
}

Menu* Menu::create()
{
    return initAndAutorelease(new Menu(), &Menu::init);
}

bool Menu::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const std::string& name : images()) {
        cache->addImage(name);
    }

    // Without the picture the menu still comes up with its buttons.
    if (plat::Texture2D* background = cache->textureForKey("menu_bg.jpg")) {
        plat::Sprite* sprite = plat::Sprite::createWithTexture(background);
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition({ 0, 0 });
        addChild(sprite);
    }
    // Position and handler are set only if the button could be made, so one missing image costs
    // one button and not the menu.
    auto addButton = [&](const char* image, plat::Point at, void (Menu::*handler)()) {
        if (TransparentButton* button
            = TransparentButton::createTransparentButton(cache->textureForKey(image), kPressedOpacity)) {
            button->setPosition(at);
            button->setOnClickListener(this, handler);
            addChild(button);
        }
    };
    // The state is the setting as it stands when the menu is built; on is the picture for a
    // setting that is switched on, off the one for the opposite.
    auto addSwitch
        = [&](const char* on, const char* off, bool state, plat::Point at, void (Menu::*handler)()) {
              if (TransparentToggleButton* button = TransparentToggleButton::createTransparentToggleButton(
                      cache->textureForKey(on), cache->textureForKey(off), state, kPressedOpacity)) {
                  button->setPosition(at);
                  button->setOnClickListener(this, handler);
                  addChild(button);
              }
          };
    DDConfig* config = DDConfig::shareConfig();
    addButton(IMG_play_btn, { 240, 490 }, &Menu::playbtnClicked);
    addButton("rank_btn.png", { 120, 130 }, &Menu::leaderboardBtnClicked);
    addSwitch("music_enable.png", "music_disable.png", config->getMusic(), { 240, 130 }, &Menu::toggleMusic);
    addSwitch("sound_enable.png", "sound_disable.png", config->getSound(), { 360, 130 }, &Menu::toggleSound);
    addButton("shop_btn.png", { 420, 784 }, &Menu::shopbtnClicked);
    // Across from the shop: the aim guide's switch, beside the game's other settings.
    addSwitch("aim_enable.png", "aim_disable.png", config->getAimGuide(), { 60, 784 }, &Menu::toggleAimGuide);

    // Needed for keyBackClicked to be called.
    setKeypadEnabled(true);
    config->playBgMusic();
    // The play button leads to the level table, so its images are decoded ahead while the player
    // looks at the menu.
    prefetchImages(screens().levelTableImages());
    return true;
}

// Once this has run, the menu's textures are out of the cache and only init loads them, so the
// menu is built anew for its next showing.
void Menu::onExit()
{
    plat::Layer::onExit();
    cancelPrefetchedImages(screens().levelTableImages());
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const std::string& name : images()) {
        cache->removeTextureForKey(name);
    }
}

void Menu::playbtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    screens().show(screens().levelTable());
}

void Menu::shopbtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    screens().show(screens().shopFromMenu());
}

// The panel opens over the menu, which stays the running screen; that is why keyBackClicked looks
// for a panel first.
void Menu::leaderboardBtnClicked()
{
    DDConfig::shareConfig()->playEffect(kClick);
    LeaderboardPanel::show();
}

void Menu::toggleMusic()
{
    DDConfig::shareConfig()->playEffect(kClick);
    DDConfig::shareConfig()->toggleMusic();
}

void Menu::toggleAimGuide()
{
    DDConfig::shareConfig()->playEffect(kClick);
    DDConfig::shareConfig()->toggleAimGuide();
}

void Menu::toggleSound()
{
    // The click comes first: switching sound off still clicks, switching it on is silent.
    DDConfig::shareConfig()->playEffect(kClick);
    DDConfig::shareConfig()->toggleSound();
}

void Menu::testBtnClicked()
{
    screens().show(screens().test());
}

void Menu::keyBackClicked()
{
    // The back key closes a panel over the menu before it ends the game.
    if (InfoPanel::closeOn(getParent())) {
        return;
    }
    // Reached only when no panel was closed: with a panel open, the first press closes it and the
    // second one saves and ends.
    DDConfig::shareConfig()->save();
    plat::Director::getInstance()->end();
}
