/*
 * Sends touches, mouse input and back key presses through the harness and checks which handlers
 * hear them, and in what order. The handlers append to one shared list of events, so a single
 * comparison shows who was asked, who claimed and who was left out. A touch is offered by priority
 * until a swallowing handler claims it, and its moves and end then go to the claimers alone.
 * Handlers may change the registrations, the tree or the scene while they are being called, and
 * the later tests are about the lifetimes this involves.
 */
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plat;

namespace {

// A handler that claims touches inside its rectangle and writes down what it hears.
struct Handler : Node, TouchDelegate {
    std::string name;
    std::vector<std::string>* events = nullptr;
    // The default area covers the points these tests touch, so a handler claims them unless a test
    // narrows the area or clears claims.
    Rect area { 0, 0, 480, 854 };
    bool claims = true;
    // The two hooks let a test change the dispatcher or the tree from inside a call.
    std::function<void()> onEnd;
    std::function<void()> onBegin;

    static Handler* make(const std::string& name, std::vector<std::string>& events)
    {
        auto* h = new Handler;
        h->name = name;
        h->events = &events;
        h->autorelease();
        return h;
    }
    bool touchBegan(Touch* t) override
    {
        // Decided and recorded before the hook runs, so nothing the hook changes can alter this
        // answer.
        bool inside = claims && area.containsPoint(t->getLocation());
        events->push_back(name + (inside ? " claims" : " declines"));
        if (onBegin) {
            onBegin();
        }
        return inside;
    }
    void touchMoved(Touch*) override { events->push_back(name + " moved"); }
    void touchEnded(Touch*) override
    {
        events->push_back(name + " ended");
        if (onEnd) {
            onEnd();
        }
    }
    void touchCancelled(Touch*) override { events->push_back(name + " cancelled"); }
    void pointerHovered(const Point&) override { events->push_back(name + " hovered"); }
    bool wheelScrolled(const Point&, float notches) override
    {
        // The notches are cut to a whole number to keep the text short: -2.0 is written as "wheel
        // -2".
        events->push_back(name + " wheel " + std::to_string(static_cast<int>(notches)));
        return takesMouse;
    }
    bool secondaryClicked(const Point&) override
    {
        events->push_back(name + " right");
        return takesMouse;
    }
    // One answer for both the wheel and the right click; false passes them on to the next handler.
    // Hovering has no answer and is not stopped by it.
    bool takesMouse = false;
};

class TouchTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    std::vector<std::string> events;
    TouchDispatcher* dispatcher = TouchDispatcher::getInstance();

    // Makes a handler, keeps it alive for the test and registers it; it swallows what it claims
    // unless told otherwise.
    Handler* handler(const std::string& name, int priority, bool swallows = true)
    {
        Handler* h = Handler::make(name, events);
        // The retain and the release below cancel out, so the reference that stays is the one in
        // kept.
        h->retain();
        kept.emplace_back(h);
        h->release();
        dispatcher->addTargetedDelegate(h, priority, swallows);
        return h;
    }
    // In order of creation, so back() is the newest handler and kept[1] the second. Being the last
    // member, it is destroyed first, while the events and the harness still exist.
    std::vector<RefPtr<Handler>> kept;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(TouchTest, LowerPriorityFirstThenLatestRegistered)
{
    handler("default", kTouchPriorityDefault);
    handler("shooter", -127);
    Handler* screen = handler("modal screen", -128);
    handler("button", -128);
    // An empty area makes the screen decline, so the touch can get past it.
    screen->area = { 0, 0, 0, 0 };
    // The newest handler is the button.
    kept.back()->claims = false;
    harness.tap({ 100, 100 });
    // The button (registered after its screen) is asked first and declines; the
    // screen declines; the shooter claims and swallows.
    EXPECT_EQ(
        events, (Events { "button declines", "modal screen declines", "shooter claims", "shooter ended" }));
}

TEST_F(TouchTest, TheMouseExtrasAskInTouchOrderAndStopAtTheFirstTaker)
{
    // The list would take the mouse but is asked last, so the handlers before it are heard too.
    handler("list", kTouchPriorityDefault)->takesMouse = true;
    handler("shooter", -127);
    handler("button", -128);
    Director* director = Director::getInstance();
    // Queued input is delivered when a frame runs; the three kinds arrive in the one frame below,
    // in the order they were queued.
    director->queuePointerHover({ 10, 10 });
    director->queueWheel({ 10, 10 }, -2);
    director->queueSecondaryClick({ 10, 10 });
    harness.runFrames(1);
    EXPECT_EQ(events,
        (Events { "button hovered", "shooter hovered", "list hovered", "button wheel -2", "shooter wheel -2",
            "list wheel -2", "button right", "shooter right", "list right" }));
    // The shooter now takes the wheel, so the list after it must not be asked.
    kept[1]->takesMouse = true;
    events.clear();
    EXPECT_TRUE(dispatcher->wheelScrolled({ 10, 10 }, 1));
    EXPECT_EQ(events, (Events { "button wheel 1", "shooter wheel 1" }));
    events.clear();
    // With dispatching off, even the shooter, which would take the click, is not asked, and the
    // click counts as not taken.
    dispatcher->setDispatchEvents(false);
    dispatcher->pointerHovered({ 10, 10 });
    EXPECT_FALSE(dispatcher->secondaryClicked({ 10, 10 }));
    EXPECT_TRUE(events.empty());
}

TEST_F(TouchTest, SecondRegistrationIsIgnored)
{
    Handler* a = handler("a", 0);
    handler("b", 0);
    dispatcher->addTargetedDelegate(a, -200, true); // ignored: keeps priority 0 and its age
    harness.tap({ 1, 1 });
    // b is the later of two handlers with equal priority and so goes first. Had the -200 been
    // accepted, a would have claimed the touch.
    EXPECT_EQ(events, (Events { "b claims", "b ended" }));
    EXPECT_EQ(dispatcher->delegateCount(), 2u);
}

TEST_F(TouchTest, OnlyClaimersHearMovesAndEnds)
{
    Handler* left = handler("left", 0);
    left->area = { 0, 0, 240, 854 };
    Handler* right = handler("right", 0);
    right->area = { 240, 0, 240, 854 };
    // Begins on the left, slides onto the right one and ends there.
    harness.touchBegin({ 100, 100 });
    // The point is now inside the right handler's area, but that one declined at the beginning and
    // is not asked again.
    harness.touchMove({ 300, 100 });
    harness.touchEnd({ 300, 100 });
    EXPECT_EQ(events, (Events { "right declines", "left claims", "left moved", "left ended" }));
}

TEST_F(TouchTest, NonSwallowingClaimLetsOthersClaimToo)
{
    handler("low", 5);
    // It is asked before "low", 0 against 5, and claims without swallowing, so "low" is offered
    // the touch too and both hear the end.
    handler("watcher", 0, false);
    harness.tap({ 1, 1 });
    EXPECT_EQ(events, (Events { "watcher claims", "low claims", "watcher ended", "low ended" }));
}

TEST_F(TouchTest, TwoFingersAreIndependent)
{
    Handler* left = handler("left", 0);
    left->area = { 0, 0, 240, 854 };
    Handler* right = handler("right", 1);
    right->area = { 240, 0, 240, 854 };
    harness.touchBegin({ 100, 100 }, 1);
    // The second finger is offered to left first although left already holds the first one; x =
    // 300 lies outside its area, so right gets it.
    harness.touchBegin({ 300, 100 }, 2);
    // Lifted in the opposite order to show that an end goes to the claimer of that finger and not
    // to the latest or the first claimer.
    harness.touchEnd({ 300, 100 }, 2);
    harness.touchEnd({ 100, 100 }, 1);
    EXPECT_EQ(
        events, (Events { "left claims", "left declines", "right claims", "right ended", "left ended" }));
}

TEST_F(TouchTest, ChangesDuringDispatchTakeEffectSafely)
{
    Handler* first = handler("first", 0);
    Handler* second = handler("second", 1);
    // It would still write "second declines" if it were asked, so its absence from the events
    // shows that the removal counts at once.
    second->claims = false;
    Handler* third = handler("third", 2);
    Handler* late = nullptr;
    // first declines, and while asked removes `second` and registers a new handler.
    first->claims = false;
    first->onBegin = [&] {
        dispatcher->removeDelegate(second);
        // The hook runs each time first is asked, and the new handler is to be registered once.
        if (!late) {
            late = Handler::make("late", events);
            kept.emplace_back(late);
            // Its priority puts it ahead of first, yet it must not hear the touch being handed
            // out; it joins from the next one.
            dispatcher->addTargetedDelegate(late, -1, true);
        }
    };
    harness.tap({ 1, 1 });
    EXPECT_EQ(events, (Events { "first declines", "third claims", "third ended" }));
    events.clear();
    first->onBegin = nullptr;
    harness.tap({ 1, 1 });
    // The new handler swallows the second touch, so neither first nor third is asked.
    EXPECT_EQ(events, (Events { "late claims", "late ended" }));
    (void)third;
}

TEST_F(TouchTest, RemovedClaimerHearsNothingMore)
{
    Handler* h = handler("h", 0);
    harness.touchBegin({ 1, 1 });
    // Removed between the beginning and the end, so the claim has to be forgotten along with the
    // registration.
    dispatcher->removeDelegate(h);
    harness.touchEnd({ 1, 1 });
    EXPECT_EQ(events, (Events { "h claims" }));
    // A handler that is destroyed unregisters itself.
    kept.clear();
    EXPECT_EQ(dispatcher->delegateCount(), 0u);
}

// The resume button removes the pause screen it is on in its own handler; then the
// shop's back button replaces the whole scene in its handler. Nothing is freed before
// the handlers return (ASan watches), and everything is freed after the frame.
TEST_F(TouchTest, ButtonMayRemoveItsOwnScreenInItsHandler)
{
    long before = Ref::liveCount();
    {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        Layer* pause = Layer::create();
        scene->addChild(pause);
        // Made directly and not through the fixture, so kept holds no reference that would hide a
        // handler being freed too early.
        Handler* resume = Handler::make("resume", events);
        pause->addChild(resume);
        dispatcher->addTargetedDelegate(resume, -128, true);
        // The pointers are captured by value. Removing the screen drops the tree's hold on the
        // button while its own function is still running.
        resume->onEnd = [&, resume, pause] {
            pause->removeFromParent();
            dispatcher->removeDelegate(resume);
            EXPECT_EQ(resume->name, "resume"); // still alive here
        };
        harness.runFrame(); // only the tree holds the screen now
        harness.tap({ 10, 10 });
        EXPECT_EQ(scene->getChildrenCount(), 0u);
        // The frame lets go of the removed screen and its button before the next part.
        harness.runFrame();

        Handler* back = Handler::make("back", events);
        scene->addChild(back);
        dispatcher->addTargetedDelegate(back, -128, true);
        // The scene being replaced holds the button whose handler this is.
        back->onEnd = [&] { Director::getInstance()->replaceScene(Scene::create()); };
        harness.runFrame();
        harness.tap({ 10, 10 });
        // scene serves only as an address to compare here; it may not be used as an object once it
        // has been replaced.
        EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
        harness.runFrame();
    }
    EXPECT_EQ(events, (Events { "resume claims", "resume ended", "back claims", "back ended" }));
    // Only the new scene is left; the back button unregistered itself when freed.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(dispatcher->delegateCount(), 0u);
}

TEST_F(TouchTest, LayerRegistersWhileOnStageAndBackKeyReachesEnabledLayers)
{
    struct Screen : Layer {
        std::vector<std::string>* events;
        std::string name;
        bool touchBegan(Touch*) override
        {
            events->push_back(name + " touched");
            return true;
        }
        void keyBackClicked() override { events->push_back(name + " back"); }
    };
    auto make = [&](const char* name) {
        auto* s = new Screen;
        // Called by hand because the layer is made with new and not through a create function.
        s->init();
        s->autorelease();
        s->events = &events;
        s->name = name;
        return s;
    };
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Screen* menu = make("menu");
    // Enabled before the layer is on the stage, so registering has to wait until the scene takes
    // it in.
    menu->setTouchEnabled(true);
    menu->setKeypadEnabled(true);
    // Enables neither touches nor the keypad, and stays on the stage to the end, so it must not
    // show up in either list of events.
    Screen* deaf = make("deaf");
    scene->addChild(deaf);
    scene->addChild(menu);
    harness.tap({ 5, 5 });
    harness.pressBack();
    EXPECT_EQ(events, (Events { "menu touched", "menu back" }));
    events.clear();
    // Leaving the stage must end both registrations, although the two settings were not switched
    // off.
    menu->removeFromParent();
    harness.tap({ 5, 5 });
    harness.pressBack();
    EXPECT_TRUE(events.empty());
}

// The back key on one screen opens the next, whose own back handler must wait for the
// next press rather than take this one too.
TEST_F(TouchTest, BackKeyHandlerThatReplacesTheSceneIsTheOnlyOneCalled)
{
    struct Screen : Layer {
        std::vector<std::string>* events;
        std::string name;
        std::function<void()> onBack;
        void keyBackClicked() override
        {
            events->push_back(name + " back");
            if (onBack) {
                onBack();
            }
        }
    };
    auto screen = [&](const char* name) {
        auto* s = new Screen;
        s->init();
        s->autorelease();
        s->events = &events;
        s->name = name;
        s->setKeypadEnabled(true);
        return s;
    };
    Scene* game = Scene::create();
    Director::getInstance()->runWithScene(game);
    Screen* hud = screen("hud");
    game->addChild(hud);
    // Builds a scene whose layer also listens for the back key, while the current press is still
    // being handed out.
    hud->onBack = [&] {
        Scene* menuScene = Scene::create();
        menuScene->addChild(screen("menu"));
        Director::getInstance()->replaceScene(menuScene);
    };
    harness.runFrame();
    harness.pressBack();
    EXPECT_EQ(events, (Events { "hud back" }));
    // Gives the new scene a frame to take over before the second press, which is then the menu's
    // alone.
    harness.runFrame();
    harness.pressBack();
    EXPECT_EQ(events, (Events { "hud back", "menu back" }));
}
