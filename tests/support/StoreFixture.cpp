/*
 * Prepares a records database and the cached images before each test, then lets the test put a
 * screen up, tap it and count the sounds that followed. SetUp leaves one level in the database; a
 * test that needs more calls writeRecords again before it builds its screen. The sound count rests
 * on the harness's audio log, which show empties.
 */
#include "StoreFixture.h"

#include "records/DBUtil.h"
#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "records/LevelItem.h"
#include "app/LoadingLayer.h"

#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/TextureCache.h"
#include "platform/core/UserDefault.h"

#include <sqlite3.h>

#include <cstdio>

void StoreFixture::SetUp()
{
    plat::FileUtils* files = plat::FileUtils::getInstance();
    // Added before the loop, so that the names can be looked up under this folder as they are
    // cached.
    files->addSearchPath("images");
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const std::string& name : LoadingLayer::imageNames()) {
        cache->addImage(name);
    }
    // Must come before writeRecords, which asks DBUtil for this path both to delete the file and
    // to open it.
    DBUtil::setSqliteFullPath(files->getWritablePath() + "records.sqlite");
    writeRecords(1);
}

void StoreFixture::writeRecords(int count)
{
    // Each call starts from an empty file, so rows do not add up across calls. The result is
    // ignored because on a first call there may be nothing to delete.
    std::remove(DBUtil::getSqliteFullPath().c_str());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DBUtil::getSqliteFullPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, LevelItem::kCreateTable, nullptr, nullptr, nullptr), SQLITE_OK);
    for (int n = 1; n <= count; ++n) {
        LevelItem item;
        item.level = n;
        item.bestScore = 100 * n;
        // Levels 1, 2, 3 and 4 get 1, 2, 3 and 0 stars, so four levels cover each count.
        item.starCount = n % 4;
        switch (n % 3) {
        case 0:
            item.taskCount = 1;
            item.taskIndex1 = 1;
            item.taskValue1 = 90;
            break;
        case 1:
            item.taskCount = 1;
            item.taskIndex1 = 128;
            item.taskValue1 = 5000;
            break;
        default:
            item.taskCount = 2;
            item.taskIndex1 = 4;
            item.taskValue1 = 20;
            item.taskIndex2 = 16;
            item.taskValue2 = 15;
            break;
        }
        char sql[256];
        // The fixed text takes 115 characters and eight ints at most 11 each, 203 in all, so 256
        // is enough. Another column needs this sum done again.
        std::snprintf(sql, sizeof sql,
            "insert into velk "
            "(level,bestScore,starCount,taskCount,taskIndex1,taskValue1,taskIndex2,taskValue2) "
            "values (%d,%d,%d,%d,%d,%d,%d,%d)",
            item.level, item.bestScore, item.starCount, item.taskCount, item.taskIndex1, item.taskValue1,
            item.taskIndex2, item.taskValue2);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

void StoreFixture::show(plat::Node* root)
{
    ASSERT_NE(root, nullptr);
    plat::Scene* scene = plat::Scene::create();
    scene->addChild(root);
    if (harness.director()->getRunningScene()) {
        harness.director()->replaceScene(scene);
    } else {
        harness.director()->runWithScene(scene);
    }
    // The frame runs before the log is cleared, so sounds started while the screen comes up are
    // not counted by played.
    harness.runFrame();
    harness.audio().clear();
}

int StoreFixture::played(const std::string& sound)
{
    int n = 0;
    for (const std::string& call : harness.audio().calls()) {
        // The first test accepts only calls that begin with playEffect; the second matches any
        // part of the text, so a short name also counts longer ones containing it.
        if (call.rfind("playEffect", 0) == 0 && call.find(sound) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

void StoreFixture::press(const plat::Point& at)
{
    harness.tap(at);
    harness.runFrames(10);
}
