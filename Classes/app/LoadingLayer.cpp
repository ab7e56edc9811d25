/*
 * Fills the caches while a background and one word are on screen, then hands over to the next
 * scene. init does the work in order: the database, the replay of an unfinished win, the sounds,
 * then the image requests. Each finished image request ends in imageLoadedCallback, which adds one
 * to mLoadedCount; the request that brings it to kImageCount shows the scene from mNextScene, or
 * the menu. The further prefetches for the menu and the game are not counted, and onExit cancels
 * them.
 */
#include "app/LoadingLayer.h"

#include "common/NodeCreation.h"
#include "records/DBUtil.h"
#include "progress/WinJournal.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "common/ScreenNavigator.h"
#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <vector>

namespace {

constexpr const char* kBackground = "images/menu_bg.jpg";
// Has to equal the length of the list in preloadImages, which nothing checks at compile time. Set
// too high, the count is not reached and the loading screen stays; set too low, the next scene
// comes while images are still on their way.
constexpr int kImageCount = 105;

// Every image that play and the screens take from the cache, in the order they are
// asked for; the language images as the globals name them now.
std::vector<std::string> preloadImages()
{
    return {
        "battery.png",
        "propbar_bg.png",
        "ball_1.png",
        "ball_2.png",
        "ball_3.png",
        "ball_4.png",
        "ball_5.png",
        "ball_1_animation.png",
        "ball_2_animation.png",
        "ball_3_animation.png",
        "ball_4_animation.png",
        "ball_5_animation.png",
        "back_prop.png",
        "pause_prop.png",
        "magic_prop.png",
        "lightning_prop.png",
        "fire_prop.png",
        "fog_prop.png",
        "arrow_prop.png",
        "boom_prop.png",
        "colorful_prop.png",
        "shop_itembg.png",
        IMG_shop_own,
        "buy.png",
        "update_item_bg.png",
        "update_percent.png",
        "someCoins1.png",
        "someCoins2.png",
        "someCoins3.png",
        "someCoins4.png",
        "someCoins5.png",
        "someCoins6.png",
        "pause.png",
        "arrow_prop_effect.png",
        "back_prop_effect.png",
        "boom_prop_effect.png",
        "colorful_prop_effect.png",
        "fire_prop_effect.png",
        "fog_pro_effect.png",
        "lighting_prop_effect.png",
        "magic_prop_effect.png",
        "pause_prop_effect.png",
        "boom_ball_animation.png",
        "green_jewels.png",
        "purple_jewels.png",
        "yellow_jewels.png",
        "blue_jewels.png",
        "red_jewels.png",
        "mix_jewels.png",
        "time_icon.png",
        "score_icon.png",
        "begin_star.png",
        IMG_combo,
        "shootable_colorful.png",
        "shootable_bomb.png",
        "shootable_lighting.png",
        "meteor_animation.png",
        "meteor_move.png",
        "shootable_arrow.png",
        "shootable_fog.png",
        "magic_animation.png",
        "lighting_animation.png",
        "fog_animation.png",
        "pause_animation.png",
        "shootable_magic.png",
        "eddy.png",
        "info_level.png",
        "battery_plate.png",
        "task_complete.png",
        "task_fail.png",
        "btn_next.png",
        "btn_replay.png",
        IMG_fail_bg,
        IMG_success_bg,
        "btn_level.png",
        "btn_resume.png",
        "shop_bg.png",
        IMG_buy_tab,
        IMG_update_tab,
        IMG_more_tab,
        "tab_place_holder.png",
        "shop_coin_btn.png",
        "prop_cap.png",
        IMG_cel,
        "cd.png",
        "pro_rise_animation.png",
        "symbol_arrow.png",
        "symbol_boom.png",
        "symbol_color.png",
        "symbol_fog.png",
        "symbol_lighting.png",
        "symbol_magic.png",
        "tail.png",
        "upgrade_effect.png",
        "coin_tag.png",
        IMG_pausebg,
        IMG_pause_resume,
        "suc_effect.png",
        "score_back.png",
        "award_star.png",
        "info_level_cap.png",
        "jewels_bottom_effect.png",
        "upgrade_btn.png",
        "gray_star.png",
        "buy_coin.png",
    };
}

const char* const kEffects[] = {
    "sounds/will_died.mp3",
    "sounds/shoot.mp3",
    "sounds/bomb.mp3",
    "sounds/changeball.mp3",
    "sounds/combo_1.mp3",
    "sounds/combo_2.mp3",
    "sounds/combo_3.mp3",
    "sounds/combo_4.mp3",
    "sounds/combo_5.mp3",
    "sounds/fog.mp3",
    "sounds/back.mp3",
    "sounds/lighting.mp3",
    "sounds/pathhint.mp3",
    "sounds/prop_appear.mp3",
    "sounds/blast.mp3",
    "sounds/collision.mp3",
    "sounds/clicksound.mp3",
    "sounds/ice.mp3",
    "sounds/fire.mp3",
    "sounds/fire_destory.mp3",
    "sounds/pro_click.mp3",
    "sounds/magic.mp3",
    "sounds/rolling.mp3",
    "sounds/upgrade.mp3",
    "sounds/suc_boom.mp3",
    "sounds/award_coin.mp3",
    "sounds/star_bomb.mp3",
};
// Holds the table at 27 entries: adding or dropping a sound stops the build until this number is
// changed with it.
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == 27);

} // namespace

// The list is built anew on each call, so a caller gets the language images as they are named at
// that moment.
std::vector<std::string> LoadingLayer::imageNames()
{
    return preloadImages();
}

LoadingLayer* LoadingLayer::create()
{
    return initAndAutorelease(new LoadingLayer(), &LoadingLayer::init);
}

bool LoadingLayer::init()
{
    if (!plat::Layer::init()) {
        return false;
    }
    // Loaded on the spot and not through the counted requests, because it has to be visible while
    // those are still running. Its key carries the "images/" folder, and onExit must use the same
    // key to drop it.
    plat::Texture2D* background = plat::TextureCache::getInstance()->addImage(kBackground);
    if (plat::Sprite* sprite = background ? plat::Sprite::createWithTexture(background) : nullptr) {
        sprite->setAnchorPoint({ 0, 0 });
        sprite->setPosition({ 0, 0 });
        addChild(sprite);
    }
    // The word in the game's own art and language, where the plain text stood.
    if (plat::Sprite* word = plat::Sprite::create(IMG_word_loading ? IMG_word_loading : "")) {
        // Anchored at the middle of its right edge, so the word ends at x 470 in each language and
        // a longer one grows to the left.
        word->setAnchorPoint({ 1, 0.5f });
        word->setPosition({ 470, 50 });
        addChild(word, 0, kLoadingWordTag);
    }
    // Comes before the replay and before any image is asked for, so the database is set up by the
    // time a next scene can be built.
    DBUtil::initDB("db", DBUtil::kDatabaseFileName);
    // A win the last run could not finish is finished before anything reads the
    // settings or the records.
    WinJournal::replay();
    preLoadEffect();
    startAddImage();
    // The menu (or the level of --level), built the frame the last image arrives, finds
    // its own images decoded.
    prefetchImages(screens().menuImages());
    // The game's images as well, since mNextScene may lead straight to a level. Neither prefetch
    // passes through loadImage, so neither moves the count towards kImageCount.
    prefetchImages(screens().gameImages());
    return true;
}

void LoadingLayer::preLoadEffect()
{
    DDConfig* config = DDConfig::shareConfig();
    for (const char* effect : kEffects) {
        config->preLoadEffect(effect);
    }
}

void LoadingLayer::startAddImage()
{
    for (const std::string& name : preloadImages()) {
        loadImage(name.c_str());
    }
}

// Asks for one image and counts its completion. A call for a name outside the list would be
// counted too, and would end the loading one image early.
void LoadingLayer::loadImage(const char* name)
{
    // The cache keeps the layer alive through the completion: the layer leaves only
    // after the last one.
    plat::RefPtr<LoadingLayer> self(this);
    plat::TextureCache::getInstance()->addImageAsync(
        name, [self](plat::Texture2D* texture) { self->imageLoadedCallback(texture); });
}

void LoadingLayer::imageLoadedCallback(plat::Texture2D*)
{
    // A failed image still counts (the cache has logged it), so the menu always comes.
    ++mLoadedCount;
    // Tested for equality, so the handover happens once: the 104th completion returns here, the
    // 105th goes on, and a 106th would return again.
    if (mLoadedCount != kImageCount) {
        return;
    }
    // With no function set, or one that returns null, the menu is shown instead. The function is
    // called only at this point, so setNextScene has to be called before the last image arrives.
    plat::Scene* scene = mNextScene ? mNextScene() : nullptr;
    screens().show(scene ? scene : screens().menu());
}

// When the handover brings us here, the next scene has already been built and has had its chance
// to use the prefetched images. The two lists are asked for again and should name what init
// prefetched, or some requests would go uncancelled.
void LoadingLayer::onExit()
{
    plat::Layer::onExit();
    plat::TextureCache::getInstance()->removeTextureForKey(kBackground);
    cancelPrefetchedImages(screens().menuImages());
    cancelPrefetchedImages(screens().gameImages());
}
