#pragma once

#include "common/LevelRater.h"

#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"

#include <string>

namespace plat {
class LabelTTF;
class LayerColor;
class Node;
class Touch;
} // namespace plat

// "Rate": a panel laid over the editor while the host's rater plays a level file, with
// a bar of how far it has come, then each skill's win rate, median winning time and
// stars and a sentence placing the level among ours. Only touches on the panel are its
// own; the screen around it stays in use while the rating runs. Closing it (or the
// panel leaving the screen) stops a rating that runs.
class RatePanel : public plat::Layer {
public:
    static constexpr plat::Size kPanelSize { 440, 330 };
    static constexpr plat::Point kCentre { 240, 560 };
    static constexpr plat::Point kCloseAt { kPanelSize.width - 34, kPanelSize.height - 34 };
    static constexpr float kBarWidth = 360;

    enum class Shown {
        Running,
        Finished,
        Failed,
    };

    // Starts rating the level file at `levelFile` with the host's rater. Shows the
    // failure on the panel when there is no rater or it cannot start.
    static RatePanel* create(const std::string& levelFile);
    bool initWithFile(const std::string& levelFile);
    ~RatePanel() override;

    void update(float dt) override;
    bool touchBegan(plat::Touch* touch) override;
    void onExit() override;
    void closeBtnClicked();

    Shown getShown() const { return mShown; }
    // Every text the panel shows, top to bottom: what a player reads.
    std::string getText() const;
    // The bar's share of its full width, 0 to 1.
    float getBarShare() const;
    // The panel's place on the canvas.
    plat::Rect getPanelBox() const;

    // "About level 40 of ours." and the other places, in the game's language.
    static std::string placeSentence(const LevelRater::Rating& rating);

protected:
    RatePanel() = default;

private:
    plat::LabelTTF* addText(const std::string& text, float size, plat::Point at, float width, float anchorX = 0.5f);
    void clearBody();
    void showRunning();
    void showResult(const LevelRater::Rating& rating);
    void showFailure(const std::string& why);

    Shown mShown = Shown::Running;
    plat::Node* mPanel = nullptr; // a child
    plat::Node* mBody = nullptr; // the panel's changing part, a child of mPanel
    plat::LayerColor* mBar = nullptr; // in mBody while running
    plat::LabelTTF* mPercent = nullptr;
    // The rater this panel started; it stops it when it goes.
    LevelRater* mRater = nullptr;
};
