/*
 * Builds small node trees under a running scene and checks them in two ways: by asking the nodes
 * for converted points, boxes and parents, and by running a frame and reading what the headless
 * renderer recorded. Records describe the latest frame, so a test runs a new frame after each
 * change before it looks again. Nodes from the create calls are autoreleased: the pool drops its
 * hold at the end of a frame, and from then on a parent, the director or another owner must keep
 * them alive.
 */
#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

class NodeTest : public ::testing::Test {
protected:
    HeadlessHarness harness;

    // The returned pointer is borrowed; the director keeps the scene alive while it is running.
    Scene* runScene()
    {
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // A sprite with a texture of its own, so that it draws.
    static Sprite* sprite(float w = 20, float h = 10)
    {
        // The texture has two pixels per design point, so a 20 by 10 sprite gets 40 by 20 pixels.
        // The adopted reference ends with this function, and the sprite's own keeps the texture.
        auto texture = RefPtr<Texture2D>::adopt(new Texture2D(int(w * 2), int(h * 2), nullptr, nullptr));
        return Sprite::createWithTexture(texture.get());
    }
};

void expectNear(const Point& actual, const Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

} // namespace

TEST_F(NodeTest, DrawOrderFollowsZThenInsertion)
{
    Scene* scene = runScene();
    Sprite* parent = sprite();
    scene->addChild(parent);
    Sprite* back = sprite();
    Sprite* frontA = sprite();
    Sprite* frontB = sprite();
    Sprite* zero = sprite();
    // Children are added out of z order on purpose, so that insertion order alone cannot give the
    // expected result.
    parent->addChild(frontA, 2);
    parent->addChild(back, -1);
    parent->addChild(frontB, 2);
    parent->addChild(zero, 0);
    harness.runFrame();
    // A negative z draws before the parent itself, zero and above after it; frontA and frontB tie
    // at 2 and keep their order of arrival.
    std::vector<const Node*> expected { back, parent, zero, frontA, frontB };
    EXPECT_EQ(harness.renderer().drawnNodes(), expected);

    // Reordering counts as arriving anew: it goes after the others of its z.
    parent->reorderChild(frontA, 2);
    harness.runFrame();
    expected = { back, parent, zero, frontB, frontA };
    EXPECT_EQ(harness.renderer().drawnNodes(), expected);
}

TEST_F(NodeTest, HiddenNodeHidesSubtreeButOpacityAndTintAreNotInherited)
{
    Scene* scene = runScene();
    Sprite* parent = sprite();
    Sprite* child = sprite();
    scene->addChild(parent);
    parent->addChild(child);
    parent->setOpacity(100);
    parent->setColor({ 255, 0, 0 });
    harness.runFrame();
    const auto& records = harness.renderer().records();
    ASSERT_EQ(records.size(), 2u);
    // The parent's opacity of 100 arrives as the alpha of its tint, while the child below stays
    // opaque white.
    EXPECT_EQ(records[0].colour, (Color4B { 255, 0, 0, 100 }));
    EXPECT_EQ(records[1].colour, (Color4B { 255, 255, 255, 255 }));

    parent->setVisible(false);
    harness.runFrame();
    EXPECT_TRUE(harness.renderer().records().empty());
}

TEST_F(NodeTest, RotationIsClockwiseAboutTheAnchor)
{
    Scene* scene = runScene();
    Sprite* s = sprite(20, 10); // anchor at the centre
    s->setPosition(100, 200);
    s->setRotation(90);
    scene->addChild(s);
    // The right-hand middle of the sprite turns clockwise to below the centre.
    expectNear(s->convertToWorldSpace({ 20, 5 }), { 100, 190 });
    // The inverse of the conversion above: (20, 5) lies 10 to the right of the centre (10, 5),
    // which a clockwise quarter turn makes 10 below (100, 200).
    expectNear(s->convertToNodeSpace({ 100, 190 }), { 20, 5 });
    Rect box = s->boundingBox();
    // A quarter turn swaps the sides of the 20 by 10 sprite.
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 20, 1e-3);

    harness.runFrame();
    const Quad& q = harness.renderer().records().at(0).corners;
    // Corners keep their names from before the turn. Bottom left is (-10, -5) from the centre;
    // turned clockwise it is (-5, 10), so it ends up at (95, 210), above the centre.
    expectNear(q.bottomLeft, { 95, 210 });
    expectNear(q.topRight, { 105, 190 });
}

TEST_F(NodeTest, TransformsNestThroughParents)
{
    Scene* scene = runScene();
    Node* outer = Node::create();
    outer->setPosition(50, 60);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 0);
    inner->setContentSize({ 8, 4 });
    inner->setAnchorPoint({ 0.5f, 0.5f });
    inner->setScaleX(-1);
    scene->addChild(outer);
    outer->addChild(inner);
    // Anchor (4, 2); flipped in x: local (0, 0) → (4, -2) from the anchor → (14, -2)
    // in outer → (78, 56) in the world.
    expectNear(inner->convertToWorldSpace({ 0, 0 }), { 78, 56 });
    expectNear(inner->convertToNodeSpace({ 78, 56 }), { 0, 0 });
    // This variant measures from the anchor, not the corner. The anchor sits at (10, 0) in outer,
    // which is (50 + 2 · 10, 60) = (70, 60) in the world.
    expectNear(inner->convertToNodeSpaceAR({ 70, 60 }), { 0, 0 });
    Rect box = inner->boundingBox();
    // The box is in the parent's space, so outer's scale plays no part: (10 - 4, 0 - 2) = (6, -2).
    // The flip swaps left and right, yet the origin is still the lower left corner.
    expectNear(box.origin, { 6, -2 });
    // Scenes and layers put their corner at their position whatever their anchor.
    Layer* layer = Layer::create();
    layer->setPosition(5, 5);
    expectNear(layer->convertToWorldSpace({ 0, 0 }), { 5, 5 });
}

TEST_F(NodeTest, TagsUserObjectsAndRemoval)
{
    // Taken before the scene exists, so the final count covers all that this test makes.
    long before = Ref::liveCount();
    {
        Scene* scene = runScene();
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(a, 0, 7);
        scene->addChild(b, 1, 8);
        EXPECT_EQ(scene->getChildByTag(7), a);
        EXPECT_EQ(scene->getChildByTag(99), nullptr);
        EXPECT_TRUE(a->isRunning());

        Node* payload = Node::create();
        a->setUserObject(payload);
        harness.runFrame(); // the pool lets go; the user-object reference keeps it
        EXPECT_EQ(payload->getReferenceCount(), 1u);

        // The pool has already let go of this node, so removal drops its last reference and the
        // payload goes with it.
        scene->removeChildByTag(7);
        EXPECT_EQ(scene->getChildByTag(7), nullptr);
        EXPECT_EQ(scene->getChildrenCount(), 1u);

        // Adding a node that already has a parent is refused with an assertion line.
        Node* other = Node::create();
        other->addChild(b);
        EXPECT_EQ(b->getParent(), scene);
        EXPECT_TRUE(harness.logged("platform/Node function:addChild line:"));
    }
    // The refused node is still held by the pool; this frame frees it before the count is taken.
    harness.runFrame();
    // What is left: the running scene and b.
    EXPECT_EQ(Ref::liveCount(), before + 2);
}

TEST_F(NodeTest, OnEnterAndOnExitReachTheSubtree)
{
    struct Probe : Node {
        std::vector<std::string>* events;
        std::string name;
        void onEnter() override
        {
            // The base call enters the children, so recording after it puts the child ahead of the
            // parent. onExit records before its base call, which gives the reverse order.
            Node::onEnter();
            events->push_back("enter " + name);
        }
        void onExit() override
        {
            events->push_back("exit " + name);
            Node::onExit();
        }
    };
    std::vector<std::string> events;
    auto probe = [&](const char* name) {
        auto* p = new Probe;
        p->events = &events;
        p->name = name;
        p->autorelease();
        return p;
    };
    Probe* parent = probe("parent");
    // The parent is not running yet, so nothing is recorded here; both enter when the parent joins
    // the running scene.
    parent->addChild(probe("child"));
    Scene* scene = runScene();
    scene->addChild(parent);
    // No frame has run, so the pool still holds the parent and removal does not free it in
    // mid-call.
    parent->removeFromParent();
    std::vector<std::string> expected { "enter child", "enter parent", "exit parent", "exit child" };
    EXPECT_EQ(events, expected);
}

TEST_F(NodeTest, ColourLayerAndSpriteFlagsReachTheRenderer)
{
    Scene* scene = runScene();
    LayerColor* shade = LayerColor::create({ 0, 0, 0, 150 }, 480, 854);
    scene->addChild(shade);
    Sprite* glow = sprite(10, 10);
    glow->setFlipX(true);
    glow->setBlendAdditive(true);
    glow->setPosition(240, 427);
    // The higher z draws the glow after the shade, which fixes the record indexes below.
    scene->addChild(glow, 1);
    harness.runFrame();
    const auto& records = harness.renderer().records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, NullRenderer::Kind::FilledQuad);
    EXPECT_EQ(records[0].colour, (Color4B { 0, 0, 0, 150 }));
    expectNear(records[0].corners.topRight, { 480, 854 });
    EXPECT_EQ(records[1].kind, NullRenderer::Kind::TexturedQuad);
    EXPECT_TRUE(records[1].flipX);
    EXPECT_EQ(records[1].blend, BlendMode::Additive);
    // The flip travels as a flag and leaves the corners alone: 240 - 5 = 235 and 427 - 5 = 422.
    expectNear(records[1].corners.bottomLeft, { 235, 422 });
}
