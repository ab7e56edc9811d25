#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Layer.h"
#include "platform/core/Sprite.h"

#include <string>

namespace plat {
class LabelTTF;
}

// A panel the game draws over any screen: a dim, the panel with its title, what the
// screen puts in it, and a close button. While it is up it takes every touch, so nothing
// beneath it can be pressed; the close button (or the back key, through the screen's
// own handler) takes it away and leaves the screen as it was.
class InfoPanel : public plat::Layer {
public:
    static constexpr int kTag = 9100;
    static constexpr int kZOrder = 900;
    static constexpr plat::Size kPanelSize { 440, 600 };
    // Where the contents go, in panel coordinates: below the title, above the foot.
    static constexpr plat::Rect kBody { 30, 40, 380, 470 };
    static constexpr const char* kPanelImage = "panel_bg.png";
    static constexpr const char* kCloseImage = "panel_close.png";
    static constexpr const char* kFont = "AppleGothic";
    static constexpr plat::Color3B kTitleColour { 255, 226, 140 };
    static constexpr plat::Color3B kTextColour { 240, 236, 255 };
    static constexpr plat::Color3B kDimTextColour { 178, 170, 204 };

    // `kind` names the panel in the game's dump ("leaderboard", "offers", …).
    static InfoPanel* create(const std::string& kind, const std::string& title);
    bool initWithTitle(const std::string& kind, const std::string& title);

    // Lays the panel over `screen` (the running scene when null), in place of one that
    // is already there. The panel, or nullptr when there is nowhere to put it.
    static InfoPanel* open(InfoPanel* panel, plat::Node* screen = nullptr);
    // The panel over `screen`, or nullptr.
    static InfoPanel* openOn(const plat::Node* screen);
    // Closes the panel over `screen`; false when there was none (the back key then does
    // what it does on that screen).
    static bool closeOn(plat::Node* screen);

    // A line of text in panel coordinates, anchored by `anchor`; `box` wraps it.
    plat::LabelTTF* addText(const std::string& text, float size, plat::Point at, plat::Point anchor = { 0.5f, 0.5f },
        plat::Color3B colour = kTextColour, plat::Size box = {});
    // A button in panel coordinates that calls `handler` on `target`.
    template <class T> void addButton(const char* image, plat::Point at, T* target, void (T::*handler)())
    {
        placeButton(image, at, target, static_cast<void (plat::Ref::*)()>(handler));
    }

    void closeBtnClicked();
    bool touchBegan(plat::Touch* touch) override;

    const std::string& getKind() const { return mKind; }
    plat::Sprite* getPanel() const { return mPanel.get(); }

protected:
    InfoPanel() = default;
    void placeButton(const char* image, plat::Point at, plat::Ref* target, void (plat::Ref::*handler)());

    std::string mKind;
    plat::RefPtr<plat::Sprite> mPanel;
};
