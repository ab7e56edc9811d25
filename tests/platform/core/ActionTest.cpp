/*
 * Runs actions on nodes frame by frame and checks when they end and what state they leave. A test
 * attaches a node to the fixture's scene, starts an action on it and lets the harness step frames
 * of 1/60 second. Most expectations therefore turn durations into frame counts. The later tests
 * cover pausing, stopping, and call-backs that change the node or its actions while the actions
 * are being stepped.
 */
#include "PlatformFixture.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

#include <functional>

using namespace plat;

namespace {

// The frame is run before the check, so even an instant action reports 1. The default limit of 600
// frames is ten seconds.
class ActionTest : public SceneTest {
protected:
    // Steps frames until the node has no running action; returns the frame in which
    // the last one ended (1 = the first frame after starting), or -1.
    int framesUntilIdle(Node* node, int limit = 600)
    {
        for (int frame = 1; frame <= limit; ++frame) {
            harness.runFrame();
            if (node->getNumberOfRunningActions() == 0) {
                return frame;
            }
        }
        return -1;
    }
};

// One row of the end-state table. makeAction receives the counter by reference so that its
// call-backs can raise it during the run, while checkEnd gets the final value.
struct ActionCase {
    const char* name;
    std::function<Node*()> makeNode;
    std::function<FiniteTimeAction*(int& calls)> makeAction;
    int endFrame;
    std::function<void(Node*, int calls)> checkEnd;
};

Node* plainNode()
{
    return Node::create();
}

// ProgressFromTo needs a ProgressTimer as its target, and the check for that row casts the node
// back to this type.
Node* progressNode()
{
    return ProgressTimer::create(Sprite::create());
}

// The tolerance absorbs rounding from adding up many float time steps.
void expectPosition(Node* n, float x, float y)
{
    EXPECT_NEAR(n->getPositionX(), x, 1e-3);
    EXPECT_NEAR(n->getPositionY(), y, 1e-3);
}

} // namespace

// The frame in which each action ends at dt 1/60 when started between frames, and the
// state it leaves: an action of d seconds ends in frame ceil(d · 60).
TEST_F(ActionTest, EndFramesAndEndStates)
{
    const ActionCase cases[] = {
        { "MoveTo 0.5", plainNode,
            [](int&) {
                return MoveTo::create(0.5f, { 100, 50 });
            },
            30, [](Node* n, int) { expectPosition(n, 100, 50); } },
        { "MoveBy 0.25", plainNode,
            [](int&) {
                return MoveBy::create(0.25f, { 10, -20 });
            },
            15, [](Node* n, int) { expectPosition(n, 10, -20); } },
        { "ScaleTo 0.1 to 2 x 3", plainNode, [](int&) { return ScaleTo::create(0.1f, 2, 3); }, 6,
            [](Node* n, int) {
                EXPECT_FLOAT_EQ(n->getScaleX(), 2);
                EXPECT_FLOAT_EQ(n->getScaleY(), 3);
            } },
        { "RotateTo -360 is one whole turn", plainNode, [](int&) { return RotateTo::create(0.8f, -360); }, 48,
            [](Node* n, int) { EXPECT_FLOAT_EQ(n->getRotation(), -360); } },
        { "RotateBy 90", plainNode, [](int&) { return RotateBy::create(1.0f, 90); }, 60,
            [](Node* n, int) { EXPECT_FLOAT_EQ(n->getRotation(), 90); } },
        { "FadeIn", plainNode, [](int&) { return FadeIn::create(0.3f); }, 18,
            [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 255); } },
        { "FadeOut", plainNode, [](int&) { return FadeOut::create(0.3f); }, 18,
            [](Node* n, int) { EXPECT_EQ(n->getOpacity(), 0); } },
        { "Blink leaves the node visible", plainNode, [](int&) { return Blink::create(1.0f, 5); }, 60,
            [](Node* n, int) { EXPECT_TRUE(n->isVisible()); } },
        { "BezierTo", plainNode,
            [](int&) {
                return BezierTo::create(1.5f, { { 300, 400 }, { 70, 70 }, { 300, 400 } });
            },
            90, [](Node* n, int) { expectPosition(n, 300, 400); } },
        { "DelayTime", plainNode, [](int&) { return DelayTime::create(0.5f); }, 30, [](Node*, int) {} },
        { "CallFunc runs in the first frame", plainNode,
            [](int& calls) { return CallFunc::create([&calls] { ++calls; }); }, 1,
            [](Node*, int calls) { EXPECT_EQ(calls, 1); } },
        { "button pulse: 0.06 + 0.06 then the click", plainNode,
            [](int& calls) {
                // The two scalings last 0.12 s, which is 7.2 frames, so the click comes in frame
                // 8. Rounding each part up separately would also give 8, so this row does not tell
                // the two apart.
                return Sequence::create({ ScaleTo::create(0.06f, 1.2f), ScaleTo::create(0.06f, 1.0f),
                    CallFunc::create([&calls] { ++calls; }) });
            },
            8,
            [](Node* n, int calls) {
                EXPECT_FLOAT_EQ(n->getScaleX(), 1.0f);
                EXPECT_EQ(calls, 1);
            } },
        { "Sequence carries leftover time", plainNode,
            [](int&) {
                // Three parts of 6 frames each must end in frame 18. A frame lost at either
                // hand-over would push the end later. The x moves cancel, leaving (0, 10).
                return Sequence::create({ MoveBy::create(0.1f, { 10, 0 }), MoveBy::create(0.1f, { 0, 10 }),
                    MoveBy::create(0.1f, { -10, 0 }) });
            },
            18, [](Node* n, int) { expectPosition(n, 0, 10); } },
        { "Spawn lasts as long as the longest", plainNode,
            [](int&) {
                // The scaling is over after 18 frames and must hold 0.7 while the move goes on to
                // frame 30.
                return Spawn::create({ MoveBy::create(0.5f, { 0, 200 }), ScaleTo::create(0.3f, 0.7f) });
            },
            30,
            [](Node* n, int) {
                expectPosition(n, 0, 200);
                EXPECT_FLOAT_EQ(n->getScaleX(), 0.7f);
            } },
        { "Repeat 3 times", plainNode, [](int&) { return Repeat::create(RotateBy::create(0.1f, 30), 3); }, 18,
            [](Node* n, int) { EXPECT_FLOAT_EQ(n->getRotation(), 90); } },
        { "EaseBounceOut ends exactly", plainNode,
            [](int&) {
                return EaseBounceOut::create(MoveTo::create(0.5f, { 100, 0 }));
            },
            30, [](Node* n, int) { expectPosition(n, 100, 0); } },
        { "ProgressFromTo", progressNode, [](int&) { return ProgressFromTo::create(0.5f, 0, 100); }, 30,
            [](Node* n, int) { EXPECT_FLOAT_EQ(static_cast<ProgressTimer*>(n)->getPercentage(), 100); } },
        { "CallFuncND passes node and pointer", plainNode,
            [](int& calls) {
                // A correct call adds 1 and a wrong node or pointer adds 100, so the final count
                // of 1 proves both one call and the right arguments. The delay of 0.2 s puts it in
                // frame 12.
                return Sequence::create({ DelayTime::create(0.2f),
                    CallFuncND::create(
                        [&calls](Node* node, void* data) { calls += (node && data == &calls) ? 1 : 100; },
                        &calls) });
            },
            12, [](Node*, int calls) { EXPECT_EQ(calls, 1); } },
    };
    for (const ActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = c.makeNode();
        scene->addChild(node);
        // Declared outside the action because its call-backs hold a reference to it. It has to
        // outlive the run and be fresh for each row.
        int calls = 0;
        node->runAction(c.makeAction(calls));
        EXPECT_EQ(framesUntilIdle(node), c.endFrame);
        c.checkEnd(node, calls);
        // Takes the node off the scene so that the next row starts without it.
        node->removeFromParent();
    }
}

TEST_F(ActionTest, MidwayStatesAreLinearInTime)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveTo::create(0.5f, { 120, 0 }));
    // 15 frames are 0.25 s, half of the move, so x is half of 120.
    harness.runFrames(15);
    expectPosition(node, 60, 0);
    // Blink 1 s, twice: hidden in the first half of each half second.
    Node* blinker = Node::create();
    scene->addChild(blinker);
    blinker->runAction(Blink::create(1.0f, 2));
    // After 0.1 s the first blink is in its hidden part, which lasts 0.25 s. Twelve more frames
    // reach 0.3 s, in the visible part.
    harness.runFrames(6);
    EXPECT_FALSE(blinker->isVisible());
    harness.runFrames(12);
    EXPECT_TRUE(blinker->isVisible());
}

// Each round lasts 0.1 s, or 6 frames. Ten rounds without drift show that time left over at the
// end of a round is not dropped, since a lost frame would shift each later entry.
TEST_F(ActionTest, RepeatForeverKeepsItsRhythm)
{
    Node* node = Node::create();
    scene->addChild(node);
    std::vector<unsigned long long> frames;
    node->runAction(RepeatForever::create(Sequence::create({ DelayTime::create(0.1f),
        CallFunc::create([&] { frames.push_back(Director::getInstance()->getTotalFrames() + 1); }) })));
    harness.runFrames(60);
    // The first call-back is expected in frame 6, when the frame counter still reads 5; that is
    // why it records the counter plus one.
    std::vector<unsigned long long> expected { 6, 12, 18, 24, 30, 36, 42, 48, 54, 60 };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// The move covers 30 units in 30 frames, one per frame, so the position counts the frames in which
// the action really advanced. Of the 60 frames run here, 30 must count: 10 after joining the scene
// and 20 after the last resume.
TEST_F(ActionTest, ActionsStandWhileTheirNodeIsOffStageOrPaused)
{
    Node* node = Node::create();
    // Keeps the node alive during the frames in which it has no parent. The release at the end
    // balances it.
    node->retain();
    node->runAction(MoveBy::create(0.5f, { 30, 0 }));
    harness.runFrames(10);
    expectPosition(node, 0, 0); // not on the stage yet
    scene->addChild(node);
    harness.runFrames(10);
    expectPosition(node, 10, 0);
    node->pauseSchedulerAndActions();
    harness.runFrames(10);
    expectPosition(node, 10, 0);
    node->resumeSchedulerAndActions();
    // Pauses everything through the director, after the pause of the single node has been lifted,
    // so each kind is tested alone.
    Director::getInstance()->pause();
    harness.runFrames(10);
    expectPosition(node, 10, 0);
    Director::getInstance()->resume();
    harness.runFrames(20);
    expectPosition(node, 30, 0);
    node->release();
}

// Both actions advance by one unit per frame. Stopping the move after 10 frames freezes x at 10,
// while the rotation runs on to 20 until stopAllActions.
TEST_F(ActionTest, StopByTagAndStopAll)
{
    Node* node = Node::create();
    scene->addChild(node);
    Action* move = node->runAction(MoveBy::create(1, { 60, 0 }));
    move->setTag(11);
    node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(node->getActionByTag(11), move);
    harness.runFrames(10);
    node->stopActionByTag(11);
    EXPECT_EQ(node->getActionByTag(11), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness.runFrames(10);
    expectPosition(node, 10, 0);
    EXPECT_FLOAT_EQ(node->getRotation(), 20);
    node->stopAllActions();
    harness.runFrames(10);
    EXPECT_FLOAT_EQ(node->getRotation(), 20);
}

// An effect that removes itself at the end of its sequence, and one whose call-back
// stops the rest of its sequence: nothing runs on freed memory (ASan would say).
TEST_F(ActionTest, CallbackMayRemoveAndFreeItsOwnNode)
{
    // Taken before any node exists, so the same count at the end shows that the effect, the
    // sibling and their actions were all freed.
    long before = Ref::liveCount();
    int after = 0;
    {
        // The removal happens in frame 6, while that frame's actions are being stepped. The
        // sibling's move must still advance in it to reach 30 after 30 frames in total.
        Node* effect = Node::create();
        scene->addChild(effect);
        effect->runAction(Sequence::create({ DelayTime::create(0.1f),
            CallFuncN::create([](Node* n) { n->removeFromParentAndCleanup(true); }),
            CallFunc::create([&after] { ++after; }) }));
        Node* sibling = Node::create();
        scene->addChild(sibling);
        sibling->runAction(MoveBy::create(0.5f, { 30, 0 }));
        // The sibling's action must not notice anything.
        harness.runFrames(6);
        EXPECT_EQ(scene->getChildrenCount(), 1u);
        harness.runFrames(24);
        expectPosition(sibling, 30, 0);
        sibling->removeFromParent();
    }
    // Gives the removed sibling one more frame to be let go before the count is compared.
    harness.runFrame();
    EXPECT_EQ(after, 0); // removal with cleanup stopped the sequence
    EXPECT_EQ(Ref::liveCount(), before);
}

// The call-back runs in frame 1 and starts a move that lasts a single frame. Had the new action
// been stepped in the same frame, x would already be 5 at the first check.
TEST_F(ActionTest, CallbackMayStartActionsThatWaitForTheNextFrame)
{
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(CallFuncN::create([](Node* n) { n->runAction(MoveBy::create(1.0f / 60, { 5, 0 })); }));
    harness.runFrame();
    expectPosition(node, 0, 0);
    harness.runFrame();
    expectPosition(node, 5, 0);
}
