/*
 * Drives the button classes with simulated touches and checks what their listeners, textures,
 * opacity and scale do in answer. The fixture runs a scene holding one counting screen and
 * registers a second handler at the default touch priority, so a touch that a button does not
 * claim shows up in that handler's count. A test places a button, sends a begin and an end or a
 * whole tap at fixed points, then compares the counters. Those counters live on the screen and the
 * handler and add up through a test unless it resets them, so later expectations build on earlier
 * taps.
 */
#include "ui/ButtonSprite.h"
#include "ui/ListButton.h"
#include "ui/TabButton.h"
#include "ui/ToggleButton.h"
#include "ui/TransparentButton.h"
#include "ui/TransparentToggleButton.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Director.h"
#include "platform/core/Layer.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A screen that owns buttons and counts what reaches it.
class Screen : public plat::Layer {
public:
    static Screen* create()
    {
        auto* s = new Screen();
        s->init();
        // Hands over the reference that came with new, so the caller does not release the screen;
        // it has to be added to a parent to stay alive.
        s->autorelease();
        return s;
    }
    void plainClicked() { ++plain; }
    void nodeClicked(plat::Node* node)
    {
        ++nodes;
        lastNode = node;
    }
    int plain = 0;
    int nodes = 0;
    plat::Node* lastNode = nullptr;
};

// A handler beneath the buttons: what it gets shows whether a button let the touch through.
class Beneath : public plat::TouchDelegate {
public:
    bool touchBegan(plat::Touch*) override
    {
        ++began;
        return true;
    }
    int began = 0;
};

class ButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        scene = plat::Scene::create();
        screen = Screen::create();
        scene->addChild(screen);
        // The scene is already running when a test adds its buttons, so they enter the stage, and
        // with it touch handling, as soon as they are added.
        plat::Director::getInstance()->runWithScene(scene);
        plat::TouchDispatcher::getInstance()->addTargetedDelegate(&beneath, plat::kTouchPriorityDefault, true);
        // 100 × 60 pixels: a 50 × 30 point button.
        normal = adopt(new plat::Texture2D(100, 60, nullptr, &harness.renderer()));
        pressed = adopt(new plat::Texture2D(100, 60, nullptr, &harness.renderer()));
    }
    // The dispatcher was given the address of a fixture member, so the handler must be taken out
    // before the fixture is destroyed.
    void TearDown() override { plat::TouchDispatcher::getInstance()->removeDelegate(&beneath); }

    // Turns the reference that new created into one held by the returned pointer. The pointer
    // takes its own reference first and only then is the original released; the other way round
    // the texture would be freed before anything held it.
    static plat::RefPtr<plat::Texture2D> adopt(plat::Texture2D* t)
    {
        plat::RefPtr<plat::Texture2D> p(t);
        t->release();
        return p;
    }

    // Places a button centred at (100, 100): its box is x 75–125, y 85–115.
    template <class B>
    B* place(B* button)
    {
        button->setPosition({ 100, 100 });
        screen->addChild(button);
        return button;
    }

    // Declared ahead of the textures because members are destroyed in reverse order: the textures,
    // built with this harness's renderer, must go before it does.
    plat::HeadlessHarness harness;
    plat::Scene* scene = nullptr;
    Screen* screen = nullptr;
    Beneath beneath;
    plat::RefPtr<plat::Texture2D> normal;
    plat::RefPtr<plat::Texture2D> pressed;
};

// Inside the box that place() gives a button, but 10 and 5 points off its centre; the other point
// lies well clear of it.
const plat::Point kInside { 110, 105 };
const plat::Point kOutside { 200, 300 };

struct TouchCase {
    const char* what;
    plat::Point begin;
    plat::Point end;
    bool visible;
    bool listener;
    int clicks;
    int beneath; // touches that reached the handler beneath
};

// The beginning of a touch decides who owns it. In the second row the button claims the touch and
// then gets its end outside, so there is no click and the handler beneath still counts 0. In the
// third row the button never claimed the touch, so ending on it does not click, and the handler
// beneath counts 1.
const TouchCase kTouchCases[] = {
    { "begin and end inside", kInside, kInside, true, true, 1, 0 },
    { "begin inside, end outside", kInside, kOutside, true, true, 0, 0 },
    { "begin outside, end inside", kOutside, kInside, true, true, 0, 1 },
    { "invisible", kInside, kInside, false, true, 0, 1 },
};

TEST_F(ButtonTest, ButtonSpriteStyleTwoSwapsTexturesAndClicksAtOnce)
{
    for (const TouchCase& c : kTouchCases) {
        ButtonSprite* b = place(ButtonSprite::createButtonSprite(normal.get(), pressed.get()));
        b->setVisible(c.visible);
        b->setOnClickListener(screen, &Screen::plainClicked);
        screen->plain = 0;
        beneath.began = 0;
        harness.touchBegin(c.begin);
        // Comparing x alone tells the two points apart, 110 against 200. An invisible button is
        // left out because it must not react to the press.
        if (c.begin.x == kInside.x && c.visible) {
            EXPECT_EQ(b->getTexture(), pressed.get()) << c.what;
        }
        harness.touchEnd(c.end);
        EXPECT_EQ(screen->plain, c.clicks) << c.what;
        EXPECT_EQ(beneath.began, c.beneath) << c.what;
        EXPECT_EQ(b->getTexture(), normal.get()) << c.what;
        // Clears the spot for the next row; a leftover button at the same place could claim its
        // touches.
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, ButtonSpriteStyleOneClicksAfterItsPulse)
{
    ButtonSprite* b = place(ButtonSprite::createButtonSprite(normal.get()));
    b->setOnClickListener(screen, &Screen::plainClicked);
    // The tap alone must not click: the count is still 0 here, the scale is above 1 after 4
    // frames, and by frame 14 the click has arrived and the scale is back to 1.
    harness.tap(kInside);
    EXPECT_EQ(screen->plain, 0);
    harness.runFrames(4);
    EXPECT_GT(b->getScaleX(), 1.0f) << "growing";
    harness.runFrames(10);
    EXPECT_EQ(screen->plain, 1) << "clicked about 0.12 s after the release";
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);

    // Without a listener there is neither a pulse nor a click.
    b->cancelClickListener();
    harness.tap(kInside);
    // Checked straight after the tap, when a pulse would still be running, and again through the
    // count after ten more frames, in case a click came late.
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    harness.runFrames(10);
    EXPECT_EQ(screen->plain, 1);
}

TEST_F(ButtonTest, TransparentButtonDimsWhilePressed)
{
    for (const TouchCase& c : kTouchCases) {
        TransparentButton* b = place(TransparentButton::createTransparentButton(normal.get(), 147));
        b->setVisible(c.visible);
        b->setOnClickListener(screen, &Screen::plainClicked);
        screen->plain = 0;
        beneath.began = 0;
        harness.touchBegin(c.begin);
        // The press dims the button to the 147 given at creation, whether or not a click follows:
        // the row that ends outside also expects 147 here and 255 after the end.
        EXPECT_EQ(b->getOpacity(), c.begin.x == kInside.x && c.visible ? 147 : 255) << c.what;
        harness.touchEnd(c.end);
        EXPECT_EQ(screen->plain, c.clicks) << c.what;
        EXPECT_EQ(beneath.began, c.beneath) << c.what;
        EXPECT_EQ(b->getOpacity(), 255) << c.what;
        b->removeFromParent();
    }
}

TEST_F(ButtonTest, ATransparentButtonWithoutAListenerLetsTheTouchThrough)
{
    TransparentButton* b = place(TransparentButton::createTransparentButton(normal.get(), 147));
    harness.tap(kInside);
    EXPECT_EQ(beneath.began, 1);
    // Setting a listener and cancelling it must bring back the state of a button that never had
    // one, so the second tap also reaches the handler beneath.
    b->setOnClickListener(screen, &Screen::plainClicked);
    b->cancelClickListener();
    harness.tap(kInside);
    EXPECT_EQ(beneath.began, 2);
    EXPECT_EQ(screen->plain, 0);
}

TEST_F(ButtonTest, OnlyThePlainHandlerRunsWhenBothAreSet)
{
    ButtonSprite* sprite = place(ButtonSprite::createButtonSprite(normal.get(), pressed.get()));
    sprite->setOnClickListener(screen, &Screen::nodeClicked);
    // The node handler is set first and stays set, so this shows that the plain one takes its
    // place rather than running beside it.
    sprite->setOnClickListener(screen, &Screen::plainClicked);
    harness.tap(kInside);
    EXPECT_EQ(screen->plain, 1);
    EXPECT_EQ(screen->nodes, 0);
    sprite->removeFromParent();

    ListButton* row = place(ListButton::createListButton(normal.get(), pressed.get()));
    row->mIndex = 4;
    row->setOnClickListener(screen, &Screen::nodeClicked);
    harness.tap(kInside);
    EXPECT_EQ(screen->nodes, 1);
    // Asserted rather than expected, so that the test stops here instead of casting and reading
    // through a null or wrong pointer. The handler receives the button itself, which is how a
    // row's index reaches it.
    ASSERT_EQ(screen->lastNode, row);
    EXPECT_EQ(static_cast<ListButton*>(screen->lastNode)->mIndex, 4);
    row->clearClick();
    harness.tap(kInside);
    EXPECT_EQ(screen->nodes, 1);
}

TEST_F(ButtonTest, CancelledButtonsAreDeafUntilResumed)
{
    TransparentButton* b = place(TransparentButton::createTransparentButton(normal.get(), 147));
    b->setOnClickListener(screen, &Screen::plainClicked);
    b->cancelTargetTouch();
    harness.tap(kInside);
    EXPECT_EQ(screen->plain, 0);
    EXPECT_EQ(beneath.began, 1);
    b->resumeTargetTouch();
    // Resuming twice must not count twice: the next tap still gives exactly one click. The
    // listener set before the cancel is kept throughout.
    b->resumeTargetTouch();
    harness.tap(kInside);
    EXPECT_EQ(screen->plain, 1);
    b->removeFromParent();
    EXPECT_FALSE(plat::TouchDispatcher::getInstance()->isRegistered(b)) << "leaving the stage unregisters";
}

TEST_F(ButtonTest, TabsOnlySelect)
{
    // The first texture is the selected look and the second the unselected one. The tabs' boxes
    // span x 75–125 and 175–225, so each tap can hit only one of them.
    TabButton* first = TabButton::createTabButton(pressed.get(), normal.get(), 0, true);
    TabButton* second = TabButton::createTabButton(pressed.get(), normal.get(), 1, false);
    first->setPosition({ 100, 100 });
    second->setPosition({ 200, 100 });
    screen->addChild(first);
    screen->addChild(second);
    first->setTabOnClickListener(screen, &Screen::nodeClicked);
    second->setTabOnClickListener(screen, &Screen::nodeClicked);
    EXPECT_EQ(first->getTexture(), pressed.get());
    EXPECT_EQ(second->getTexture(), normal.get());

    harness.tap(kInside);
    EXPECT_EQ(screen->nodes, 0) << "the selected tab again does nothing";
    harness.tap({ 200, 100 });
    EXPECT_EQ(screen->nodes, 1);
    EXPECT_EQ(screen->lastNode, second);
    EXPECT_TRUE(second->isSelected());
    EXPECT_EQ(second->getTexture(), pressed.get());
    EXPECT_EQ(second->getTabIndex(), 1);

    first->setSelected(false);
    EXPECT_EQ(first->getTexture(), normal.get());
    EXPECT_EQ(screen->nodes, 1) << "setSelected calls no listener";
}

TEST_F(ButtonTest, TogglesFlipOnEveryReleaseOnThem)
{
    ToggleButton* toggle = place(ToggleButton::createToggleButton(pressed.get(), normal.get(), true));
    toggle->setOnClickListener(screen, &Screen::plainClicked);
    harness.tap(kInside);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->getTexture(), normal.get());
    // A release off the toggle neither flips it nor calls the listener, so the count stays at the
    // 1 left by the first tap.
    harness.touchBegin(kInside);
    harness.touchEnd(kOutside);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(screen->plain, 1);
    toggle->removeFromParent();

    TransparentToggleButton* music
        = place(TransparentToggleButton::createTransparentToggleButton(pressed.get(), normal.get(), false, 147));
    music->setOnClickListener(screen, &Screen::plainClicked);
    harness.touchBegin(kInside);
    EXPECT_EQ(music->getOpacity(), 147);
    harness.touchEnd(kInside);
    EXPECT_TRUE(music->isOn());
    EXPECT_EQ(music->getTexture(), pressed.get());
    EXPECT_EQ(music->getOpacity(), 255);
    // The count carries over from the first toggle: its one click plus this one.
    EXPECT_EQ(screen->plain, 2);
    harness.touchBegin(kInside);
    harness.touchCancel(kInside);
    EXPECT_TRUE(music->isOn()) << "a cancel keeps the state";
    EXPECT_EQ(music->getOpacity(), 255);
}

// A modal screen: its own swallowing handler at the buttons' priority, registered before
// its buttons enter the stage, so the buttons are asked first and it takes the rest.
class Modal : public Screen {
public:
    static Modal* create()
    {
        auto* m = new Modal();
        m->init();
        m->autorelease();
        // Registered here rather than on entering the stage, which is why the destructor has to
        // undo it.
        plat::TouchDispatcher::getInstance()->addTargetedDelegate(m, kButtonTouchPriority, true);
        return m;
    }
    ~Modal() override { plat::TouchDispatcher::getInstance()->removeDelegate(this); }
    bool touchBegan(plat::Touch*) override
    {
        // Claiming the touch while registered as swallowing keeps it from the handlers that would
        // be asked later.
        ++taken;
        return true;
    }
    int taken = 0;
};

TEST_F(ButtonTest, AModalScreenTakesEveryTouchButItsButtons)
{
    TransparentButton* under = place(TransparentButton::createTransparentButton(normal.get(), 147));
    under->setOnClickListener(screen, &Screen::nodeClicked);
    // Created after the lower button is on stage, so at equal priority its handler comes ahead of
    // that button; the resume button enters later still and comes ahead of both.
    Modal* modal = Modal::create();
    TransparentButton* resume = TransparentButton::createTransparentButton(normal.get(), 147);
    resume->setPosition({ 300, 400 });
    // The modal screen has its own inherited counters, so this click cannot be mistaken for one on
    // the screen below, whose button counts in nodes.
    resume->setOnClickListener(modal, &Screen::plainClicked);
    modal->addChild(resume);
    scene->addChild(modal, 10);

    harness.tap({ 300, 400 });
    EXPECT_EQ(modal->plain, 1);
    EXPECT_EQ(modal->taken, 0);
    harness.tap(kInside);
    EXPECT_EQ(modal->taken, 1);
    EXPECT_EQ(screen->nodes, 0) << "the button beneath the modal screen hears nothing";
    EXPECT_EQ(beneath.began, 0);
}

// A resume button removes the screen it stands on from inside its own handler.
class SelfClosing : public Screen {
public:
    static SelfClosing* create()
    {
        auto* s = new SelfClosing();
        s->init();
        s->autorelease();
        return s;
    }
    // Runs while the button's touch is still being handled, so the screen and the button must
    // outlive this call although their parent has let go.
    void closeClicked() { removeFromParent(); }
};

TEST_F(ButtonTest, AHandlerMayRemoveItsOwnScreen)
{
    // Taken once the fixture's own objects exist, so only the closing screen and its button can
    // make the later count differ.
    long before = plat::Ref::liveCount();
    SelfClosing* pause = SelfClosing::create();
    TransparentButton* close = TransparentButton::createTransparentButton(normal.get(), 147);
    close->setPosition({ 100, 100 });
    close->setOnClickListener(pause, &SelfClosing::closeClicked);
    pause->addChild(close);
    scene->addChild(pause);
    // Counted with the closing screen already added, hence one less after the tap.
    size_t children = scene->getChildren().size();
    harness.runFrame();
    harness.tap(kInside);
    EXPECT_EQ(scene->getChildren().size(), children - 1);
    // Freeing may wait for the frames after the handler, so the live count is compared only once
    // these have run.
    harness.runFrames(2);
    EXPECT_EQ(plat::Ref::liveCount(), before) << "the screen and its button are freed";
}

} // namespace
