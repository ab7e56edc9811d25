#pragma once

#include "platform/core/Layer.h"

// The level table. (Its rows, scrolling and the shop button come with the level
// table's own work; until then it only leads back to the menu.)
class LevelLayer : public plat::Layer {
public:
    static LevelLayer* create();
    bool init() override;
    void keyBackClicked() override;
    void backbtnClicked();
};
