#pragma once

#include "platform/core/Geometry.h"

#include <json/value.h>

#include <cstdint>

class TransparentButton;

namespace plat {
class LabelAtlas;
}

// What the two result screens share: their digits, their buttons, the click and the
// level's record as both read it.
class ResultScreen {
public:
    static constexpr uint8_t kPressedOpacity = 147;
    static constexpr const char* kRankButton = "rank_btn.png";
    static constexpr const char* kResultAtlas = "success_number.png";

    // A number in the result screens' digits.
    static plat::LabelAtlas* resultNumber(int value, float scale, plat::Point anchor, plat::Point at);
    static TransparentButton* resultButton(const char* image, float scale, plat::Point at);
    static void playClick();
    // The level's record as both screens read it. A level is only played once its record
    // exists, so a missing one is logged and read as a best of 0.
    static Json::Value readRecord(int level);
};
