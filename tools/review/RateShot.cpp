// Photographs "Rate" over the editor as a player sees it: while the bot plays, with the
// rating, and with a failure; and "My levels" with a row's Rate, in both languages at 1x
// and 2x.
//
//     glimreview rate RESOURCES OUTDIR

#include "app/Screens.h"
#include "level/CustomLevel.h"
#include "app/RatePanel.h"
#include "common/LevelRater.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Scene.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A rater that stands where the review puts it.
class StillRater : public LevelRater {
public:
    // Accepts every request without reading or writing its arguments, so no rating run is launched
    // and the state changes only when the review assigns it.
    bool start(const std::string&, std::string&) override { return true; }
    State state() const override { return shown; }
    float progress() const override { return 0.4f; }
    void cancel() override { }
    Rating result() const override
    {
        Rating rating;
        // In each row the fourth number is the third over the second: 3/20 = 0.15, 13/20 = 0.65,
        // 19/20 = 0.95. Change them together, or the photographed table contradicts itself.
        rating.skills = { { 1, 20, 3, 0.15, 96, 0.05 }, { 3, 20, 13, 0.65, 71.4, 0.85 }, { 5, 20, 19, 0.95, 48, 1.45 } };
        rating.place = Place::Near;
        rating.nearLevel = 40;
        return rating;
    }
    std::string error() const override { return "the run for skill 3 ended with status 134"; }

    // Set from outside between frames; whoever holds the rater sees the new value at its next call
    // of state().
    State shown = State::Running;
};

} // namespace

// Runs four rounds, one per language and scale, each with its own stage, player folder and rater.
// Setup failures end the run at once with 1, while a failed shot only marks the result and the
// remaining pictures are still taken.
int reviewRate(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimreview rate RESOURCES OUTDIR\n");
        return 2;
    }
    bool ok = true;
    for (plat::LanguageType language : { plat::LanguageType::English, plat::LanguageType::Chinese }) {
        for (int scale : { 1, 2 }) {
            review::OffscreenStage stage(argv[1], language, scale);
            if (!stage.isOpen()) {
                return 1;
            }
            stage.cacheLoadingScreenImages();
            // A player folder of the run's own, for the editor's draft.
            const std::string folder = std::string(argv[2]) + "/player/";
            // Clears what a run that ended early may have left. Creating the folder again also
            // creates OUTDIR above it, where the pictures go.
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            plat::FileUtils::getInstance()->setWritablePath(folder);
            StillRater rater;
            LevelRater::setHost(&rater);
            // For Chinese at 2x the running picture becomes OUTDIR/rate_zh_2x_running.png.
            const std::string prefix = std::string(argv[2]) + "/rate_"
                + (language == plat::LanguageType::Chinese ? "zh" : "en") + "_" + std::to_string(scale) + "x_";
            for (auto [state, name] : { std::pair { LevelRater::State::Running, "running" },
                     std::pair { LevelRater::State::Finished, "finished" },
                     std::pair { LevelRater::State::Failed, "failed" } }) {
                // The rater is shared by the three cases, so it still holds the previous one's
                // state. Going back to Running lets each new panel be built and drawn mid-run
                // before the state changes under it.
                rater.shown = LevelRater::State::Running;
                plat::Scene* scene = Screens::router().editor("");
                if (!scene || scene->getChildren().empty()) {
                    std::fprintf(stderr, "glimreview rate: the editor cannot be built\n");
                    return 1;
                }
                // As the editor's Rate lays it.
                scene->getChildren().front()->addChild(RatePanel::create("mine.json"), 20);
                plat::Director::getInstance()->replaceScene(scene);
                stage.runFrames(2);
                rater.shown = state;
                stage.runFrames(2);
                // The shot stands left of && so that it is taken even after an earlier one failed.
                ok = stage.shoot(prefix + name + ".png") && ok;
            }
            // Our first level as a player's file, on its row.
            std::ifstream ours(std::string(argv[1]) + "/all_test_level/lv1/test_1.json");
            // The extra parentheses keep this from being parsed as a function declaration. A file
            // that cannot be opened gives an empty text.
            std::string level((std::istreambuf_iterator<char>(ours)), std::istreambuf_iterator<char>());
            const std::string background = "\"game_bg\": \"game_bg.jpg\"";
            // Matches the exact spelling, including the single space after the colon; any other
            // spacing leaves the text unchanged.
            if (level.find(background) != std::string::npos) {
                level.replace(level.find(background), background.size(),
                    "\"game_bg\": \"all_test_level/lv1/game_bg.jpg\"");
            }
            std::filesystem::create_directories(CustomLevel::playerFolder());
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the list is built.
            std::ofstream(CustomLevel::playerFolder() + "my cavern.json") << level;
            plat::Director::getInstance()->replaceScene(Screens::router().myLevels());
            stage.runFrames(2);
            ok = stage.shoot(prefix + "my_levels.png") && ok;
            // The rater dies with this round, before the stage declared ahead of it, so the host
            // must drop its address first.
            LevelRater::setHost(nullptr);
            std::filesystem::remove_all(folder);
        }
    }
    return ok ? 0 : 1;
}
