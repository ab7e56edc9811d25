// Photographs the level editor as a player finds it: the blank canvas, a path family to
// start from, a track drawn by taps with a bridge and its test play, a broken rule said where it is, the
// level panel, the shapes panel, the question Back asks, and "My levels" with its new
// level and edit buttons. Writes one PNG of each.
//
//     glimreview editor RESOURCES en|zh SCALE OUTDIR

#include "app/EditorLayer.h"
#include "app/EditorPanel.h"
#include "app/EditorSession.h"
#include "app/MyLevelsLayer.h"
#include "app/Screens.h"
#include "app/ShapesPanel.h"
#include "level/CustomLevel.h"
#include "level/FamilySketches.h"
#include "ui/InfoPanel.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Camera {
    review::OffscreenStage& stage;
    std::string prefix;
    bool ok = true;

    void shoot(const char* what)
    {
        stage.runFrames(2);
        ok = stage.shoot(prefix + what + ".png") && ok;
    }
};

EditorLayer* showEditor(review::OffscreenStage& stage, const std::string& file)
{
    plat::Scene* scene = Screens::router().editor(file);
    if (!scene) {
        return nullptr;
    }
    plat::Director::getInstance()->replaceScene(scene);
    stage.runFrames(1);
    return scene->getChildren().empty() ? nullptr : dynamic_cast<EditorLayer*>(scene->getChildren().front());
}

} // namespace

int reviewEditor(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: glimreview editor RESOURCES en|zh SCALE OUTDIR\n");
        return 2;
    }
    const std::string language = argv[2];
    const int scale = std::atoi(argv[3]);
    review::OffscreenStage stage(argv[1], language == "zh" ? plat::LanguageType::Chinese : plat::LanguageType::English,
        scale == 2 ? 2 : 1);
    if (!stage.isOpen()) {
        return 1;
    }
    stage.cacheLoadingScreenImages();
    // A player folder of the run's own, for the levels it saves.
    const std::string folder = std::string(argv[4]) + "/player-" + language + "-" + argv[3] + "/";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    plat::FileUtils::getInstance()->setWritablePath(folder);
    plat::Director::getInstance()->runWithScene(plat::Scene::create());
    Camera camera { stage, std::string(argv[4]) + "/editor_" + language + (scale == 2 ? "@2x_" : "_") };
    plat::HeadlessHarness& harness = stage.harness();

    EditorLayer* editor = showEditor(stage, "");
    if (!editor) {
        std::fprintf(stderr, "the editor cannot be built\n");
        return 1;
    }
    camera.shoot("blank");

    // A track drawn by taps, from the entry at the top left down to a hole low on the
    // right, the shooter moved out of its way, a bridge over its second row.
    editor->setTool(EditorLayer::Tool::NewPath);
    for (plat::Point at : { plat::Point { 60, 700 }, { 420, 700 }, { 420, 590 }, { 60, 590 }, { 60, 480 },
             { 420, 480 }, { 420, 370 }, { 60, 370 }, { 60, 260 }, { 300, 260 } }) {
        harness.tap(at);
    }
    editor->setTool(EditorLayer::Tool::Shooter);
    harness.tap({ 240, 160 });
    camera.shoot("drawn");
    editor->setTool(EditorLayer::Tool::Bridge);
    harness.tap({ 420, 590 });
    harness.tap({ 60, 480 });
    camera.shoot("bridge");
    // And the chain rolling in through a tunnel from its entry to the first corner.
    harness.tap({ 60, 700 });
    harness.tap({ 420, 700 });
    camera.shoot("tunnel");

    // Test play: the track carved in the cavern, the chain rolling in under the bridge;
    // then back to the editor as the pause screen's way out leads.
    if (editor->testPlay()) {
        stage.runFrames(420);
        camera.shoot("test_play");
        Screens::router().show(Screens::router().listOf(CustomLevel::kLevel));
        stage.runFrames(1);
        plat::Scene* scene = plat::Director::getInstance()->getRunningScene();
        editor = scene && !scene->getChildren().empty() ? dynamic_cast<EditorLayer*>(scene->getChildren().front()) : nullptr;
        if (!editor) {
            std::fprintf(stderr, "test play does not lead back to the editor\n");
            return 1;
        }
    } else {
        std::fprintf(stderr, "the drawn level cannot be test-played: %s\n", editor->getNotice().c_str());
        camera.ok = false;
    }

    // The shooter dragged onto the track: the rule is said at its place.
    editor->setTool(EditorLayer::Tool::Move);
    harness.touchBegin({ 240, 160 });
    harness.touchMove({ 240, 300 });
    harness.touchMove({ 250, 400 });
    harness.touchEnd({ 250, 400 });
    camera.shoot("broken_rule");

    InfoPanel::open(EditorPanel::create(editor), editor->getParent());
    camera.shoot("panel");
    InfoPanel::closeOn(editor->getParent());
    InfoPanel::open(ShapesPanel::create(editor), editor->getParent());
    camera.shoot("shapes");
    if (auto* shapes = dynamic_cast<ShapesPanel*>(InfoPanel::openOn(editor->getParent()))) {
        shapes->choose(1);
    }
    camera.shoot("family");
    editor->backBtnClicked();
    camera.shoot("leave");
    editor->saveAndLeaveClicked();
    stage.runFrames(2);

    // Two files in "My levels": the one just saved, and another.
    EditorSession::end();
    plat::Director::getInstance()->replaceScene(Screens::router().myLevels());
    camera.shoot("my_levels");
    std::filesystem::remove_all(folder);
    return camera.ok ? 0 : 1;
}
