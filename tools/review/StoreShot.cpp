// Photographs the level table and the shop as a player finds them: the table at the
// top with one level open, in the middle where the open levels end and the locked ones
// begin, and with a row just touched; the buy, upgrade and coin-pack pages of the shop.
// The records are written for the run from the levels' own goals.
//
//     glimreview store RESOURCES en|zh OUTDIR

#include "records/DBUtil.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "records/LevelItem.h"
#include "app/LevelLayer.h"
#include "playfield/MapUtil.h"
#include "shop/ShopLayer.h"
#include "shop/TabBar.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Levels 1 to `count` open; every finished one with a best score and some stars.
bool writeRecords(int count)
{
    std::remove(DBUtil::getSqliteFullPath().c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(DBUtil::getSqliteFullPath().c_str(), &db) == SQLITE_OK
        && sqlite3_exec(db, LevelItem::kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    ok = ok && DBUtil::openSqlite();
    plat::FileUtils* files = plat::FileUtils::getInstance();
    for (int level = 1; level <= count && ok; ++level) {
        std::vector<uint8_t> bytes
            = files->getFileData(files->fullPathForFilename(MapUtil::levelFileName(level)));
        std::vector<std::pair<int, int>> goals;
        LevelItem item;
        ok = LevelItem::readTaskGoals(std::string(bytes.begin(), bytes.end()), goals)
            && LevelItem::fromGoals(level, goals, item) && DBUtil::insertData(item.insertStatement());
        if (ok && level < count) {
            // Four-, five- and six-digit bests, as long play makes them.
            const int best = level % 3 == 1 ? 1200 + level * 731 % 9000
                : level % 3 == 2            ? 10000 + level * 7307 % 89999
                                            : 100000 + level * 7919 % 899999;
            char sql[128];
            std::snprintf(sql, sizeof sql, "update velk set bestScore = %d,starCount = %d where level = %d;",
                best, 1 + level % 3, level);
            ok = DBUtil::updateData(sql);
        }
    }
    DBUtil::closeDB();
    return ok;
}

struct Camera {
    review::OffscreenStage& stage;
    std::string prefix;
    bool ok = true;

    void show(plat::Node* root)
    {
        plat::Scene* scene = plat::Scene::create();
        if (root) {
            scene->addChild(root);
        }
        plat::Director::getInstance()->replaceScene(scene);
        stage.runFrames(2);
    }
    void shoot(const char* what)
    {
        stage.runFrame();
        ok = stage.shoot(prefix + what + ".png") && ok;
    }
};

} // namespace

int reviewStore(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: glimreview store RESOURCES en|zh OUTDIR\n");
        return 2;
    }
    const std::string language = argv[2];
    review::OffscreenStage stage(argv[1], language);
    if (!stage.isOpen()) {
        return 1;
    }
    stage.cacheLoadingScreenImages();
    plat::HeadlessHarness& harness = stage.harness();
    DBUtil::setSqliteFullPath(std::string(argv[3]) + "/storeshot_records.sqlite");
    DDConfig* config = DDConfig::shareConfig();
    // Enough for some props and not for others, so the dimmed prices show.
    config->setCoinNum(250);
    config->upgradeProp(kPropBack, 2);
    config->upgradeProp(kPropFire, 5);
    config->upgradeProp(kPropLightning, 1);
    plat::Director::getInstance()->runWithScene(plat::Scene::create());
    Camera camera { stage, std::string(argv[3]) + "/store_" + language + "_" };

    if (!writeRecords(1)) {
        std::fprintf(stderr, "the records could not be written\n");
        return 1;
    }
    camera.show(LevelLayer::create());
    camera.shoot("levels_top");

    writeRecords(50);
    camera.show(LevelLayer::create());
    camera.shoot("levels_middle");
    // The last open level, a moment after the touch: bouncing, the glow behind it.
    harness.tap({ 240, 90 + 694 - 3 * 111 + 45 });
    harness.runFrames(9);
    camera.shoot("levels_touched");

    // Past the open levels: only locked rows.
    LevelLayer* table = LevelLayer::create();
    camera.show(table);
    table->getTableView()->setContentOffset({ 0, -3500 });
    camera.shoot("levels_locked");

    ShopLayer* shop = ShopLayer::createShopLayer(ShopLayer::kFromLevelTable);
    camera.show(shop);
    camera.shoot("shop_buy");
    shop->getTabBar()->setCurrIndex(TabBar::kUpgradePage);
    camera.shoot("shop_upgrade");
    // The coin packs are never chosen by a tab; shown here to see they are laid out.
    shop->getTabBar()->setCurrIndex(TabBar::kMorePage);
    camera.shoot("shop_more");
    std::remove(DBUtil::getSqliteFullPath().c_str());
    return camera.ok ? 0 : 1;
}
