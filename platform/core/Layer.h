#pragma once

#include "platform/core/KeypadDispatcher.h"
#include "platform/core/Node.h"
#include "platform/core/TouchDispatcher.h"

namespace plat {

// A full-canvas container that can take touches and the back key. Both flags register
// the layer while it is on the stage and unregister it when it leaves.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    Layer() = default;
    static Layer* create();
    bool init() override;
    ~Layer() override;

    // A targeted, swallowing handler at getTouchPriority() (default 0). Override
    // registerWithTouchDispatcher() for another priority or swallow flag.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return mTouchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return mTouchPriority; }
    virtual void registerWithTouchDispatcher();

    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return mKeypadEnabled; }

    // Default handlers decline every touch.
    bool touchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

private:
    bool mTouchEnabled = false;
    bool mKeypadEnabled = false;
    int mTouchPriority = kTouchPriorityDefault;
};

// A layer filled with one colour (its opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    LayerColor() = default;
    static LayerColor* create();
    static LayerColor* create(const Color4B& colour);
    static LayerColor* create(const Color4B& colour, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& colour, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer& renderer, const AffineTransform& world) override;
};

} // namespace plat
