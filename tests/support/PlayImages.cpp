/*
 * Builds a list of image names and sizes in memory and writes no files itself. Numbered names, a
 * loop over the prop table and literal lists are appended in turn, and the caller gets a list of
 * its own that it can extend before handing it to a HeadlessGame.
 */
#include "PlayImages.h"

#include "common/PropInfo.h"

#include <iterator>
#include <string>

std::vector<HeadlessGame::Image> playImages()
{
    std::vector<HeadlessGame::Image> images;
    // Two entries for each number from 1 to 5, ten in all, from ball_1.png to
    // ball_5_animation.png. Sizes are design points, so the 180 by 288 ball stands for a file of
    // 360 by 576 pixels.
    for (int c = 1; c <= 5; ++c) {
        images.push_back({ "ball_" + std::to_string(c) + ".png", 180, 288 });
        images.push_back({ "ball_" + std::to_string(c) + "_animation.png", 216, 144 });
    }
    // The names come from the game's own table, so a prop added to kPropInfos gets its effect
    // image here without an edit; all of them share one size.
    for (const PropInfo& prop : kPropInfos) {
        images.push_back({ prop.effectImage, 50, 50 });
    }
    for (const char* name : { "symbol_magic.png", "symbol_lighting.png", "symbol_fog.png", "symbol_color.png",
             "symbol_boom.png", "symbol_arrow.png" }) {
        images.push_back({ name, 36, 36 });
    }
    for (const char* jewel : { "red_jewels.png", "yellow_jewels.png", "blue_jewels.png", "green_jewels.png",
             "purple_jewels.png", "mix_jewels.png" }) {
        images.push_back({ jewel, 40, 40 });
    }
    const HeadlessGame::Image fixed[] = {
        { "battery.png", 160, 200 },
        { "battery_plate.png", 100, 100 },
        { "tail.png", 24, 80 },
        { "shootable_magic.png", 108, 72 },
        { "shootable_lighting.png", 108, 72 },
        { "shootable_fog.png", 108, 72 },
        { "shootable_colorful.png", 36, 36 },
        { "shootable_bomb.png", 72, 72 },
        { "shootable_arrow.png", 180, 36 },
        { "lighting_animation.png", 240, 400 },
        { "fog_animation.png", 288, 120 },
        { "boom_ball_animation.png", 600, 400 },
        { "meteor_move.png", 40, 112 },
        { "meteor_animation.png", 128, 128 },
        { "pro_rise_animation.png", 144, 128 },
        { "pause_animation.png", 40, 40 },
        { "begin_star.png", 28, 28 },
        { "eddy.png", 64, 64 },
        { "add_score_number.png", 330, 26 },
        { "coin_tag.png", 40, 40 },
        { "suc_effect.png", 240, 48 },
        { "jewels_bottom_effect.png", 96, 96 },
        { "aim_dot.png", 12, 12 },
        { "hole_warning.png", 64, 64 },
        { "hit_spark.png", 16, 16 },
        { "hit_light.png", 96, 96 },
        { "fog_mist.png", 96, 96 },
        { "strike_bolt.png", 48, 256 },
    };
    images.insert(images.end(), std::begin(fixed), std::end(fixed));
    // The language folder is part of the name, as in en/combo.png, so the two versions stay
    // separate entries.
    for (const char* language : { "en/", "zh/" }) {
        images.push_back({ std::string(language) + "combo.png", 235, 35 });
        images.push_back({ std::string(language) + "cel.png", 235, 35 });
    }
    return images;
}
