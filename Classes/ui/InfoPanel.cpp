/*
 * Builds a modal panel over a screen and finds or removes it again. Initialisation stacks a dim,
 * the panel sprite, a title and a close button; callers then add text and buttons, which become
 * children of the sprite and so use its coordinates. The static methods look a panel up by its
 * tag, so the screen's child list is the only record of what is open, and opening a panel first
 * removes the one found there.
 */
#include "ui/InfoPanel.h"

#include "common/DesignCanvas.h"
#include "common/NodeCreation.h"
#include "progress/DDConfig.h"
#include "ui/TouchButton.h"
#include "ui/TransparentButton.h"

#include "platform/core/Director.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

namespace {

constexpr uint8_t kDimOpacity = 170;
constexpr uint8_t kPressedOpacity = 147;
constexpr float kTitleSize = 30;

} // namespace

InfoPanel* InfoPanel::create(const std::string& kind, const std::string& title)
{
    return initAndAutorelease(new InfoPanel(), &InfoPanel::initWithTitle, kind, title);
}

bool InfoPanel::initWithTitle(const std::string& kind, const std::string& title)
{
    if (!Layer::init()) {
        return false;
    }
    mKind = kind;
    // Over the screen's buttons: registered after them at their priority, so the panel
    // is asked first, and its own buttons, registered after it, before the panel.
    setTouchPriority(kButtonTouchPriority);
    setTouchEnabled(true);
    if (plat::LayerColor* dim = plat::LayerColor::create(
            plat::Color4B { 0, 0, 0, kDimOpacity }, kDesignSize.width, kDesignSize.height)) {
        addChild(dim);
    }
    plat::Texture2D* face = plat::TextureCache::getInstance()->addImage(kPanelImage);
    // A missing image still gives a sprite, only an empty one, so the title and buttons have a
    // parent to hang on.
    mPanel = face ? plat::Sprite::createWithTexture(face) : plat::Sprite::create();
    if (!mPanel) {
        return false;
    }
    // Fixes the size whatever the image measures, because positions inside the panel are worked
    // out from kPanelSize.
    mPanel->setContentSize(kPanelSize);
    mPanel->setPosition(kDesignSize.width / 2, kDesignSize.height / 2);
    addChild(mPanel.get());
    // Centred at (220, 556) in a 320 by 44 box, the title spans y 534 to 578, clear of kBody,
    // whose top edge is at 510.
    addText(title, kTitleSize, { kPanelSize.width / 2, kPanelSize.height - 44 }, { 0.5f, 0.5f }, kTitleColour,
        { kPanelSize.width - 120, 44 });
    addButton(kCloseImage, { kPanelSize.width - 34, kPanelSize.height - 34 }, this, &InfoPanel::closeBtnClicked);
    return true;
}

InfoPanel* InfoPanel::open(InfoPanel* panel, plat::Node* screen)
{
    if (!screen) {
        screen = plat::Director::getInstance()->getRunningScene();
    }
    if (!panel || !screen) {
        return nullptr;
    }
    // Has to come before addChild, or two children would carry kTag and the lookup could return
    // the old panel.
    closeOn(screen);
    screen->addChild(panel, kZOrder, kTag);
    return panel;
}

InfoPanel* InfoPanel::openOn(const plat::Node* screen)
{
    // The cast also gives nullptr for a child that has the tag but is not an InfoPanel.
    return screen ? dynamic_cast<InfoPanel*>(screen->getChildByTag(kTag)) : nullptr;
}

bool InfoPanel::closeOn(plat::Node* screen)
{
    InfoPanel* panel = openOn(screen);
    if (!panel) {
        return false;
    }
    panel->removeFromParentAndCleanup(true);
    return true;
}

plat::LabelTTF* InfoPanel::addText(
    const std::string& text, float size, plat::Point at, plat::Point anchor, plat::Color3B colour, plat::Size box)
{
    // Text lines up with the side it is anchored on: anchor.x 0 gives Left, 0.5 Center and 1
    // Right. Only a boxed label uses this.
    const plat::TextAlignment align = anchor.x < 0.25f ? plat::TextAlignment::Left
        : anchor.x > 0.75f                             ? plat::TextAlignment::Right
                                                       : plat::TextAlignment::Center;
    plat::LabelTTF* label = box.width > 0
        ? plat::LabelTTF::create(text, kFont, size, box, align, plat::VerticalTextAlignment::Center)
        : plat::LabelTTF::create(text, kFont, size);
    if (!label) {
        return nullptr;
    }
    label->setColor(colour);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    mPanel->addChild(label);
    return label;
}

void InfoPanel::placeButton(const char* image, plat::Point at, plat::Ref* target, void (plat::Ref::*handler)())
{
    // Without a usable image there is no button, and the panel goes on without it.
    TransparentButton* button = TransparentButton::createTransparentButton(
        plat::TextureCache::getInstance()->addImage(image), kPressedOpacity);
    if (!button) {
        return;
    }
    button->setPosition(at);
    button->setOnClickListener(target, handler);
    mPanel->addChild(button, 1);
}

void InfoPanel::closeBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // Keep the panel alive until the button's own call has returned.
    plat::RefPtr<InfoPanel> self(this);
    removeFromParentAndCleanup(true);
}

bool InfoPanel::touchBegan(plat::Touch*)
{
    return true;
}
