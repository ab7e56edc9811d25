/*
 * Holds two columns of image paths and texts, English and Chinese, and a set of global pointers
 * that screens read. The globals start on the English column, and InitGameRes points them all at
 * the column for the device language. Only pointers move: no text is copied, and a pointer a
 * screen took earlier keeps its old language. A new entry needs a field, a value in both columns,
 * a global with its default, and an assignment in InitGameRes.
 */
#include "common/GameRes.h"

#include "common/Wording.h"

namespace {

// The English column is the default, so nothing reads a null name even before launch.
struct LanguageNames {
    // Both columns fill these fields by position. The entries down to upgradeMaxLevel share one
    // type, so two swapped ones still compile and show the wrong image or text; keep this order in
    // step with the macro and the columns.
    const char* cel;
    const char* combo;
    const char* failBg;
    const char* levelUnlockItemBg;
    const char* moreTab;
    const char* pauseResume;
    const char* pauseBg;
    const char* playBtn;
    const char* shopOwn;
    const char* successBg;
    const char* updateTab;
    const char* buyTab;
    const char* wordCollect;
    const char* wordGet;
    const char* wordJewels;
    const char* wordLevelFail;
    const char* wordPoints;
    const char* wordSecond;
    const char* wordSurvive;
    const char* wordWellDone;
    const char* wordJewel;
    const char* wordLoading;
    const char* upgradeIncrease;
    const char* upgradeMaxLevel;
    // These point at arrays and carry no length: six entries for the two buy lists, nine for the
    // upgrade titles. Readers must keep their index within that.
    const char* const* buyTitles;
    const char* const* buyIntros;
    const char* const* upgradeTitles;
};

const char* const kEnglishBuyTitles[6] = {
    "Back Prop", "Pause Prop", "Magic Prop", "Lightning Prop", "Fog Prop", "Fire Prop",
};
// What each prop does, as the buy page says it.
const char* const kEnglishBuyIntros[6] = {
    "Pushes every chain back along its track",
    "Freezes every chain for a few seconds",
    "Next ball clears the colour it hits",
    "Next shot is a bolt that clears its line",
    "Next shot turns a cone to its colour",
    "Meteors rain down and smash balls",
};
// Same order as the English titles, since one index reads either language: 3 is lightning in both.
const char* const kChineseBuyTitles[6] = {
    "回退道具", "暂停道具", "魔法道具", "闪电道具", "喷雾道具", "火雨道具",
};
// Entry i describes the prop titled at i in the buy titles. The size is fixed at six, so a
// forgotten text would compile and leave a null at the end.
const char* const kChineseBuyIntros[6] = {
    "所有球链沿轨道后退", "所有球链冻结几秒", "下一颗球消除所击中颜色的全部球", "下一发化作闪电，清除一条直线",
    "下一发的雾把扇形内的球染成一色", "流星火雨砸碎球链",
};

// The upgrade page's rows by prop index; the sold props keep their shop titles.
const char* const kEnglishUpgradeTitles[9] = {
    "Back Prop", "Pause Prop", "Magic Prop", "Lightning Prop", "Fog Prop", "Fire Prop", "Arrow Prop",
    "Colorful Prop", "Boom Prop",
};
// The first six follow the buy titles; arrow, colorful and boom come after them. This is not the
// BallKind order: arrow is 6 here, while propEffectIndex(kArrowBall) gives 7.
const char* const kChineseUpgradeTitles[9] = {
    "回退道具", "暂停道具", "魔法道具", "闪电道具", "喷雾道具", "火雨道具", "箭头道具", "彩虹道具", "炸弹道具",
};

// Expands to the 22 image paths in field order, cel to wordLoading. `dir` must be a string
// literal, because neighbouring literals are joined: "en" gives "images/en/cel.png". Each language
// folder therefore needs the same file names.
#define GLIMMORA_LANGUAGE_IMAGES(dir)                                                                          \
    "images/" dir "/cel.png", "images/" dir "/combo.png", "images/" dir "/fail_bg.png",                        \
        "images/" dir "/level_unlock_item_bg.png", "images/" dir "/more_tab.png",                              \
        "images/" dir "/pause_resume.png", "images/" dir "/pausebg.png", "images/" dir "/play_btn.png",        \
        "images/" dir "/shop_own.png", "images/" dir "/success_bg.png", "images/" dir "/update_tab.png",       \
        "images/" dir "/buy_tab.png", "images/" dir "/word_collect.png", "images/" dir "/word_get.png",        \
        "images/" dir "/word_jewels.png", "images/" dir "/word_level_fail.png",                                \
        "images/" dir "/word_points.png", "images/" dir "/word_second.png", "images/" dir "/word_survive.png", \
        "images/" dir "/word_well_done.png", "images/" dir "/word_jewel.png", "images/" dir "/word_loading.png"

const LanguageNames kEnglish = {
    GLIMMORA_LANGUAGE_IMAGES("en"),
    "Increase",
    "Max Level",
    kEnglishBuyTitles,
    kEnglishBuyIntros,
    kEnglishUpgradeTitles,
};

// After the images come the two upgrade words and then the three lists, in the same order as in
// the English column.
const LanguageNames kChinese = {
    GLIMMORA_LANGUAGE_IMAGES("zh"),
    "提升",
    "满级",
    kChineseBuyTitles,
    kChineseBuyIntros,
    kChineseUpgradeTitles,
};

#undef GLIMMORA_LANGUAGE_IMAGES

} // namespace

// kEnglish is defined above in the same file, so it is ready before these defaults read it.
const char* IMG_cel = kEnglish.cel;
const char* IMG_combo = kEnglish.combo;
const char* IMG_fail_bg = kEnglish.failBg;
const char* IMG_level_unlock_item_bg = kEnglish.levelUnlockItemBg;
const char* IMG_more_tab = kEnglish.moreTab;
const char* IMG_pause_resume = kEnglish.pauseResume;
const char* IMG_pausebg = kEnglish.pauseBg;
const char* IMG_play_btn = kEnglish.playBtn;
const char* IMG_shop_own = kEnglish.shopOwn;
const char* IMG_success_bg = kEnglish.successBg;
const char* IMG_update_tab = kEnglish.updateTab;
const char* IMG_buy_tab = kEnglish.buyTab;
const char* IMG_word_collect = kEnglish.wordCollect;
const char* IMG_word_get = kEnglish.wordGet;
const char* IMG_word_jewels = kEnglish.wordJewels;
const char* IMG_word_level_fail = kEnglish.wordLevelFail;
const char* IMG_word_points = kEnglish.wordPoints;
const char* IMG_word_second = kEnglish.wordSecond;
const char* IMG_word_survive = kEnglish.wordSurvive;
const char* IMG_word_well_done = kEnglish.wordWellDone;
const char* IMG_word_jewel = kEnglish.wordJewel;
const char* IMG_word_loading = kEnglish.wordLoading;
const char* kUpgradeLayerIncrease = kEnglish.upgradeIncrease;
const char* kUpgradeLayerMaxLevel = kEnglish.upgradeMaxLevel;
const char* const* kBuyLayerIntroTitle = kEnglish.buyTitles;
const char* const* kUpgradeLayerTitles = kEnglish.upgradeTitles;
const char* const* kBuyLayerIntroArray = kEnglish.buyIntros;

void GameRes::InitGameRes(plat::LanguageType language)
{
    // A reference to one of the constant columns, which live as long as the program, so the
    // pointers taken from it stay valid.
    const LanguageNames& n = language == plat::LanguageType::Chinese ? kChinese : kEnglish;
    // Wording keeps its own language switch; setting it here from the same test keeps its texts
    // and these images in one language.
    Wording::setChinese(language == plat::LanguageType::Chinese);
    // Every global is assigned whichever column was chosen, so a second call with another language
    // switches all of them. One left out would stay English.
    IMG_cel = n.cel;
    IMG_combo = n.combo;
    IMG_fail_bg = n.failBg;
    IMG_level_unlock_item_bg = n.levelUnlockItemBg;
    IMG_more_tab = n.moreTab;
    IMG_pause_resume = n.pauseResume;
    IMG_pausebg = n.pauseBg;
    IMG_play_btn = n.playBtn;
    IMG_shop_own = n.shopOwn;
    IMG_success_bg = n.successBg;
    IMG_update_tab = n.updateTab;
    IMG_buy_tab = n.buyTab;
    IMG_word_collect = n.wordCollect;
    IMG_word_get = n.wordGet;
    IMG_word_jewels = n.wordJewels;
    IMG_word_level_fail = n.wordLevelFail;
    IMG_word_points = n.wordPoints;
    IMG_word_second = n.wordSecond;
    IMG_word_survive = n.wordSurvive;
    IMG_word_well_done = n.wordWellDone;
    IMG_word_jewel = n.wordJewel;
    IMG_word_loading = n.wordLoading;
    kUpgradeLayerIncrease = n.upgradeIncrease;
    kUpgradeLayerMaxLevel = n.upgradeMaxLevel;
    kBuyLayerIntroTitle = n.buyTitles;
    kBuyLayerIntroArray = n.buyIntros;
    kUpgradeLayerTitles = n.upgradeTitles;
}
