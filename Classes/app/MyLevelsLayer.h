#pragma once

#include "level/CustomLevel.h"

#include "platform/core/Layer.h"

#include <memory>
#include <string>
#include <vector>

namespace plat {
class LabelTTF;
class Node;
} // namespace plat

// "My levels": the level files in the player's "levels/" folder, each a row with its
// name and a small picture of its track; a touched row plays that level, and its result
// screen leads back here. The folder is read each time the screen is built, so files
// dropped into it show up. A file that cannot be played says why on this screen, which
// stays.
class MyLevelsLayer : public plat::Layer {
public:
    static constexpr int kRows = 6;
    static constexpr float kRowHeight = 111;
    static constexpr float kFirstRowY = 700;
    static constexpr int kNoticeTag = 20;

    static MyLevelsLayer* create();
    bool init() override;
    void keyBackClicked() override;

    void backBtnClicked();
    void rowClicked(plat::Node* row);
    // Plays row `index`'s level, or shows why it cannot be played; false then.
    bool playRow(int index);

    // What the notice line says (empty when nothing went wrong).
    std::string getNotice() const;
    int getRowCount() const { return static_cast<int>(mFiles.size()); }

protected:
    MyLevelsLayer() = default;

private:
    void showNotice(const std::string& text);

    struct Row {
        std::string path;
        std::unique_ptr<CustomLevel> level; // null when it cannot be played
        std::string error;
    };
    std::vector<Row> mFiles;
    std::size_t mMoreFiles = 0;
};
