// The level editor as a player uses it: from "My levels" a new level is drawn on a blank
// canvas by touches, set up in its panel, saved into the player's folder, read back byte
// for byte and held to the rules; test play plays it to a result screen, which keeps its
// record apart from the hundred's and leads back to the editor with the level as it was.
// Back never leaves changes unsaved without asking.
#include "StoreFixture.h"

#include "app/EditorLayer.h"
#include "app/EditorPanel.h"
#include "app/EditorSession.h"
#include "app/LevelLayer.h"
#include "app/MyLevelsLayer.h"
#include "autoplay/AutoPlayer.h"
#include "level/CustomLevel.h"
#include "level/LevelDraft.h"
#include "play/GameScene.h"
#include "play/SuccessLayer.h"
#include "playfield/Map.h"
#include "records/CustomRecords.h"
#include "ui/InfoPanel.h"

#include "platform/core/FileUtils.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

class Editor : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        folder = CustomLevel::playerFolder();
    }
    void TearDown() override
    {
        CustomLevel::setCurrent(nullptr);
        EditorSession::end();
    }
    EditorLayer* openNewLevel()
    {
        show(LevelLayer::create());
        press(LevelLayer::kMyLevelsAt);
        EXPECT_NE(showing<MyLevelsLayer>(), nullptr);
        press(MyLevelsLayer::kNewLevelAt);
        return showing<EditorLayer>();
    }
    // A panel button at `at` in the panel's own points.
    void pressOnPanel(plat::Point at, int times = 1)
    {
        const plat::Point origin { 240 - InfoPanel::kPanelSize.width / 2, 427 - InfoPanel::kPanelSize.height / 2 };
        for (int i = 0; i < times; ++i) {
            press(origin + at);
        }
    }
    // A serpentine from the top left down to a hole low on the right, the shooter moved
    // below it, three balls to roll in and none to come, and a survive goal that clearing
    // the field meets.
    void drawALevel()
    {
        press(EditorLayer::toolAt(EditorLayer::Tool::NewPath));
        for (plat::Point at : { plat::Point { 60, 700 }, { 420, 700 }, { 420, 590 }, { 60, 590 }, { 60, 480 },
                 { 420, 480 }, { 420, 370 }, { 60, 370 }, { 60, 260 }, { 300, 260 } }) {
            press(at);
        }
        press(EditorLayer::toolAt(EditorLayer::Tool::Shooter));
        press({ 240, 160 });
        press(EditorLayer::toolAt(EditorLayer::Tool::Bridge));
        press({ 420, 590 });
        press({ 60, 480 });
        press(EditorLayer::kLevelAt);
        ASSERT_NE(dynamic_cast<EditorPanel*>(InfoPanel::openOn(screen()->getParent())), nullptr);
        pressOnPanel({ EditorPanel::kKindX, EditorPanel::kGoalY[0] });
        pressOnPanel({ EditorPanel::kDownX, EditorPanel::kInitY }, 12);
        pressOnPanel({ EditorPanel::kDownX, EditorPanel::kTotalY }, 10);
        pressOnPanel({ InfoPanel::kPanelSize.width - 34, InfoPanel::kPanelSize.height - 34 });
        EXPECT_EQ(InfoPanel::openOn(screen()->getParent()), nullptr);
    }
    // Autoplays the level in play until a result screen is up; false when none comes.
    bool playToResult()
    {
        AutoPlayer bot(BotSkill::forLevel(5), 7);
        for (long frame = 1; frame <= 60L * 240; ++frame) {
            harness.runFrame();
            for (const PlayerInput& input : bot.afterFrame(frame)) {
                if (input.kind == PlayerInput::Kind::TouchBegin) {
                    harness.touchBegin(input.at);
                } else if (input.kind == PlayerInput::Kind::TouchMove) {
                    harness.touchMove(input.at);
                } else if (input.kind == PlayerInput::Kind::TouchEnd) {
                    harness.touchEnd(input.at);
                }
            }
            auto* game = dynamic_cast<GameScene*>(harness.director()->getRunningScene());
            if (!game) {
                return false;
            }
            for (plat::Node* child : game->getChildren()) {
                if (dynamic_cast<ResultScreen*>(child)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::string folder;
};

TEST_F(Editor, ALevelDrawnByTouchSavesReadsBackPlaysAndKeepsItsRecord)
{
    EditorLayer* editor = openNewLevel();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getShownProblems(), std::vector<std::string>({ "no path" }));
    drawALevel();
    const LevelDraft& draft = editor->getDraft();
    ASSERT_EQ(draft.level().paths.size(), 1u);
    EXPECT_EQ(draft.level().paths[0].size(), 10u);
    EXPECT_EQ(draft.level().goals, (std::vector<std::pair<int, int>> { { 1, 60 } }));
    EXPECT_EQ(draft.level().initBallCount, 3);
    EXPECT_EQ(draft.level().totalBallCount, 0);
    EXPECT_FALSE(draft.level().covers.empty());
    ASSERT_TRUE(draft.problems().empty()) << draft.problems().front().words;

    press(EditorLayer::kSaveAt);
    const std::string path = folder + "level 1.json";
    ASSERT_EQ(draft.filePath(), path) << editor->getNotice();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    EXPECT_EQ(bytes, draft.fileText());
    LevelDraft again;
    std::string error;
    ASSERT_TRUE(LevelDraft::open(path, again, error)) << error;
    EXPECT_EQ(again.fileText(), bytes);
    // Played as any level file of the player's: the game's reader and rules take it.
    std::unique_ptr<CustomLevel> played = CustomLevel::load(path, error);
    ASSERT_TRUE(played) << error;
    const std::string key = played->key();

    press(EditorLayer::kTestAt);
    auto* game = dynamic_cast<GameScene*>(harness.director()->getRunningScene());
    ASSERT_NE(game, nullptr) << editor->getNotice();
    EXPECT_EQ(game->getLevel(), CustomLevel::kLevel);
    ASSERT_TRUE(playToResult());
    ASSERT_TRUE(game->getMap()->getSuccess());
    const CustomRecords::Record record = CustomRecords::read(key);
    EXPECT_TRUE(record.found);
    EXPECT_EQ(record.bestScore, game->getScore());

    // The result screen leads back to the editor, the level as it was and still saved.
    ResultScreen* result = nullptr;
    for (plat::Node* child : game->getChildren()) {
        result = result ? result : dynamic_cast<ResultScreen*>(child);
    }
    ASSERT_NE(result, nullptr);
    result->menuBtnClicked();
    harness.runFrame();
    EditorLayer* back = showing<EditorLayer>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDraft().fileText(), bytes);
    EXPECT_FALSE(back->getDraft().unsaved());
    EXPECT_TRUE(back->getDraft().canUndo());
}

TEST_F(Editor, BackAsksBeforeItLeavesChangesUnsaved)
{
    EditorLayer* editor = openNewLevel();
    ASSERT_NE(editor, nullptr);
    // Nothing changed: Back leaves at once.
    press(EditorLayer::kBackAt);
    ASSERT_NE(showing<MyLevelsLayer>(), nullptr);

    editor = openNewLevel();
    ASSERT_NE(editor, nullptr);
    press(EditorLayer::toolAt(EditorLayer::Tool::Shooter));
    press({ 200, 300 });
    harness.pressBack();
    harness.runFrames(10);
    ASSERT_EQ(showing<EditorLayer>(), editor);
    ASSERT_NE(InfoPanel::openOn(screen()->getParent()), nullptr);
    // The back key again takes the question away and the level stays.
    harness.pressBack();
    harness.runFrames(10);
    EXPECT_EQ(InfoPanel::openOn(screen()->getParent()), nullptr);
    EXPECT_EQ(showing<EditorLayer>(), editor);
    EXPECT_TRUE(editor->getDraft().unsaved());
    // Save and leave: the level is in the list.
    editor->backBtnClicked();
    editor->saveAndLeaveClicked();
    harness.runFrame();
    ASSERT_NE(showing<MyLevelsLayer>(), nullptr);
    EXPECT_EQ(showing<MyLevelsLayer>()->getRowCount(), 1);
}

} // namespace
