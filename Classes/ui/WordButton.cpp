/*
 * Draws a text button as a tinted pill image with a label on top. The chosen and usable flags are
 * kept apart, and each setter stores its flag and redraws the whole look from both, so the order
 * of the calls does not matter.
 */
#include "ui/WordButton.h"

#include "common/NodeCreation.h"

#include "platform/core/LabelTTF.h"
#include "platform/core/TextureCache.h"

namespace {

const char* imageOf(WordButton::Width width)
{
    switch (width) {
    case WordButton::Width::Small:
        return "editor_button_small.png";
    case WordButton::Width::Wide:
        return "editor_button_wide.png";
    case WordButton::Width::Normal:
        // Normal leaves the switch for the return below, which also serves a value outside the
        // enum.
        break;
    }
    return "editor_button.png";
}

constexpr plat::Color3B kWords { 255, 243, 214 };
constexpr plat::Color3B kChosenWords { 255, 214, 110 };
// The chosen pill is lit; the others sit back a little.
constexpr plat::Color3B kChosenPill { 255, 255, 255 };
constexpr plat::Color3B kPlainPill { 200, 192, 220 };

} // namespace

WordButton* WordButton::create(const std::string& words, Width width, float fontSize)
{
    return initAndAutorelease(new WordButton(), &WordButton::initWithWords, words, width, fontSize);
}

bool WordButton::initWithWords(const std::string& words, Width width, float fontSize)
{
    if (!initTransparentButton(plat::TextureCache::getInstance()->addImage(imageOf(width)), kPressedOpacity)) {
        return false;
    }
    const plat::Size size = getContentSize();
    // The box leaves 3 units free at each side and 2 above and below: a 100 by 40 pill gives the
    // words 94 by 36.
    mLabel = plat::LabelTTF::create(words, "AppleGothic", fontSize, { size.width - 6, size.height - 4 },
        plat::TextAlignment::Center, plat::VerticalTextAlignment::Center);
    // The button works without a label, which is why the other methods test mLabel; getWords then
    // returns an empty string.
    if (mLabel) {
        mLabel->setPosition({ size.width / 2, size.height / 2 });
        addChild(mLabel);
    }
    showLook();
    return true;
}

void WordButton::setWords(const std::string& words)
{
    if (mLabel) {
        mLabel->setString(words);
    }
}

std::string WordButton::getWords() const
{
    return mLabel ? mLabel->getString() : std::string();
}

void WordButton::setChosen(bool chosen)
{
    mChosen = chosen;
    showLook();
}

void WordButton::setUsable(bool usable)
{
    mUsable = usable;
    showLook();
}

void WordButton::showLook()
{
    // Colour shows the chosen state and opacity the usable one, so a chosen button that is not
    // usable is lit but faded.
    setColor(mChosen ? kChosenPill : kPlainPill);
    setOpacity(mUsable ? 255 : 110);
    if (mLabel) {
        mLabel->setColor(mChosen ? kChosenWords : kWords);
        mLabel->setOpacity(mUsable ? 255 : 130);
    }
}
