/*
 * Overwrites or empties the state the game shares across the process, in one pass that a fixture
 * can repeat.
 */
#include "GameGlobals.h"

#include "app/Screens.h"
#include "chain/ChainListener.h"
#include "common/GameRes.h"
#include "level/LevelResManager.h"
#include "play/GameScene.h"
#include "progress/DDConfig.h"
#include "progress/SaveNotice.h"
#include "progress/WinJournal.h"

#include "platform/core/JavaCallRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/UserDefault.h"

#include <cstdlib>

void resetGameGlobals()
{
    plat::setLogToStderr(false);
    plat::setLogCapture(true);
    WinJournal::reset();
    SaveNotice::clearPosted();
    DDConfig::purgeConfig();
    plat::UserDefault::destroyInstance();
    GameRes::InitGameRes(plat::LanguageType::English);
    // Reseeding restarts the sequence behind lrand48 and drand48, so equal calls draw equal
    // numbers.
    srand48(1234);
    ChainListener::setCurrent(nullptr);
    LevelResManager::shareLevelResManager()->removeLevelRes();
    // The accessor hands out a reference, so this assignment drops any screens a test had put in.
    GameScene::resultScreens() = GameScene::ResultScreens {};
    Screens::install();
    plat::JavaCallRegistry::getInstance()->unregisterAll();
}
