/*
 * Keeps a tree of reference-counted nodes and carries stage state, transforms and drawing down
 * through it. Each child list stays sorted by z-order at insertion, so drawing needs no sort.
 * Hooks called on entry and exit may change the tree, so those walks go over a retained copy of
 * the list and check each child again before calling it. Timers and actions are held by the
 * director's scheduler and action manager under the node's pointer; the running flag decides
 * whether new ones start paused, and entering or leaving the stage resumes or pauses them.
 */
#include "platform/core/Node.h"

#include "platform/core/Action.h"
#include "platform/core/ActionManager.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

unsigned long long gOrderOfArrival = 1;

// Nodes may be made and freed while no director exists (tests, tools); then there is
// nothing to schedule with.
Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}
ActionManager* actionManager()
{
    return Director::getInstance()->getActionManager();
}

} // namespace

Node::Node() = default;

Node* Node::create()
{
    Node* node = new Node;
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::~Node()
{
    // Nothing may call back into a freed node: drop its timers, and (defensively, as
    // running actions retain their node) its actions.
    if (Director* director = Director::existingInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
    }
    for (Node* child : mChildren) {
        // A child that something else still holds outlives this node, so its parent pointer must
        // not be left dangling.
        child->mParent = nullptr;
        child->release();
    }
    mChildren.clear();
    if (mUserObject) {
        mUserObject->release();
    }
}

bool Node::init()
{
    return true;
}

void Node::setPosition(const Point& position)
{
    mPosition = position;
}

void Node::setAnchorPoint(const Point& anchor)
{
    mAnchorPoint = anchor;
}

Point Node::getAnchorPointInPoints() const
{
    return { mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height };
}

void Node::setContentSize(const Size& size)
{
    mContentSize = size;
}

void Node::setScale(float scale)
{
    setScaleX(scale);
    setScaleY(scale);
}

float Node::getScale() const
{
    // With unequal scales there is no single answer; the call logs and still returns the x scale.
    if (mScaleX != mScaleY) {
        logAssert("platform/Node", "getScale", __LINE__);
    }
    return mScaleX;
}

void Node::setScaleX(float scale)
{
    mScaleX = scale;
}

void Node::setScaleY(float scale)
{
    mScaleY = scale;
}

void Node::setRotation(float degrees)
{
    mRotation = degrees;
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    mIgnoreAnchorPointForPosition = ignore;
}

void Node::setVisible(bool visible)
{
    mVisible = visible;
}

void Node::setOpacity(uint8_t opacity)
{
    mOpacity = opacity;
}

void Node::setColor(const Color3B& color)
{
    mColor = color;
}

void Node::addChild(Node* child)
{
    // The null checks only avoid reading through the pointer here; the three-argument version logs
    // and rejects a null child.
    addChild(child, child ? child->mZOrder : 0, child ? child->mTag : kNodeTagInvalid);
}

void Node::addChild(Node* child, int zOrder)
{
    addChild(child, zOrder, child ? child->mTag : kNodeTagInvalid);
}

void Node::addChild(Node* child, int zOrder, int tag)
{
    if (!child || child == this) {
        logAssert("platform/Node", "addChild", __LINE__);
        return;
    }
    if (child->mParent) {
        // A node has one parent; adding it elsewhere first is a bug of the caller.
        logAssert("platform/Node", "addChild", __LINE__);
        return;
    }
    // This is the parent's one reference, given back in detachChild() or the destructor.
    child->retain();
    child->mTag = tag;
    insertChild(child, zOrder);
    // Set before the hooks below, so that onEnter() can already reach its parent and convert
    // coordinates through it.
    child->mParent = this;
    // Under a parent off the stage the child just waits; the parent's own onEnter() brings it in
    // later.
    if (mRunning) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder)
{
    child->mZOrder = zOrder;
    child->mOrderOfArrival = gOrderOfArrival++;
    // After every child with a lower or equal z-order: equal ones keep arrival order.
    auto at = std::upper_bound(mChildren.begin(), mChildren.end(), zOrder,
        [](int z, const Node* existing) { return z < existing->mZOrder; });
    mChildren.insert(at, child);
}

void Node::detachChild(Node* child, bool cleanup)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        return;
    }
    // Keep the child alive through its own exit and clean-up hooks.
    RefPtr<Node> keep(child);
    if (child->mRunning) {
        child->onExit();
    }
    // Without cleanup the timers and actions stay paused rather than removed, so a node that is
    // added again carries on with them.
    if (cleanup) {
        child->cleanup();
    }
    // A hook may have changed the list; find the child again.
    it = std::find(mChildren.begin(), mChildren.end(), child);
    // If a hook already removed the child, its reference is gone too, and releasing again would be
    // one too many.
    if (it != mChildren.end()) {
        mChildren.erase(it);
        child->mParent = nullptr;
        child->release();
    }
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child || child->mParent != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    // -1 is the tag of every node that was given none, so a search for it would hit an arbitrary
    // untagged child.
    if (tag == kNodeTagInvalid) {
        logAssert("platform/Node", "removeChildByTag", __LINE__);
        return;
    }
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // detachChild() erases from mChildren, so the loop needs its own list. Each entry is retained
    // first because one child's exit hook may remove another that is still to come.
    std::vector<Node*> children = mChildren;
    for (Node* child : children) {
        child->retain();
    }
    for (Node* child : children) {
        // Skips a child that an earlier hook took out or moved to another parent.
        if (child->mParent == this) {
            detachChild(child, cleanup);
        }
        child->release();
    }
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (mParent) {
        // This may free the node itself, so neither this function nor its caller may touch the
        // node afterwards unless something else holds a reference.
        mParent->removeChild(this, cleanup);
    }
}

void Node::reorderChild(Node* child, int zOrder)
{
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it == mChildren.end()) {
        logAssert("platform/Node", "reorderChild", __LINE__);
        return;
    }
    mChildren.erase(it);
    // The child goes in after its equals, so reordering to the z-order it already has still moves
    // it to the front of that group. The reference count and the parent do not change.
    insertChild(child, zOrder);
}

void Node::setZOrder(int zOrder)
{
    if (mParent) {
        mParent->reorderChild(this, zOrder);
    } else {
        mZOrder = zOrder;
    }
}

Node* Node::getChildByTag(int tag) const
{
    if (tag == kNodeTagInvalid) {
        return nullptr;
    }
    for (Node* child : mChildren) {
        // When several children share a tag, the first in draw order is found.
        if (child->mTag == tag) {
            return child;
        }
    }
    return nullptr;
}

void Node::setUserObject(Ref* object)
{
    // Retaining the new object before releasing the old one keeps it alive when both are the same
    // object.
    if (object) {
        object->retain();
    }
    if (mUserObject) {
        mUserObject->release();
    }
    mUserObject = object;
}

AffineTransform Node::nodeToParentTransform() const
{
    Point anchor = getAnchorPointInPoints();
    float x = mPosition.x;
    float y = mPosition.y;
    // Adding the anchor offset here cancels the subtraction below for an unscaled, unrotated node,
    // which leaves its lower-left corner at the position.
    if (mIgnoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Clockwise rotation by r is the mathematical rotation by -r.
    float radians = -degreesToRadians(mRotation);
    float co = std::cos(radians);
    float s = std::sin(radians);
    // A point maps to (a*x + c*y + tx, b*x + d*y + ty). At 90 degrees and scale 1, a and d are 0,
    // b is -1 and c is 1, so the node's x axis points down.
    AffineTransform t { co * mScaleX, s * mScaleX, -s * mScaleY, co * mScaleY, x, y };
    // Rotate and scale about the anchor.
    t.tx -= t.a * anchor.x + t.c * anchor.y;
    t.ty -= t.b * anchor.x + t.d * anchor.y;
    return t;
}

AffineTransform Node::parentToNodeTransform() const
{
    return nodeToParentTransform().invert();
}

AffineTransform Node::nodeToWorldTransform() const
{
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = mParent; p; p = p->mParent) {
        // The node's own transform applies first and the ancestors' follow from the inside out;
        // the other order would give a wrong result under rotation or scale. Nothing is cached, so
        // each call walks up to the root.
        t = t.concat(p->nodeToParentTransform());
    }
    return t;
}

AffineTransform Node::worldToNodeTransform() const
{
    return nodeToWorldTransform().invert();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const
{
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const
{
    return nodeToWorldTransform().apply(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const
{
    // A world point right on the anchor gives (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Rect Node::boundingBox() const
{
    // Covers this node's own content size only; children that reach outside it are not counted.
    return nodeToParentTransform().apply(Rect(0, 0, mContentSize.width, mContentSize.height));
}

void Node::onEnter()
{
    // Set before the children are walked, so a child added by a hook is entered at once by
    // addChild().
    mRunning = true;
    resumeSchedulerAndActions();
    std::vector<RefPtr<Node>> children(mChildren.begin(), mChildren.end());
    for (const RefPtr<Node>& child : children) {
        // That new child may itself have entered already, and one removed by a hook must not enter
        // at all.
        if (child->mParent == this && !child->mRunning) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    pauseSchedulerAndActions();
    // Cleared before the children leave, so a node added by one of their exit hooks is not
    // entered.
    mRunning = false;
    std::vector<RefPtr<Node>> children(mChildren.begin(), mChildren.end());
    for (const RefPtr<Node>& child : children) {
        if (child->mParent == this && child->mRunning) {
            child->onExit();
        }
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllSelectors();
    // The copy holds references, so children stay alive while overridden cleanup() methods run.
    std::vector<RefPtr<Node>> children(mChildren.begin(), mChildren.end());
    for (const RefPtr<Node>& child : children) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action)
{
    if (!action) {
        logAssert("platform/Node", "runAction", __LINE__);
        return nullptr;
    }
    // The last argument starts the action paused while the node is off the stage;
    // resumeSchedulerAndActions() lets it go on entry.
    actionManager()->addAction(action, this, !mRunning);
    return action;
}

void Node::stopAllActions()
{
    actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return actionManager()->getActionByTag(tag, this);
}

unsigned Node::getNumberOfRunningActions() const
{
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    scheduler()->scheduleUpdate(this, priority, !mRunning);
}

void Node::unscheduleUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float) { }

void Node::schedule(
    std::function<void(float)> fn, const std::string& key, float interval, unsigned repeat, float delay)
{
    scheduler()->schedule(std::move(fn), this, key, interval, repeat, delay, !mRunning);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key)
{
    // A repeat count of 0 means a single call, made after the delay.
    scheduler()->schedule(std::move(fn), this, key, 0, 0, delay, !mRunning);
}

void Node::unschedule(const std::string& key)
{
    scheduler()->unschedule(key, this);
}

void Node::unscheduleAllSelectors()
{
    scheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler()->isScheduled(key, this);
}

void Node::pauseSchedulerAndActions()
{
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions()
{
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

void Node::visit(Renderer& renderer, const AffineTransform& parentWorld)
{
    if (!mVisible) {
        return;
    }
    // The local transform comes first and then the parent's, the same order as in
    // nodeToWorldTransform().
    AffineTransform world = nodeToParentTransform().concat(parentWorld);
    std::size_t i = 0;
    // The list is sorted, so this stops at the first child at zero or above, and the later loop
    // goes on from the same index. With z-orders -2, -1, 0, 3, two children draw behind the node
    // and two in front.
    for (; i < mChildren.size() && mChildren[i]->mZOrder < 0; ++i) {
        mChildren[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < mChildren.size(); ++i) {
        mChildren[i]->visit(renderer, world);
    }
}

void Node::draw(Renderer&, const AffineTransform&) { }

} // namespace plat
