#pragma once

#include "ui/TransparentButton.h"

#include <string>

namespace plat {
class LabelTTF;
}

// A stone pill with words on it, for screens whose buttons say what they do in the
// game's language rather than show a picture: the editor's tools and actions. A chosen
// button (the tool in use) is lit.
class WordButton : public TransparentButton {
public:
    enum class Width { Small, Normal, Wide };
    static constexpr uint8_t kPressedOpacity = 150;

    static WordButton* create(const std::string& words, Width width, float fontSize = 16);
    bool initWithWords(const std::string& words, Width width, float fontSize);

    void setWords(const std::string& words);
    std::string getWords() const;
    void setChosen(bool chosen);
    bool isChosen() const { return mChosen; }
    // A button that cannot do anything now is dimmed and takes no touches.
    void setUsable(bool usable);
    bool isUsable() const { return mUsable; }

protected:
    WordButton() = default;
    bool takesTouches() const override { return mUsable && TransparentButton::takesTouches(); }

private:
    void showLook();

    plat::LabelTTF* mLabel = nullptr;
    bool mChosen = false;
    bool mUsable = true;
};
