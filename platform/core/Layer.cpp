/*
 * Keeps a node's touch and key registrations in step with its time on the stage, and draws a plain
 * coloured rectangle. The enabled flags outlive the registrations: a setter records the flag and
 * turns to a dispatcher only while the layer is running, and entry and exit then act on whatever
 * flags are set. The coloured kind inherits all of this and keeps its fill in the node's own
 * colour, opacity and content size, so the ordinary node setters change what is drawn.
 */
#include "platform/core/Layer.h"

#include "platform/core/Director.h"
#include "platform/core/Renderer.h"

namespace plat {

Layer* Layer::create()
{
    Layer* layer = new Layer;
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

Layer::~Layer() = default;

bool Layer::init()
{
    // Position (0, 0) now puts the lower-left corner there, while scaling and rotation still work
    // about the centre given by the 0.5 anchor.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({ 0.5f, 0.5f });
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (mTouchEnabled == enabled) {
        return;
    }
    mTouchEnabled = enabled;
    // Off the stage the flag is enough, because onEnter() registers from it.
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        TouchDispatcher::getInstance()->removeDelegate(this);
    }
}

void Layer::setTouchPriority(int priority)
{
    if (mTouchPriority == priority) {
        return;
    }
    mTouchPriority = priority;
    // Unless both hold there is no registration to change; the stored value is passed on at the
    // next one.
    if (mTouchEnabled && isRunning()) {
        TouchDispatcher::getInstance()->setPriority(this, priority);
    }
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher::getInstance()->addTargetedDelegate(this, mTouchPriority, true);
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (mKeypadEnabled == enabled) {
        return;
    }
    mKeypadEnabled = enabled;
    if (!isRunning()) {
        return;
    }
    if (enabled) {
        KeypadDispatcher::getInstance()->addDelegate(this);
    } else {
        KeypadDispatcher::getInstance()->removeDelegate(this);
    }
}

bool Layer::touchBegan(Touch*)
{
    return false;
}

void Layer::onEnter()
{
    // Register before the children enter, so that the layer's own handler is older
    // than its buttons' and they are asked first at equal priority.
    if (mTouchEnabled) {
        registerWithTouchDispatcher();
    }
    if (mKeypadEnabled) {
        KeypadDispatcher::getInstance()->addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit()
{
    if (mTouchEnabled) {
        TouchDispatcher::getInstance()->removeDelegate(this);
    }
    if (mKeypadEnabled) {
        KeypadDispatcher::getInstance()->removeDelegate(this);
    }
    Node::onExit();
}

LayerColor* LayerColor::create()
{
    LayerColor* layer = new LayerColor;
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& colour)
{
    Size size = Director::getInstance()->getWinSize();
    return create(colour, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& colour, float width, float height)
{
    LayerColor* layer = new LayerColor;
    if (layer->initWithColor(colour, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init()
{
    Size size = Director::getInstance()->getWinSize();
    // Alpha 0 makes draw() return early, so this layer shows nothing until its opacity is raised.
    return initWithColor({ 0, 0, 0, 0 }, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& colour, float width, float height)
{
    // The qualified call matters: a plain init() would come back through LayerColor::init() and
    // recurse. It also sets the canvas size, so the caller's width and height must be set after
    // it.
    if (!Layer::init()) {
        return false;
    }
    setColor({ colour.r, colour.g, colour.b });
    setOpacity(colour.a);
    setContentSize({ width, height });
    return true;
}

void LayerColor::changeWidth(float width)
{
    setContentSize({ width, getContentSize().height });
}

void LayerColor::changeHeight(float height)
{
    setContentSize({ getContentSize().width, height });
}

void LayerColor::changeWidthAndHeight(float width, float height)
{
    setContentSize({ width, height });
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& world)
{
    if (getOpacity() == 0) {
        return;
    }
    const Size& size = getContentSize();
    FilledQuadDraw fill;
    // The corners go row by row, not around the edge: (0, 0), (w, 0), (0, h), (w, h).
    fill.corners = { world.apply(Point(0, 0)), world.apply(Point(size.width, 0)),
        world.apply(Point(0, size.height)), world.apply(Point(size.width, size.height)) };
    fill.colour = displayColour();
    fill.node = this;
    renderer.fillQuad(fill);
}

} // namespace plat
