// "My levels" lists the level files dropped into the player's folder, plays one, says
// on the spot why another cannot be played, and the result screen leads back to it.
#include "StoreFixture.h"

#include "app/LevelLayer.h"
#include "app/MyLevelsLayer.h"
#include "common/LevelRater.h"
#include "common/LevelExchange.h"
#include "common/ScreenNavigator.h"
#include "level/CustomLevel.h"
#include "play/GameScene.h"
#include "play/PauseLyer.h"
#include "play/SuccessLayer.h"
#include "playfield/Map.h"
#include "records/CustomRecords.h"

#include "platform/core/FileUtils.h"
#include "platform/core/LabelTTF.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Gives each test the player's folder and, in `level`, the text of a level that plays, which tests
// drop there as it is or after breaking it.
class MyLevels : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        folder = CustomLevel::playerFolder();
        ASSERT_TRUE(plat::FileUtils::createDirectories(folder));
        // GLIMMORA_RESOURCES must be set, since the string is built straight from it.
        std::ifstream in(std::string(std::getenv("GLIMMORA_RESOURCES")) + "/all_test_level/lv1/test_1.json");
        level = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string ours = "\"game_bg\": \"game_bg.jpg\"";
        // replace() throws when the text is not found, so this check stops the test first. The new
        // value gives the picture's path under the resources, because the copy will not lie beside
        // the picture as the shipped level does.
        ASSERT_NE(level.find(ours), std::string::npos);
        level.replace(level.find(ours), ours.size(), "\"game_bg\": \"all_test_level/lv1/game_bg.jpg\"");
    }
    // The current custom level is shared by the whole program, so one left set would carry over
    // into the next test.
    void TearDown() override { CustomLevel::setCurrent(nullptr); }
    // Binary mode writes the bytes unchanged, and the temporary stream closes the file at the end
    // of the statement, before a list is opened to read it.
    void drop(const std::string& name, const std::string& text) { std::ofstream(folder + name, std::ios::binary) << text; }
    // Goes in through the table's own button. Files dropped while a list is open are picked up by
    // calling this again, as the first test does.
    MyLevelsLayer* openFromTable()
    {
        writeRecords(3);
        show(LevelLayer::create());
        press(LevelLayer::kMyLevelsAt);
        return showing<MyLevelsLayer>();
    }

    std::string folder;
    std::string level;
};

TEST_F(MyLevels, FilesDroppedInTheFolderAreListedAndOnePlays)
{
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getRowCount(), 0);

    drop("mine.json", level);
    drop("notes.txt", "not a level");
    std::string broken = level;
    // Puts a new x before the old one, whose value passes to a key of another name: "x": 12
    // becomes "x": 900, "was": 12. The text stays valid JSON, and only the first point of the
    // first path lies outside the playfield.
    broken.replace(broken.find("\"x\"", broken.find("\"points\"")), 3, "\"x\": 900, \"was\"");
    drop("broken.json", broken);
    list = openFromTable();
    ASSERT_NE(list, nullptr);
    // Two rows for three files: notes.txt is left out by its ending, while broken.json is listed
    // although it cannot be played.
    ASSERT_EQ(list->getRowCount(), 2);

    // Name order: the broken one first. It says why and the list stays.
    EXPECT_FALSE(list->playRow(0));
    // rfind() with position 0 can match only at the start, so the notice has to begin with the
    // file's name and the rule it breaks.
    EXPECT_EQ(list->getNotice().rfind("broken.json: path 1 point", 0), 0u) << list->getNotice();
    EXPECT_EQ(showing<MyLevelsLayer>(), list);

    // One row height below the first row lies the second, mine.json.
    press({ 240, MyLevelsLayer::kFirstRowY - MyLevelsLayer::kRowHeight });
    harness.runFrame();
    auto* game = dynamic_cast<GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), CustomLevel::kLevel);
    ASSERT_NE(CustomLevel::current(), nullptr);
    EXPECT_EQ(CustomLevel::current()->name(), "mine");
    EXPECT_FALSE(game->getMap()->getChains().empty());

    // Pause's way out leads back here, and so does the success screen, which keeps the
    // record apart from the hundred's.
    PauseLyer* pause = PauseLyer::create();
    ASSERT_NE(pause, nullptr);
    game->addChild(pause);
    pause->menuBtnClicked();
    harness.runFrame();
    ASSERT_NE(showing<MyLevelsLayer>(), nullptr);
    // The way back created a new list, so the row is played on the one now showing and not through
    // the old pointer.
    ASSERT_TRUE(showing<MyLevelsLayer>()->playRow(1));
    harness.runFrame();
    game = dynamic_cast<GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(game, nullptr);

    auto* success = dynamic_cast<SuccessLayer*>(screens().successScreen());
    ASSERT_NE(success, nullptr);
    game->addChild(success);
    // The record is looked up by the level's own key while that level is still the current one,
    // after the success screen has been made.
    const CustomRecords::Record record = CustomRecords::read(CustomLevel::current()->key());
    EXPECT_TRUE(record.found);
    EXPECT_EQ(record.bestScore, game->getScore());
    success->menuBtnClicked();
    harness.runFrame();
    EXPECT_NE(showing<MyLevelsLayer>(), nullptr);
}

} // namespace

namespace {

TEST_F(MyLevels, MoreFilesThanRowsTurnOverInPages)
{
    // The last check expects "level 8" as the second row of the second page, so a page holds six
    // rows and eight files are written. With one-digit numbers, order by name and order by number
    // agree; more rows to a page could change that.
    for (int i = 1; i <= MyLevelsLayer::kRows + 2; ++i) {
        drop("level " + std::to_string(i) + ".json", level);
    }
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getPageCount(), 2);
    EXPECT_EQ(list->getRowCount(), MyLevelsLayer::kRows);
    press({ MyLevelsLayer::kNextPageAt.x, MyLevelsLayer::kNextPageAt.y });
    EXPECT_EQ(list->getPage(), 1);
    EXPECT_EQ(list->getRowCount(), 2);
    ASSERT_TRUE(list->playRow(1));
    harness.runFrame();
    ASSERT_NE(CustomLevel::current(), nullptr);
    EXPECT_EQ(CustomLevel::current()->name(), "level 8");
}

} // namespace

namespace {

// The browser's file picker and downloads, as the test plays them.
class ScriptedExchange final : public LevelExchange {
public:
    // Nothing is answered here. The callback is kept, and the test calls it when it wants the
    // files to arrive, even after the list has closed.
    void chooseFiles(std::size_t givenLimit, Arrival arrived) override
    {
        limit = givenLimit;
        pending = std::move(arrived);
    }
    void offerFile(const std::string& name, const std::string& bytes) override { offered.push_back({ name, bytes }); }

    std::size_t limit = 0;
    Arrival pending;
    std::vector<Offered> offered;
};

// Puts an exchange in place, which is what gives the list its Import button. The exchange is a
// member of the fixture, so it is taken out in TearDown, before it is destroyed.
class SharedLevels : public MyLevels {
protected:
    void SetUp() override
    {
        MyLevels::SetUp();
        LevelExchange::setCurrent(&exchange);
    }
    void TearDown() override
    {
        LevelExchange::setCurrent(nullptr);
        MyLevels::TearDown();
    }
    ScriptedExchange exchange;
};

TEST_F(SharedLevels, ImportStoresGoodFilesUnderPlainNamesAndSaysWhyABadOneIsNot)
{
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->dump()["canImport"].asBool());
    press(MyLevelsLayer::kImportAt);
    ASSERT_TRUE(exchange.pending) << "Import opens the picker";
    // The picker is told the same size limit that the level files have.
    EXPECT_EQ(exchange.limit, CustomLevel::kFileLimit);

    std::string broken = level;
    broken.replace(broken.find("\"x\"", broken.find("\"points\"")), 3, "\"x\": 900, \"was\"");
    // The picker's answer comes between frames, as the page's does.
    exchange.pending({ { "../../outside.json", level }, { "broken.json", broken } });
    EXPECT_EQ(showing<MyLevelsLayer>(), list);
    // The path in front of the name is dropped, so the file lands in the player's folder itself.
    // The comparison covers the whole folder and so also shows that broken.json was not stored.
    EXPECT_EQ(CustomLevel::filesIn(folder), std::vector<std::string> { folder + "outside.json" });
    ASSERT_EQ(list->getRowCount(), 1);
    const std::string notice = list->getNotice();
    EXPECT_NE(notice.find("Imported outside.json"), std::string::npos) << notice;
    EXPECT_NE(notice.find("broken.json: path 1 point"), std::string::npos) << notice;

    // The listed file plays, and "Export" hands out its very bytes under its name.
    press({ MyLevelsLayer::kExportInRow.x + 20, MyLevelsLayer::kFirstRowY - 45 + MyLevelsLayer::kExportInRow.y });
    ASSERT_EQ(exchange.offered.size(), 1u) << "the row's own button, not the row";
    EXPECT_EQ(exchange.offered[0].name, "outside.json");
    EXPECT_EQ(exchange.offered[0].bytes, level);
    EXPECT_EQ(showing<MyLevelsLayer>(), list);
    ASSERT_TRUE(list->playRow(0));
}

TEST_F(SharedLevels, FilesChosenAfterThePlayerLeftAreStoredAndTheScreenStays)
{
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    list->importBtnClicked();
    ASSERT_TRUE(exchange.pending);
    list->backBtnClicked();
    harness.runFrame();
    ASSERT_NE(showing<LevelLayer>(), nullptr);
    // The list that asked for the files is gone by now, so the answer has to store them without
    // touching that list or changing the screen.
    exchange.pending({ { "later.json", level } });
    EXPECT_NE(showing<LevelLayer>(), nullptr);
    EXPECT_EQ(CustomLevel::filesIn(folder), std::vector<std::string> { folder + "later.json" });
}

TEST_F(MyLevels, OnTheDesktopTheScreenNamesTheFolderAndHasNoImport)
{
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    // No exchange is set in this fixture, unlike in SharedLevels, and that alone takes the import
    // away.
    EXPECT_FALSE(list->dump()["canImport"].asBool());
    auto* where = dynamic_cast<plat::LabelTTF*>(list->getChildByTag(MyLevelsLayer::kFolderTag));
    ASSERT_NE(where, nullptr);
    EXPECT_NE(where->getString().find(folder), std::string::npos) << where->getString();
}

// A rater that only remembers what it was asked to rate.
class AskedRater : public LevelRater {
public:
    bool start(const std::string& path, std::string&) override
    {
        asked.push_back(path);
        return true;
    }
    // Stays Running for good, so the panel opened over the list never reaches a result during the
    // test.
    State state() const override { return State::Running; }
    float progress() const override { return 0; }
    void cancel() override { }
    Rating result() const override { return {}; }
    std::string error() const override { return ""; }

    std::vector<std::string> asked;
};

TEST_F(MyLevels, APlayableRowIsRatedOverTheListWhereTheHostRates)
{
    AskedRater rater;
    LevelRater::setHost(&rater);
    drop("a broken one.json", "{}");
    drop("mine.json", level);
    MyLevelsLayer* list = openFromTable();
    ASSERT_NE(list, nullptr);
    // Rate on the second row; the first, which does not play, has none.
    const plat::Point rate { MyLevelsLayer::kRateInRow.x + 20, MyLevelsLayer::kFirstRowY - 45 + MyLevelsLayer::kRateInRow.y };
    // `rate` is the button's place in the first row; one row height less is the same place in the
    // second, mine.json.
    press(rate - plat::Point(0, MyLevelsLayer::kRowHeight));
    ASSERT_EQ(rater.asked, (std::vector<std::string> { folder + "mine.json" }));
    EXPECT_EQ(showing<MyLevelsLayer>(), list) << "the list stays";
    press(rate);
    // The first row holds a level that does not play, so a press there must not reach the rater.
    EXPECT_EQ(rater.asked.size(), 1u);
    EXPECT_FALSE(list->rateRow(0));
    // The rater is local to this test and has to be unset before it goes out of scope. The same
    // row that was rated above is then refused, because there is no host.
    LevelRater::setHost(nullptr);
    EXPECT_FALSE(list->rateRow(1));
}

} // namespace
