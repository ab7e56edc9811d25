// Plays a level headless to its end twice and photographs the result screens: the
// success screen with its stars dropping and jewels in flight, and once all has landed;
// the failure screen once its panel has come to rest with the goal rows. The records
// live in a scratch database in OUTDIR for the run, so the player's own are never touched.
//
//     glimreview result RESOURCES LEVEL en|zh OUTDIR

#include "records/DBUtil.h"
#include "play/FailLayer.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "play/InfoLayer.h"
#include "records/LevelItem.h"
#include "playfield/Map.h"
#include "play/SuccessLayer.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/Scene.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Levels 1 to `level` unlocked; the level's best is one a good play beats.
bool scratchRecords(const std::string& path, int level)
{
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db, LevelItem::kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int n = 1; n <= level && ok; ++n) {
        const std::string sql
            = "insert into velk "
              "(level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2)"
              " values ("
            + std::to_string(n) + "," + std::to_string(n == level ? 9120 : 5000) + ",1,1,4,10,0,0)";
        ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

template <class T> T* overlay(GameScene* scene)
{
    for (plat::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<T*>(child)) {
            return screen;
        }
    }
    return nullptr;
}

} // namespace

int reviewResult(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: glimreview result RESOURCES LEVEL en|zh OUTDIR\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    const std::string prefix = std::string(argv[4]) + "/result_" + argv[3] + "_";
    review::OffscreenStage stage(argv[1], std::string(argv[3]));
    if (!stage.isOpen()) {
        return 1;
    }
    stage.cacheLoadingScreenImages();
    plat::HeadlessHarness& harness = stage.harness();
    const std::string records = std::string(argv[4]) + "/resultshot.sqlite";
    if (!scratchRecords(records, level)) {
        std::fprintf(stderr, "cannot write %s\n", records.c_str());
        return 1;
    }
    DBUtil::setSqliteFullPath(records);
    srand48(level);
    plat::Director::getInstance()->runWithScene(plat::Scene::create());
    auto shoot = [&](const char* what) { return stage.shoot(prefix + what + ".png"); };

    GameScene* scene = stage.playLevel(level);
    if (!scene) {
        std::fprintf(stderr, "level %d cannot be played\n", level);
        return 1;
    }
    harness.runFrames(300);
    // A good play: a new best, jewels of four colours, some award coins.
    scene->addScore(12340 - scene->getScore());
    const int jewels[5] = { 3, 0, 5, 2, 1 };
    for (int colour = 0; colour < 5; ++colour) {
        for (int i = 0; i < jewels[colour]; ++i) {
            scene->processJewels(colour, plat::Point(120 + 60.0f * colour, 480));
        }
    }
    scene->setAwardCoin(7);
    scene->getMap()->setSuccess(true);
    scene->showSuccessLayer();
    for (int i = 0; i < 1200 && !overlay<SuccessLayer>(scene); ++i) {
        harness.runFrames(1);
    }
    bool ok = overlay<SuccessLayer>(scene) != nullptr;
    // Two stars down, the third on its way; the first jewels in flight.
    harness.runFrames(80);
    ok = shoot("success_flying") && ok;
    harness.runFrames(120);
    ok = shoot("success") && ok;

    scene = stage.playLevel(level);
    harness.runFrames(300);
    scene->addScore(3150 - scene->getScore());
    scene->getMap()->setGameOver(true);
    scene->showFailLayer();
    for (int i = 0; i < 1200 && !overlay<FailLayer>(scene); ++i) {
        harness.runFrames(1);
    }
    ok = overlay<FailLayer>(scene) != nullptr && ok;
    harness.runFrames(20);
    ok = shoot("fail_dropping") && ok;
    harness.runFrames(60);
    ok = shoot("fail") && ok;
    // The scenes go before their records do, so nothing writes them again.
    plat::HeadlessHarness::reset();
    std::remove(records.c_str());
    return ok ? 0 : 1;
}
