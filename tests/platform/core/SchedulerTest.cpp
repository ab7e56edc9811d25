/*
 * Pins down in which frame timers and updates run, by stepping the harness frame by frame and
 * recording the calls. Nodes are added to the fixture's scene, because a scheduled node does not
 * run until it is on the stage. The tests then change the schedule, often from inside a callback,
 * and check the effect in the same frame and the next. Callbacks capture locals by reference, so a
 * timer must be gone before the variables it writes to.
 */
#include "PlatformFixture.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

class SchedulerTest : public SceneTest {
protected:
    // The number of the frame in progress, when asked from inside a callback: the total does not
    // yet include it. With 20 frames done, a callback in the next one sees 21.
    static unsigned long long frame() { return Director::getInstance()->getTotalFrames() + 1; }
    static Director* director() { return Director::getInstance(); }
};

struct Counter : Node {
    int updates = 0;
    float lastDt = 0;
    void update(float dt) override
    {
        ++updates;
        lastDt = dt;
    }
    // The caller must put the result in the tree or in a RefPtr to keep it, since autorelease
    // gives up the reference made by new.
    static Counter* create()
    {
        auto* c = new Counter;
        c->autorelease();
        return c;
    }
};

} // namespace

TEST_F(SchedulerTest, TimersFireInPredictableFramesWithTheirElapsedTime)
{
    // repeat counts the calls after the first, so 2 means three calls and 0 means one. frames
    // lists the expected calls, counted from 1 at the first frame after scheduling.
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<unsigned long long> frames;
    };
    // In these frames 0.05 s takes three frames and 0.1 s takes six. The last case therefore fires
    // at 3 and then at 3 + 6 = 9, and a second call of the 0.1 s timer, at 12, falls outside the
    // ten frames.
    const Case cases[] = {
        { "every frame", 0, kRepeatForever, 0, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "every 0.1 s", 0.1f, kRepeatForever, 0, { 6 } },
        { "0.05 s, twice more", 0.05f, 2, 0, { 3, 6, 9 } },
        { "once after 0.1 s", 0, 0, 0.1f, { 6 } },
        { "after 0.05 s, then every 0.1 s", 0.1f, kRepeatForever, 0.05f, { 3, 9 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene->addChild(node);
        std::vector<unsigned long long> frames;
        std::vector<float> elapsed;
        unsigned long long start = frame() - 1;
        node->schedule(
            [&](float dt) {
                frames.push_back(frame() - start);
                elapsed.push_back(dt);
            },
            "tick", c.interval, c.repeat, c.delay);
        harness.runFrames(10);
        EXPECT_EQ(frames, c.frames);
        // Cases without an interval, or with a delay before the first call, have no single elapsed
        // time to compare with.
        if (c.interval > 0 && !elapsed.empty() && c.delay == 0) {
            EXPECT_NEAR(elapsed.back(), c.interval, 1e-3);
        }
        // Ends the timer before frames and elapsed, which its function refers to, go out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, UpdatesRunByPriorityAndStopWithCleanup)
{
    std::vector<int> order;
    struct Ordered : Node {
        std::vector<int>* order;
        int id;
        void update(float) override { order->push_back(id); }
    };
    // Fills in order and id before the node is scheduled, as neither has an initial value and
    // update uses both.
    auto make = [&](int id, int priority) {
        auto* n = new Ordered;
        n->order = &order;
        n->id = id;
        n->autorelease();
        scene->addChild(n);
        n->scheduleUpdateWithPriority(priority);
        return n;
    };
    // The lower priority runs first, and equal ones run in the order they were scheduled: 2 has
    // -5, then 1 and 3 share 0.
    make(1, 0);
    make(2, -5);
    Ordered* third = make(3, 0);
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));
    order.clear();
    third->removeFromParent();
    harness.runFrame();
    EXPECT_EQ(order, (std::vector<int> { 2, 1 }));
}

TEST_F(SchedulerTest, TimerMayUnscheduleItselfAndOthers)
{
    Node* node = Node::create();
    scene->addChild(node);
    int selfCalls = 0;
    int otherCalls = 0;
    node->schedule(
        [&](float) {
            ++selfCalls;
            // The function goes on using its captures after removing its own timer, so the
            // scheduler must keep it alive until it returns.
            node->unschedule("self");
            node->unschedule("other");
        },
        "self");
    node->schedule([&](float) { ++otherCalls; }, "other");
    harness.runFrames(5);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 0); // removed before its turn in the same frame
    EXPECT_FALSE(node->isScheduled("self"));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsFunctionAndPace)
{
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<std::string> calls;
    node->schedule([&](float) { calls.push_back("slow"); }, "frame", 0.5f);
    harness.runFrames(2);
    // At three frames for 0.05 s, the two frames already gathered make it fire on the first and
    // the fourth new frame. A count starting from zero would give one call, on the third.
    node->schedule([&](float) { calls.push_back("fast"); }, "frame", 0.05f);
    harness.runFrames(4);
    // Two frames gathered before the change count towards the new 0.05 s.
    EXPECT_EQ(calls, (std::vector<std::string> { "fast", "fast" }));
    // The same key must replace the timer, not add a second one beside it.
    EXPECT_EQ(director()->getScheduler()->timerCount(), 1u);
}

TEST_F(SchedulerTest, TimerMayRemoveItsNodeAndScheduleOnAnother)
{
    long before = Ref::liveCount();
    int later = 0;
    {
        // A tip that removes itself and then starts play on its parent.
        Node* play = Node::create();
        scene->addChild(play);
        Node* tip = Node::create();
        play->addChild(tip);
        tip->scheduleOnce(
            [&, tip, play](float) {
                tip->removeFromParent();
                play->scheduleOnce([&](float) { ++later; }, 0, "begin");
                EXPECT_EQ(tip->getParent(), nullptr); // still safe to touch here
            },
            0.5f, "end");
        // Half a second is thirty frames, so the tip ends in the very last of them.
        harness.runFrames(30);
        EXPECT_EQ(play->getChildrenCount(), 0u);
        EXPECT_EQ(later, 0); // made during the frame: runs from the next one
        harness.runFrame();
        EXPECT_EQ(later, 1);
        play->removeFromParent();
    }
    // One more frame lets the removed nodes be freed before the live objects are counted.
    harness.runFrame();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(SchedulerTest, PausedTargetsAndStoppedLoopStandStill)
{
    Counter* c = Counter::create();
    scene->addChild(c);
    c->scheduleUpdate();
    harness.runFrames(3);
    EXPECT_EQ(c->updates, 3);
    EXPECT_FLOAT_EQ(c->lastDt, HeadlessHarness::kFrame);
    c->pauseSchedulerAndActions();
    harness.runFrames(3);
    EXPECT_EQ(c->updates, 3);
    // Resumed before the loop is stopped, so the next three idle frames can be due to the loop
    // alone.
    c->resumeSchedulerAndActions();
    Director::getInstance()->stopAnimation();
    harness.runFrames(3);
    EXPECT_EQ(c->updates, 3);
    Director::getInstance()->startAnimation();
    harness.runFrames(3);
    EXPECT_EQ(c->updates, 6);

    // A node scheduled before it enters the stage waits for it.
    RefPtr<Counter> waiting(Counter::create());
    // The RefPtr keeps the node alive through the frames it spends outside the tree.
    waiting->scheduleUpdate();
    harness.runFrames(2);
    EXPECT_EQ(waiting->updates, 0);
    scene->addChild(waiting.get());
    harness.runFrames(2);
    EXPECT_EQ(waiting->updates, 2);
}
