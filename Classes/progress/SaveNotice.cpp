/*
 * Builds a band with a text at the top of the design canvas that fades and removes itself, and
 * remembers one notice asked for before there was a screen. show() attaches the notice at once
 * when it finds a parent, and otherwise leaves the kind in gPosted. A later showPosted() takes it
 * from there and goes back through show().
 */
#include "progress/SaveNotice.h"

#include "common/DesignCanvas.h"

#include "platform/core/Actions.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Layer.h"
#include "platform/core/Scene.h"

#include <optional>

namespace {

constexpr float kBandHeight = 76;
constexpr float kFadeSeconds = 0.5f;
constexpr float kTextSize = 20;
constexpr float kTextMargin = 16;

// A single slot: a later post() replaces a notice still waiting.
std::optional<SaveNotice::Kind> gPosted;

} // namespace

SaveNotice* SaveNotice::create(Kind kind)
{
    auto* notice = new SaveNotice();
    if (notice->initWithKind(kind)) {
        notice->autorelease();
        return notice;
    }
    delete notice;
    return nullptr;
}

const char* SaveNotice::text(Kind kind, plat::LanguageType language)
{
    const bool chinese = language == plat::LanguageType::Chinese;
    switch (kind) {
    case Kind::WinKept:
        return chinese ? "本关的胜利已保留，但暂时无法保存。下次启动游戏时会自动保存。"
                       : "Your win is kept, but it could not be saved yet. It will be saved the next time "
                         "the game starts.";
    case Kind::SettingsRepaired:
        return chinese
            ? "存档文件已损坏，已尽量恢复你的金币和道具。"
            : "Your save file was damaged. Your coins and props were restored from what could still be read.";
    }
    return "";
}

bool SaveNotice::initWithKind(Kind kind)
{
    if (!Node::init()) {
        return false;
    }
    mKind = kind;
    const float top = kDesignSize.height;
    setContentSize({ kDesignSize.width, kBandHeight });
    // Puts the band's upper edge on the canvas top: on a canvas 960 high, y is 960 - 76 = 884.
    setPosition(0, top - kBandHeight);
    // Band and label each get a sequence of their own, as one action drives one node. It waits 6 -
    // 0.5 = 5.5 seconds and fades for 0.5, ending just as the notice is removed.
    auto fadeAway = [] {
        return plat::Sequence::create(
            { plat::DelayTime::create(kShownSeconds - kFadeSeconds), plat::FadeOut::create(kFadeSeconds) });
    };
    if (plat::LayerColor* band
        = plat::LayerColor::create(plat::Color4B { 20, 16, 40, 255 }, kDesignSize.width, kBandHeight)) {
        band->runAction(fadeAway());
        addChild(band);
    }
    const plat::Size box { kDesignSize.width - 2 * kTextMargin, kBandHeight - 8 };
    if (plat::LabelTTF* label = plat::LabelTTF::create(
            text(kind, plat::Director::getInstance()->getDeviceLanguage()), "AppleGothic", kTextSize, box,
            plat::TextAlignment::Center, plat::VerticalTextAlignment::Center)) {
        label->setColor(plat::Color3B { 255, 236, 170 });
        label->setPosition(kDesignSize.width / 2, kBandHeight / 2);
        label->runAction(fadeAway());
        addChild(label);
    }
    // Removing the notice takes the band and label with it, as they are its children.
    runAction(plat::Sequence::create({ plat::DelayTime::create(kShownSeconds), plat::RemoveSelf::create() }));
    return true;
}

void SaveNotice::show(Kind kind, plat::Node* parent)
{
    if (!parent) {
        parent = plat::Director::getInstance()->getRunningScene();
    }
    if (!parent) {
        post(kind);
        return;
    }
    if (SaveNotice* notice = create(kind)) {
        parent->addChild(notice, kZOrder);
    }
}

void SaveNotice::post(Kind kind)
{
    gPosted = kind;
}

void SaveNotice::showPosted(plat::Node* screen)
{
    if (gPosted && screen) {
        Kind kind = *gPosted;
        // Emptied before showing, so only one screen shows the notice; without a screen it stays
        // posted.
        gPosted.reset();
        show(kind, screen);
    }
}

bool SaveNotice::isPosted(Kind kind)
{
    // An empty slot equals no kind, so this is false when nothing is posted.
    return gPosted == kind;
}

void SaveNotice::clearPosted()
{
    gPosted.reset();
}
