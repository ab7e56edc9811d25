// The level loader: what a level file builds into a playfield, the defaults of absent
// members, and the files it refuses.
#include "GameGlobals.h"
#include "chain/Chain.h"
#include "level/LevelResManager.h"
#include "playfield/Map.h"
#include "playfield/MapUtil.h"
#include "level/Task.h"
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The header of a PNG, all the headless image decoder reads.
std::string pngHeader(uint32_t width, uint32_t height)
{
    // The signature holds no zero byte, so a plain literal will do. The pieces below do hold zero
    // bytes and must pass their length, or each would end at its first one.
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length field says 13 (0x0d), high byte first: two 4-byte sizes plus the 5 bytes that
    // follow them. The 8 counts the 4 length bytes and the 4 letters.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    // PNG numbers are big-endian, so the shift runs from 24 down to 0: a width of 64 comes out as
    // 00 00 00 40.
    for (uint32_t v : { width, height }) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((v >> shift) & 0xff);
        }
    }
    // Bit depth 8, colour type 6 (RGBA), then zero for the compression, filter and interlace
    // methods.
    bytes += std::string("\x08\x06\0\0\0", 5);
    // Four zero bytes stand where the chunk's checksum goes; no checksum is computed, since the
    // reader stops at the header fields.
    bytes += std::string(4, '\0');
    return bytes;
}

// A straight run of control points from (x0, y) towards larger x, `count` of them.
std::string straightPath(int count, float x0, float y, float spacing = 40)
{
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        char point[96];
        // The separator goes before each point but the first, so no trailing comma breaks the
        // JSON. Coordinates keep one decimal: straightPath(3, 40, 600) gives x 40.0, 80.0 and
        // 120.0.
        std::snprintf(
            point, sizeof point, "%s{\"x\": %.1f, \"y\": %.1f}", i ? ", " : "", x0 + spacing * i, y);
        text += point;
    }
    return text + "]";
}

// Gives each test an empty resource root of its own in the temporary directory. A test writes its
// level files and pictures below that root, builds the map through load and inspects it. load
// keeps a reference to each map, and TearDown gives those references back before it resets the
// harness and deletes the folder.
class MapLoader : public testing::Test {
protected:
    void SetUp() override
    {
        resetGameGlobals();
        // The template must end in six X characters. mkdtemp overwrites them in place, so it needs
        // a writable buffer, and afterwards base holds the real folder name.
        std::string base = (fs::temp_directory_path() / "glimmora-levels-XXXXXX").string();
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        mRoot = base;
        plat::FileUtils::getInstance()->setResourceRoot(mRoot.string());
    }

    void TearDown() override
    {
        // These releases match the retains in load, and they come before the harness and the
        // globals are reset.
        for (Map* map : mMaps) {
            map->release();
        }
        plat::HeadlessHarness::reset();
        resetGameGlobals();
        fs::remove_all(mRoot);
    }

    void writeFile(const std::string& relative, const std::string& bytes)
    {
        fs::path path = mRoot / relative;
        // The relative path may name folders that do not exist yet, such as all_test_level/lv7/;
        // folders already there are no error.
        fs::create_directories(path.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader can open the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void writeLevel(int level, const std::string& json, std::initializer_list<const char*> pictures = {})
    {
        // The text goes out exactly as given, which lets a test hand in broken JSON or an empty
        // file.
        writeFile(MapUtil::levelFileName(level), json);
        for (const char* picture : pictures) {
            // Only the pictures the caller lists get a file, so a level can also name a picture
            // that is not on disk.
            writeFile(MapUtil::levelDirectory(level) + picture, pngHeader(64, 32));
        }
    }

    Map* load(int level)
    {
        Map* map = Map::create(level);
        // The test's own reference keeps the map usable until TearDown, whatever frames run in
        // between and however many maps the test loads.
        map->retain();
        mMaps.push_back(map);
        return map;
    }

    std::vector<plat::Node*> childrenAt(Map* map, int zOrder)
    {
        std::vector<plat::Node*> out;
        // Children carry no name to search by, so a test gives its covers and decks distinct z
        // orders in the JSON and finds them again by those.
        for (plat::Node* child : map->getChildren()) {
            if (child->getZOrder() == zOrder) {
                out.push_back(child);
            }
        }
        return out;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    plat::HeadlessHarness mHarness;
    fs::path mRoot;
    std::vector<Map*> mMaps;
};

TEST_F(MapLoader, BuildsEverythingTheFileDescribes)
{
    // One level that uses each kind of member once. battery.png is named by the shooter places but
    // not written to disk, and the resource list checked below does not contain it.
    writeLevel(7,
        R"({
          "game_bg": "game_bg.png",
          "covers": [{"pic_name": "bridge.png", "x": 120, "y": 300, "rotation": 30, "scale": 1.5, "zorder": 2}],
          "gametype": 1,
          "batterys": [{"x": 100, "y": 200, "zorder": 10, "pic_name": "battery.png", "rotation": 180},
                       {"x": 240, "y": 200, "zorder": 10, "pic_name": "battery.png", "rotation": 90},
                       {"x": 380, "y": 200, "zorder": 10, "pic_name": "battery.png", "rotation": 0}],
          "cross": [{"pic_name": "deck.png", "x": 50, "y": 60, "rotation": 45, "zorder": 3}],
          "points": [)"
            + straightPath(8, 40, 400) + ", " + straightPath(3, 40, 600) + R"(],
          "startzorders": [{"zorder": 4}, {"zorder": 1}],
          "task": {"8": 20, "128": 5000}
        })",
        { "game_bg.png", "bridge.png", "deck.png" });
    Map* map = load(7);

    // Spelled out rather than taken from MapUtil::levelDirectory, so the folder layout is checked
    // too.
    const std::string dir = "all_test_level/lv7/";
    // The order is part of the check: background first, then the covers, then the "cross"
    // pictures.
    EXPECT_EQ(LevelResManager::shareLevelResManager()->getLevelResPaths(),
        (std::vector<std::string> { dir + "game_bg.png", dir + "bridge.png", dir + "deck.png" }));
    auto backgrounds = childrenAt(map, 0);
    ASSERT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(backgrounds[0]->getAnchorPoint(), plat::Point(0, 0));
    EXPECT_EQ(backgrounds[0]->getPosition(), plat::Point(0, 0));
    auto covers = childrenAt(map, 2);
    ASSERT_EQ(covers.size(), 1u);
    EXPECT_EQ(covers[0]->getPosition(), plat::Point(120, 300));
    EXPECT_FLOAT_EQ(covers[0]->getRotation(), 30);
    EXPECT_FLOAT_EQ(covers[0]->getScale(), 1.5f);
    auto decks = childrenAt(map, 3);
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_FLOAT_EQ(decks[0]->getRotation(), 45);
    // The deck gives no "scale", so this is the default, while its rotation came from the file.
    EXPECT_FLOAT_EQ(decks[0]->getScale(), 1);

    EXPECT_EQ(map->getGameType(), 1);
    ASSERT_EQ(map->getBatteryInfos().size(), 3u);
    EXPECT_EQ(map->getBatteryInfos()[1]->x, 240);
    EXPECT_EQ(map->getBatteryInfos()[1]->rotation, 90);
    EXPECT_EQ(map->getBatteryInfos()[2]->picName, "battery.png");
    EXPECT_EQ(map->getBatteryInfos()[2]->zOrder, 10);

    // Goals in the byte-wise order of their names: "128" sorts before "8".
    const auto& goals = map->getTask()->getTaskItems();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0]->taskIndex, 128);
    EXPECT_EQ(goals[0]->taskValue, 5000);
    EXPECT_EQ(goals[1]->taskIndex, 8);
    EXPECT_EQ(goals[1]->taskValue, 20);
    // The total adds up the goal indexes, not their values: 128 + 8 = 136.
    EXPECT_EQ(map->getTask()->getCurTotalTask(), 136);

    // No ball counts in the file: 15 to roll in and 50 to supply, for each chain.
    ASSERT_EQ(map->getChains().size(), 2u);
    // Two chains of 15 + 50 balls each make 130.
    EXPECT_EQ(map->getSumBallCount(), 130);
    for (Chain* chain : map->getChains()) {
        EXPECT_EQ(chain->getInitRollInBallCount(), 15);
        EXPECT_EQ(chain->getLevelTotalBall(), 50);
        EXPECT_EQ(chain->getParent(), map);
        EXPECT_EQ(chain->getZOrder(), Map::kChainZOrder);
        EXPECT_EQ(chain->getTotalPointsCount(), static_cast<int>(chain->mNodePoints.size()));
        // The end point lies 37 places before the point count; for the second chain below that is
        // 80 - 37 = 43.
        EXPECT_EQ(chain->getEndPointIndex(), chain->getTotalPointsCount() - 37);
        // No control point is marked "isSegNode", so no stretch changes level and each point keeps
        // the start z order.
        for (const auto& p : chain->mNodePoints) {
            EXPECT_EQ(p->mZOrder, chain->getStartZOrder());
        }
    }
    Chain* first = map->getChains()[0];
    EXPECT_EQ(first->getStartZOrder(), 4);
    EXPECT_EQ(first->getOppositeZOrder(), 1);
    // Eight points 40 apart span 280, cut into six segments of 60, 40, 40, 40, 40 and 60. Each
    // segment rounds its sample count down, so rounding may cost a point here and there; hence the
    // tolerance.
    EXPECT_NEAR(first->getTotalPointsCount(), 280, 2);
    // Three control points: one segment from the first point to the third.
    Chain* second = map->getChains()[1];
    // Levels 1 and 4 are each other's opposite: the first chain starts at 4 and answers 1, this
    // one the reverse.
    EXPECT_EQ(second->getOppositeZOrder(), 4);
    // One segment from x = 40 to x = 120, about one point per unit of length.
    EXPECT_EQ(second->getTotalPointsCount(), 80);
    EXPECT_FLOAT_EQ(second->mNodePoints.back()->mX, 120);
    EXPECT_FLOAT_EQ(second->mNodePoints.back()->mY, 600);

    // The pictures come from the loading workers and show from the next frame on.
    auto* cache = plat::TextureCache::getInstance();
    // The wait has to come before the frame. Without it the frame could run while a worker is
    // still busy, and the lookups below would depend on timing.
    cache->waitForWorkers();
    mHarness.runFrame();
    // This must be a fatal check: if the lookup gave null, a sprite without a texture would
    // compare equal to it in the next line.
    ASSERT_NE(cache->textureForKey(dir + "bridge.png"), nullptr);
    EXPECT_EQ(static_cast<plat::Sprite*>(covers[0])->getTexture(), cache->textureForKey(dir + "bridge.png"));
    EXPECT_EQ(static_cast<plat::Sprite*>(backgrounds[0])->getTexture(), cache->textureForKey(dir + "game_bg.png"));
    // Leaving the level drops its images from the cache.
    LevelResManager::shareLevelResManager()->removeLevelRes();
    EXPECT_EQ(cache->textureForKey(dir + "game_bg.png"), nullptr);
    EXPECT_EQ(cache->textureForKey(dir + "bridge.png"), nullptr);
    EXPECT_TRUE(LevelResManager::shareLevelResManager()->getLevelResPaths().empty());

    // A level left before its pictures arrived leaves none of them behind either.
    load(7);
    // The order is turned round from the block above: the removal comes first, so the workers may
    // finish for a level that is already gone.
    LevelResManager::shareLevelResManager()->removeLevelRes();
    cache->waitForWorkers();
    mHarness.runFrame();
    EXPECT_EQ(cache->textureForKey(dir + "game_bg.png"), nullptr);
    EXPECT_EQ(cache->textureForKey(dir + "bridge.png"), nullptr);
}

TEST_F(MapLoader, ShooterPlacesByGameType)
{
    // Three places for each case; only the game type decides how many of them the map keeps.
    const std::string places = R"("batterys": [{"x": 1}, {"x": 2}, {"x": 3}])";
    const struct {
        const char* type;
        size_t used;
    } cases[] = { { "", 1 }, { R"("gametype": 0,)", 1 }, { R"("gametype": 1,)", 3 },
        { R"("gametype": 2,)", 1 }, { R"("gametype": 3,)", 3 } };
    // Each case gets its own level number, and so its own file.
    int level = 1;
    for (const auto& c : cases) {
        // Each fragment brings its own trailing comma, so the empty one, which stands for an
        // absent "gametype", still leaves valid JSON.
        writeLevel(level, std::string("{") + c.type + places + "}");
        // Types 1 and 3 keep the three places; 0, 2 and an absent type keep one.
        EXPECT_EQ(load(level)->getBatteryInfos().size(), c.used) << c.type;
        ++level;
    }
}

TEST_F(MapLoader, UnreadableFilesBuildNothing)
{
    // In order: no file at all, an empty file, JSON cut off in the middle, and two documents that
    // are valid JSON but whose root is an array or a string instead of an object.
    const char* files[] = { nullptr, "", "{\"game_bg\": ", "[1, 2, 3]", "\"game_bg\"" };
    int level = 20;
    for (const char* text : files) {
        if (text) {
            writeLevel(level, text);
        }
        // Clears what the previous case logged, which would otherwise satisfy the check below.
        plat::clearCapturedLogLines();
        // Even then create hands back a usable map with a task object; they are just empty.
        Map* map = load(level);
        EXPECT_TRUE(plat::logCaptured(" [MapUtil::parseMap]  reader.parse error!!!"))
            << (text ? text : "no file");
        EXPECT_TRUE(map->getChildren().empty());
        EXPECT_TRUE(map->getChains().empty());
        EXPECT_EQ(map->getSumBallCount(), 0);
        EXPECT_TRUE(map->getTask()->getTaskItems().empty());
        ++level;
    }
}

TEST_F(MapLoader, MembersOfTheWrongTypeReadAsMissing)
{
    // Each member here has a wrong type or an odd number. A bad member falls back to its default
    // on its own, and its neighbours in the same object are still read, as "y": 30 shows.
    writeLevel(3, R"({
        "gametype": true,
        "batterys": [{"x": "12", "y": 30, "zorder": "high", "pic_name": 7, "rotation": null}],
        "covers": "none", "cross": {"pic_name": "deck.png"},
        "points": [[{"x": "1", "y": 5}, 17, {"x": 40, "isSegNode": 1}]],
        "startzorders": [4],
        "task": {"1": "90", "16": 30, "32": 2.5, "64": 1e40},
        "init_ball_count": "20", "total_ball_count": 12.0
    })");
    Map* map = load(3);
    // true is not taken as the number 1, so the type is the default 0.
    EXPECT_EQ(map->getGameType(), 0);
    ASSERT_EQ(map->getBatteryInfos().size(), 1u);
    EXPECT_EQ(map->getBatteryInfos()[0]->x, 0);
    EXPECT_EQ(map->getBatteryInfos()[0]->y, 30);
    EXPECT_EQ(map->getBatteryInfos()[0]->zOrder, 0);
    EXPECT_EQ(map->getBatteryInfos()[0]->picName, "");
    EXPECT_TRUE(childrenAt(map, 3).empty());
    const auto& goals = map->getTask()->getTaskItems();
    // A goal whose value cannot be read stays in the list with value 0, so there are four items.
    ASSERT_EQ(goals.size(), 4u);
    EXPECT_EQ(map->getTask()->getTaskValue(1), 0);
    EXPECT_EQ(map->getTask()->getTaskValue(16), 30);
    // A fraction is cut off, 2.5 to 2, while 1e40 does not fit an int and reads as 0.
    EXPECT_EQ(map->getTask()->getTaskValue(32), 2);
    EXPECT_EQ(map->getTask()->getTaskValue(64), 0);
    // 1 + 16 + 32 + 64 = 113, so the goals with value 0 count as well.
    EXPECT_EQ(map->getTask()->getCurTotalTask(), 113);
    ASSERT_EQ(map->getChains().size(), 1u);
    Chain* chain = map->getChains()[0];
    // "startzorders" holds a number, not an object: its "zorder" is missing.
    EXPECT_EQ(chain->getStartZOrder(), 0);
    EXPECT_EQ(chain->getOppositeZOrder(), 0);
    // Start level 0 has no opposite: the lookup logs this line and answers 0.
    EXPECT_TRUE(plat::logCaptured("[Map::oppositeZorder] Error!!!!"));
    EXPECT_EQ(chain->getInitRollInBallCount(), 15);
    // 12.0 is accepted as the whole number 12, while the string "20" in the line above it leaves
    // the default of 15.
    EXPECT_EQ(chain->getLevelTotalBall(), 12);
    // Three control points, all at y = 0 or 5: (0, 5), (0, 0), (40, 0).
    ASSERT_FALSE(chain->mNodePoints.empty());
    EXPECT_FLOAT_EQ(chain->mNodePoints.back()->mX, 40);
    // "isSegNode" holds the number 1, not true, and so marks nothing.
    EXPECT_TRUE(chain->mSegmentPoints.empty());
}

// A level file beyond anything a level can use is refused whole, and the log names the
// member: positions a million canvases away would ask the sampler for billions of
// points (these cases stay small enough to load if the bounds were gone), and ball
// counts near the integer limit overflow the level's total.
TEST_F(MapLoader, FilesBeyondTheBoundsOfALevelAreRefused)
{
    // Control points at y = 300 from x = 20. std::to_string prints six decimals, so the spacing of
    // 0.1 used below still gives distinct points.
    auto points = [](int count, float spacing) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            text += (i ? ", " : "") + std::string("{\"x\": ") + std::to_string(20 + spacing * i)
                + ", \"y\": 300}";
        }
        return text + "]";
    };
    // A level that loads unless one of the arguments is out of bounds. The shooter's y comes in as
    // text, so one case can replace it.
    auto level = [](const std::string& path, const std::string& more, const char* shooterY = "150") {
        return R"({"game_bg": "bg.png", "batterys": [{"x": 240, "y": )" + std::string(shooterY)
            + R"(}], "points": [)" + path + R"(], "startzorders": [{"zorder": 4}])" + more + "}";
    };
    // Three control points whose last one lies at (x, y).
    auto corner = [](int x, int y) {
        return R"([{"x": 20, "y": 300}, {"x": 700, "y": 300}, {"x": )" + std::to_string(x) + R"(, "y": )"
            + std::to_string(y) + "}]";
    };
    const std::string good = points(5, 40);
    // The good path plus 999 empty ones makes 1000 entries, one over the limit. Empty arrays are
    // enough because the entry count alone refuses the file.
    std::string manyPaths = good;
    for (int i = 0; i < 999; ++i) {
        manyPaths += ", []";
    }
    // Many cases sit right at a bound or one step past it: x 1440 loads and 1441 is refused,
    // "like_level" 100 loads and 101 is refused. With a canvas 854 high, as the case at 85400
    // implies, the y range of -1708 to 2562 runs from -2 to 3 canvases. The first case also takes
    // both ball counts to the ends of their range, 999 and 0.
    const struct {
        const char* name;
        std::string file;
        const char* refusal; // nullptr: the file loads
    } cases[] = {
        { "a path to the edge of the bounds",
            level(corner(1440, -1708), R"(, "init_ball_count": 999, "total_ball_count": 0)"), nullptr },
        { "a control point past the right", level(corner(1441, 300), ""),
            R"("points"[0][2] "x" is 1441, beyond -960 to 1440)" },
        { "a control point a hundred canvases up", level(corner(60, 85400), ""),
            R"("points"[0][2] "y" is 85400, beyond -1708 to 2562)" },
        { "a cover", level(good, R"(, "covers": [{"pic_name": "c.png", "x": 5000, "y": 0}])"),
            R"("covers"[0] "x" is 5000)" },
        { "a deck", level(good, R"(, "cross": [{}, {"pic_name": "d.png", "x": -961}])"),
            R"("cross"[1] "x" is -961)" },
        { "a shooter place", level(good, "", "2563"), R"("batterys"[0] "y" is 2563)" },
        { "ball counts that overflow the total",
            level(good, R"(, "init_ball_count": 2147483647, "total_ball_count": 1)"),
            R"("init_ball_count" is 2.14748e+09, beyond 0 to 999)" },
        { "too many balls to supply", level(good, R"(, "total_ball_count": 1000)"),
            R"("total_ball_count" is 1000, beyond 0 to 999)" },
        { "a negative ball count", level(good, R"(, "init_ball_count": -1)"), R"("init_ball_count" is -1)" },
        { "playing like our last level", level(good, R"(, "like_level": 100)"), nullptr },
        { "playing like a level we do not have", level(good, R"(, "like_level": 101)"),
            R"("like_level" is 101, beyond 0 to 100)" },
        { "too many paths", level(manyPaths, ""), R"("points" holds 1000 entries, more than 999)" },
        { "too many control points", level(points(1000, 0.1f), ""),
            R"("points"[0] holds 1000 entries, more than 999)" },
    };
    int number = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevel(number, c.file, { "bg.png" });
        plat::clearCapturedLogLines();
        Map* map = load(number);
        if (!c.refusal) {
            EXPECT_EQ(map->getChains().size(), 1u);
            // The path to the far corner must really be sampled, not just let through.
            EXPECT_GT(map->getChains()[0]->getTotalPointsCount(), 0);
            EXPECT_FALSE(plat::logCaptured("is refused"));
        } else {
            // Some refusals above leave off the range, so the check matches part of a log line.
            // The level number is in the text, which ties the line to this case.
            EXPECT_TRUE(plat::logCaptured(
                " [MapUtil::parseMap] level " + std::to_string(number) + " is refused: " + c.refusal));
            // bg.png was written for this level, so a missing background here comes from the
            // refusal and not from a missing picture.
            EXPECT_TRUE(map->getChildren().empty());
            EXPECT_TRUE(map->getChains().empty());
            EXPECT_TRUE(map->getBatteryInfos().empty());
            EXPECT_EQ(map->getSumBallCount(), 0);
        }
        // Keeps this level's pictures from carrying over into the next case.
        LevelResManager::shareLevelResManager()->removeLevelRes();
        ++number;
    }
}

TEST_F(MapLoader, PicturesOutsideTheLevelFolderAreRefused)
{
    // This file lies in the resource root, exactly where "../../secret.png" leads from
    // all_test_level/lv4/. It exists, so the refusal cannot be put down to a file that was not
    // found.
    writeFile("secret.png", pngHeader(8, 8));
    writeLevel(4, R"({
        "game_bg": "../../secret.png",
        "covers": [{"pic_name": "/etc/hostname", "zorder": 2}, {"pic_name": "sub\\cover.png", "zorder": 2},
                   {"pic_name": "cover.png", "zorder": 2}]
    })",
        { "cover.png" });
    Map* map = load(4);
    // Of four names only the plain one gets through: a step up, an absolute path and a backslash
    // are each turned away.
    EXPECT_EQ(LevelResManager::shareLevelResManager()->getLevelResPaths(),
        std::vector<std::string> { "all_test_level/lv4/cover.png" });
    EXPECT_TRUE(childrenAt(map, 0).empty());
    // A refused picture costs only its own sprite; the rest of the level is built.
    EXPECT_EQ(childrenAt(map, 2).size(), 1u);
    EXPECT_TRUE(plat::logCaptured("\"../../secret.png\" is outside all_test_level/lv4/"));
    EXPECT_TRUE(plat::logCaptured("\"/etc/hostname\" is outside"));
    // JSON and C++ both escape the backslash, so the name in the log has a single one.
    EXPECT_TRUE(plat::logCaptured("\"sub\\cover.png\" is outside"));
}

TEST_F(MapLoader, ShortPathsLeaveTheirChainWithoutAPath)
{
    // A path of 2 control points stops the paths there: the chain after it gets none
    // either. A path too short for an end point is skipped on its own.
    writeLevel(5,
        R"({"points": [)" + straightPath(5, 40, 300) + ", " + straightPath(3, 40, 400, 10) + ", "
            + straightPath(4, 40, 500) + ", " + straightPath(2, 40, 600) + ", " + straightPath(6, 40, 700)
            + R"(],
        "startzorders": [{"zorder": 4}, {"zorder": 4}, {"zorder": 1}, {"zorder": 4}, {"zorder": 4}],
        "init_ball_count": 10, "total_ball_count": 20})");
    Map* map = load(5);
    const auto& chains = map->getChains();
    // One chain for each entry of "points", whether or not it got a path.
    ASSERT_EQ(chains.size(), 5u);
    // Chains without a path count too: 5 * (10 + 20) = 150.
    EXPECT_EQ(map->getSumBallCount(), 150);
    EXPECT_NEAR(chains[0]->getTotalPointsCount(), 160, 2);
    // Three control points 10 apart give 20 samples. That is less than the 37 an end point needs,
    // so the chain is left with none instead of a stub.
    EXPECT_EQ(chains[1]->getTotalPointsCount(), 0);
    EXPECT_TRUE(chains[1]->mNodePoints.empty());
    // Path 2 comes after the skipped one and is still built: 40 to 160 is 120 long.
    EXPECT_NEAR(chains[2]->getTotalPointsCount(), 120, 2);
    EXPECT_TRUE(chains[3]->mNodePoints.empty());
    EXPECT_TRUE(chains[4]->mNodePoints.empty());
    int stopped = 0;
    for (const auto& line : plat::capturedLogLines()) {
        stopped += line.text == "pNodeItems() < 3,Please Check level json file !!!";
    }
    // The last path has six control points and would be long enough. One message shows that the
    // loader stopped at path 3 and did not go on complaining for each later chain.
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(plat::logCaptured("path 1 of level 5 has 20 points, fewer than 37: no path"));
}

TEST_F(MapLoader, SegmentNodesMarkTheHiddenStretch)
{
    // Evenly spaced points: the marks fall on the joints after the marked points.
    std::string path = "[";
    for (int i = 0; i < 10; ++i) {
        char point[96];
        // x runs from 20 to 380 in steps of 40, with the marks on the points at 140 and 260.
        std::snprintf(point, sizeof point, "%s{\"x\": %d, \"y\": 300, \"isSegNode\": %s}", i ? ", " : "",
            20 + 40 * i, i == 3 || i == 6 ? "true" : "false");
        path += point;
    }
    path += "]";
    writeLevel(6, R"({"points": [)" + path + R"(], "startzorders": [{"zorder": 4}]})");
    Map* map = load(6);
    ASSERT_EQ(map->getChains().size(), 1u);
    Chain* chain = map->getChains()[0];
    ASSERT_EQ(chain->mSegmentPoints.size(), 2u);
    // The joint after the point at 140 is halfway to its neighbour at 180, which is 160; in the
    // same way 260 and 300 give 280.
    EXPECT_FLOAT_EQ(chain->mSegmentPoints[0].x, 160);
    EXPECT_FLOAT_EQ(chain->mSegmentPoints[1].x, 280);
    // Under the cover from 18 points before the first mark to 17 after the second.
    auto indexOf = [&](float x) {
        // The comparison is exact, which works as long as a sample lands right on the joint. If
        // none does, -1 makes the assertions below fail.
        for (size_t i = 0; i < chain->mNodePoints.size(); ++i) {
            if (chain->mNodePoints[i]->mX == x) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    int first = indexOf(160);
    int last = indexOf(280);
    // There must be room for the 18 points before the first mark, or the run would be cut off at
    // the start of the path.
    ASSERT_GE(first, 18);
    ASSERT_GT(last, first);
    for (int i = 0; i < chain->getTotalPointsCount(); ++i) {
        const NodePoint* p = chain->mNodePoints[i].get();
        EXPECT_EQ(p->mZOrder, i >= first - 18 && i <= last + 17 ? 1 : 4) << i;
        // After loading, no point carries the mark any more; the positions remain only in
        // mSegmentPoints.
        EXPECT_FALSE(p->getSegPoint());
    }
}

// Every shipped level, as built into the resource folder, loads whole: its pictures
// decipher and load, every path is long enough for its end point, and nothing is logged
// at error priority.
TEST(ShippedLevels, LoadWithAllTheirPictures)
{
    const char* resources = std::getenv("GLIMMORA_RESOURCES");
    // The variable must name the built resource folder. Without it the test fails rather than
    // being skipped.
    ASSERT_NE(resources, nullptr);
    plat::HeadlessHarness harness;
    plat::setLogToStderr(false);
    plat::FileUtils::getInstance()->setResourceRoot(resources);
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        plat::clearCapturedLogLines();
        Map* map = Map::create(level);
        ASSERT_NE(map, nullptr);
        map->retain();
        // Only what was logged up to this point is checked; a picture that fails later shows up as
        // a null texture below.
        for (const auto& line : plat::capturedLogLines()) {
            EXPECT_NE(line.priority, plat::Priority::Error) << line.text;
        }
        plat::TextureCache::getInstance()->waitForWorkers();
        // Takes over the finished pictures directly, where the tests above run a whole frame.
        plat::TextureCache::getInstance()->processCompletions();
        const auto& pictures = LevelResManager::shareLevelResManager()->getLevelResPaths();
        ASSERT_FALSE(pictures.empty());
        EXPECT_EQ(pictures[0], MapUtil::levelDirectory(level) + "game_bg.jpg");
        for (const std::string& picture : pictures) {
            EXPECT_NE(plat::TextureCache::getInstance()->textureForKey(picture), nullptr) << picture;
        }
        ASSERT_FALSE(map->getChains().empty());
        for (Chain* chain : map->getChains()) {
            // The balls that roll in, at 36 points each, must fit before the end point: 15 balls
            // need an end index above 540.
            EXPECT_GT(chain->getEndPointIndex(), chain->getInitRollInBallCount() * 36);
        }
        const int goals = static_cast<int>(map->getTask()->getTaskItems().size());
        EXPECT_TRUE(goals == 1 || goals == 2);
        EXPECT_FALSE(map->getBatteryInfos().empty());
        map->release();
        // Drops this level's pictures before the next one loads, so a hundred levels do not pile
        // up in the cache.
        LevelResManager::shareLevelResManager()->removeLevelRes();
    }
}

TEST(Task, AnswersForItsGoals)
{
    plat::HeadlessHarness harness;
    plat::setLogToStderr(false);
    Task task;
    // The task takes ownership of each item through the unique_ptr.
    task.addTaskItem(std::make_unique<TaskItem>(TaskItem { 1, 90 }));
    task.addTaskItem(std::make_unique<TaskItem>(TaskItem { 16, 30 }));
    // The total is set by hand here, as the sum of the two indexes: 1 + 16.
    task.setCurTotalTask(17);
    EXPECT_TRUE(task.hasTimeTask());
    EXPECT_FALSE(task.hasScoreTask());
    EXPECT_EQ(task.getTaskValue(1), 90);
    // A goal the task does not have answers 0, the same as a goal whose value is 0.
    EXPECT_EQ(task.getTaskValue(128), 0);
    EXPECT_EQ(Task::getTaskIndexByBallType(0), 4);
    // Both results fit 4 << type: 4 << 0 is 4 and 4 << 4 is 64.
    EXPECT_EQ(Task::getTaskIndexByBallType(4), 64);
    EXPECT_EQ(Task::getTaskTexture(3), nullptr);
    EXPECT_TRUE(plat::logCaptured(" [Task::getTaskTexture] pTaskIndex 3  error !!!"));
}

} // namespace
