#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Action;
class Renderer;

constexpr int kNodeTagInvalid = -1;
// Repeat count of a timer that never ends by itself.
constexpr unsigned kRepeatForever = UINT_MAX - 1;

// Everything on the stage is a Node. A parent owns its children (one reference
// each). Children draw in z-order: those below zero, then the node itself, then the
// rest; equal z-orders keep the order in which they were added.
//
// The common way to make any node kind:
//     static T* create() { T* n = new T; if (n->init()) { n->autorelease(); return n; }
//                          delete n; return nullptr; }
// Timers and actions of a node off the stage wait until it enters; they stop for good
// on cleanup(), which removal does by default.
class Node : public Ref {
public:
    Node();
    static Node* create();
    ~Node() override;

    virtual bool init();

    // Geometry. Position is where the anchor sits in the parent's space; the anchor is
    // a fraction of the content size. Rotation is in degrees, clockwise.
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    void setPositionX(float x) { setPosition(Point(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Point(mPosition.x, y)); }
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return mAnchorPoint; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return mContentSize; }
    virtual void setScale(float scale);
    float getScale() const; // scaleX; logs an assertion when x and y differ
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return mRotation; }
    // Scenes and layers place their lower-left corner at the position whatever their
    // anchor, as full-screen containers should.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    // Look. Opacity and tint apply to this node alone; children keep their own.
    virtual void setVisible(bool visible);
    bool isVisible() const { return mVisible; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return mOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return mColor; }

    // Tree.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removal leaves the stage (onExit) and, with cleanup, stops the child's actions and
    // timers and those of its subtree. The child is freed when nothing else holds it.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    Node* getChildByTag(int tag) const;
    // In draw order.
    const std::vector<Node*>& getChildren() const { return mChildren; }
    std::size_t getChildrenCount() const { return mChildren.size(); }
    Node* getParent() const { return mParent; }
    int getZOrder() const { return mZOrder; }
    // Only for a node without a parent; with a parent use parent->reorderChild.
    void setZOrder(int zOrder);
    int getTag() const { return mTag; }
    void setTag(int tag) { mTag = tag; }

    // User data: a plain pointer the node never touches, and an object it retains.
    void setUserData(void* data) { mUserData = data; }
    void* getUserData() const { return mUserData; }
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return mUserObject; }

    // Space conversions.
    Rect boundingBox() const; // in the parent's space
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor rather than the lower-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;

    // Stage.
    bool isRunning() const { return mRunning; }
    // Overrides must call the base: it resumes (onEnter) or pauses (onExit) the node's
    // timers and actions and walks the children.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() { }
    virtual void onExit();
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // Actions. The node is retained by each of its running actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned getNumberOfRunningActions() const;

    // Timers. update(dt) runs once a frame after scheduleUpdate(); lower priorities run
    // first. A keyed timer calls `fn` with the seconds since its last call: every
    // frame when `interval` is 0, otherwise in the first frame in which that much time
    // has gathered; it runs `repeat` + 1 times (kRepeatForever: until unscheduled),
    // the first call `delay` seconds after scheduling. Scheduling a key that is already
    // scheduled replaces its function, interval and count but keeps its gathered time.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
        unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllSelectors();
    bool isScheduled(const std::string& key) const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // Drawing. visit() walks the subtree in draw order; draw() emits this node's own
    // calls (nothing for a plain node). Neither may change the tree.
    virtual void visit(Renderer& renderer, const AffineTransform& parentWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // A node's own tint and opacity together, for its draw calls.
    Color4B displayColour() const { return { mColor.r, mColor.g, mColor.b, mOpacity }; }

protected:
    // Sorted insertion; the only place a child joins the list.
    void insertChild(Node* child, int zOrder);
    // The only place a child leaves the list.
    void detachChild(Node* child, bool cleanup);

private:
    Point mPosition;
    Point mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1;
    float mScaleY = 1;
    float mRotation = 0;
    bool mIgnoreAnchorPointForPosition = false;
    bool mVisible = true;
    uint8_t mOpacity = 255;
    Color3B mColor;
    int mZOrder = 0;
    unsigned long long mOrderOfArrival = 0;
    int mTag = kNodeTagInvalid;
    void* mUserData = nullptr;
    Ref* mUserObject = nullptr;
    Node* mParent = nullptr;
    std::vector<Node*> mChildren;
    bool mRunning = false;
};

} // namespace plat
