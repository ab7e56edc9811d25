#pragma once

#include "platform/core/Director.h"

// Image names and texts that depend on the device language. Set once at launch by
// GameRes::InitGameRes, before any screen is built; screens read these instead of
// literals.
extern const char* IMG_cel;
extern const char* IMG_combo;
extern const char* IMG_fail_bg;
extern const char* IMG_level_unlock_item_bg;
extern const char* IMG_more_tab;
extern const char* IMG_pause_resume;
extern const char* IMG_pausebg;
extern const char* IMG_play_btn;
extern const char* IMG_shop_own;
extern const char* IMG_success_bg;
extern const char* IMG_update_tab;
extern const char* IMG_buy_tab;
extern const char* IMG_word_collect;
extern const char* IMG_word_get;
extern const char* IMG_word_jewels;
extern const char* IMG_word_level_fail;
extern const char* IMG_word_points;
extern const char* IMG_word_second;
extern const char* IMG_word_survive;
extern const char* IMG_word_well_done;
// The singular of word_jewels ("Collect 1 jewel"), and the loading screen's word.
extern const char* IMG_word_jewel;
extern const char* IMG_word_loading;

extern const char* kUpgradeLayerIncrease;
extern const char* kUpgradeLayerMaxLevel;
// Six texts each, for the props the shop sells: back, pause, magic, lighting, fog, fire.
extern const char* const* kBuyLayerIntroTitle;
extern const char* const* kBuyLayerIntroArray;
// Nine prop names by prop index, the titles of the upgrade page's rows.
extern const char* const* kUpgradeLayerTitles;

class GameRes {
public:
    // Chinese selects the Chinese column; every other language the English one.
    static void InitGameRes(plat::LanguageType language);
};
