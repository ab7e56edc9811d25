/*
 * Drives one frame at a time and holds what a frame needs: the running scene, the queued input and
 * the mapping between window and design canvas. The host queues input at any point between frames;
 * mainLoop converts it to design points, hands it to the dispatchers, then steps the timers,
 * actions, loaded textures and sound before drawing the scene. Scene changes take effect at once,
 * but the old scene is kept alive until the autorelease pool is drained at the end of the frame.
 * Ending is a flag that the next mainLoop acts on.
 */
#include "platform/core/Director.h"

#include "platform/core/ActionManager.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/KeypadDispatcher.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"

#include <algorithm>
#include <cctype>

namespace plat {

namespace {
Director* gDirector = nullptr;
} // namespace

// Compares only the leading letters, in lower case: "zh_CN.UTF-8" stops at the underscore and
// gives "zh", which is Chinese. An empty name, or one such as "C", matches no code and falls
// through to English.
LanguageType languageFromLocale(const std::string& locale)
{
    std::string code;
    for (char ch : locale) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    static const std::pair<const char*, LanguageType> kCodes[] = {
        { "en", LanguageType::English },
        { "zh", LanguageType::Chinese },
        { "fr", LanguageType::French },
        { "it", LanguageType::Italian },
        { "de", LanguageType::German },
        { "es", LanguageType::Spanish },
        { "ru", LanguageType::Russian },
        { "ko", LanguageType::Korean },
        { "ja", LanguageType::Japanese },
        { "hu", LanguageType::Hungarian },
        { "pt", LanguageType::Portuguese },
        { "ar", LanguageType::Arabic },
    };
    for (const auto& [name, language] : kCodes) {
        if (code == name) {
            return language;
        }
    }
    return LanguageType::English;
}

Director* Director::getInstance()
{
    if (!gDirector) {
        gDirector = new Director;
    }
    return gDirector;
}

Director* Director::existingInstance()
{
    return gDirector;
}

void Director::destroyInstance()
{
    if (!gDirector) {
        return;
    }
    // The scene leaves while the scheduler and action manager still exist, because its exit and
    // cleanup may use them.
    gDirector->purgeScene();
    // Scenes and nodes freed by the pool still reach the scheduler through the
    // director, so it stays registered until the pool is empty.
    AutoreleasePool::getInstance()->drain();
    AutoreleasePool::getInstance()->drain();
    Director* director = gDirector;
    director->mActionManager->removeAllActions();
    director->mScheduler->unscheduleAll();
    AutoreleasePool::getInstance()->drain();
    // Cleared before the delete, so a destructor that asks existingInstance during it gets nullptr
    // and not a director that is half gone.
    gDirector = nullptr;
    delete director;
}

Director::Director()
    : mScheduler(std::make_unique<Scheduler>())
    , mActionManager(std::make_unique<ActionManager>())
{
    updateViewport();
}

Director::~Director() = default;

// The new scene is already the running one when the old scene's onExit is called, and the old one
// has left completely before the new one enters. Passing the scene that already runs does nothing,
// since it is neither exited nor entered again.
void Director::setScene(Scene* scene)
{
    RefPtr<Scene> old = mRunningScene;
    mRunningScene = scene;
    if (old && old != scene) {
        old->onExit();
        old->cleanup();
        // Whatever is running right now (a button's handler on the old screen, a timer)
        // may still touch the old tree; it is freed with the frame's pool.
        old->retain();
        old->autorelease();
    }
    if (scene && !scene->isRunning()) {
        scene->onEnter();
        scene->onEnterTransitionDidFinish();
    }
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        logAssert("platform/Director", "runWithScene", __LINE__);
        return;
    }
    // Clearing both flags lets a director that has ended run again; otherwise the next mainLoop
    // would purge instead of running a frame.
    mEnding = false;
    mPurged = false;
    setScene(scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        logAssert("platform/Director", "replaceScene", __LINE__);
        return;
    }
    setScene(scene);
}

// Both the ending mainLoop and destroyInstance come here, so mPurged makes repeated calls harmless
// until runWithScene resets it. The member is emptied before onExit, so code run by the leaving
// scene sees no running scene, while the local reference keeps it alive through cleanup.
void Director::purgeScene()
{
    if (mPurged) {
        return;
    }
    mPurged = true;
    if (mRunningScene) {
        RefPtr<Scene> old = mRunningScene;
        mRunningScene.reset();
        if (old->isRunning()) {
            old->onExit();
        }
        old->cleanup();
    }
}

void Director::setFrameSize(float width, float height)
{
    mFrameSize = { width, height };
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    // updateViewport divides by the design size, so a zero or negative one is refused and the old
    // canvas stays.
    if (width <= 0 || height <= 0) {
        logAssert("platform/Director", "setDesignResolutionSize", __LINE__);
        return;
    }
    mDesignSize = { width, height };
    mPolicy = policy;
    updateViewport();
}

// Must run after each change of frame size, design size or policy, as the conversions and the
// renderer read the stored result. For a 960 x 854 window and a 480 x 854 canvas under ShowAll,
// the axis scales are 2 and 1; the smaller, 1, is used for both, leaving bars of (960 - 480) / 2 =
// 240 pixels left and right and none above or below.
void Director::updateViewport()
{
    Viewport v;
    v.frameSize = mFrameSize;
    v.designSize = mDesignSize;
    float sx = mFrameSize.width / mDesignSize.width;
    float sy = mFrameSize.height / mDesignSize.height;
    if (mPolicy == ResolutionPolicy::ShowAll) {
        float scale = std::min(sx, sy);
        v.scaleX = v.scaleY = scale;
        // The axis that sets the scale has no bar; say so exactly rather than leave a
        // rounding crumb of a pixel.
        v.offset = { sx <= sy ? 0 : (mFrameSize.width - mDesignSize.width * scale) / 2,
            sy <= sx ? 0 : (mFrameSize.height - mDesignSize.height * scale) / 2 };
    } else {
        v.scaleX = sx;
        v.scaleY = sy;
        v.offset = { 0, 0 };
    }
    mViewport = v;
}

// Flips y, since design points count from the bottom, then removes the bar and the scale. In a 960
// x 854 window with 240-pixel side bars and scale 1, frame point (240, 854) becomes (0, 0). A
// point in the left bar gets a negative x; nothing is clamped.
Point Director::convertToDesign(const Point& framePoint) const
{
    float fromBottom = mFrameSize.height - framePoint.y;
    return { (framePoint.x - mViewport.offset.x) / mViewport.scaleX,
        (fromBottom - mViewport.offset.y) / mViewport.scaleY };
}

// The exact reverse of convertToDesign, step by step; the two must be changed together.
Point Director::convertToFrame(const Point& designPoint) const
{
    float fromBottom = mViewport.offset.y + designPoint.y * mViewport.scaleY;
    return { mViewport.offset.x + designPoint.x * mViewport.scaleX, mFrameSize.height - fromBottom };
}

void Director::setAnimationInterval(double seconds)
{
    if (seconds > 0) {
        mAnimationInterval = seconds;
    }
}

void Director::queueTouch(TouchPhase phase, int id, const Point& framePoint)
{
    QueuedInput touch;
    touch.phase = phase;
    touch.id = id;
    touch.framePoint = framePoint;
    mInput.push_back(touch);
}

void Director::queueInput(QueuedInput::Kind kind, const Point& framePoint, Key key, float notches)
{
    QueuedInput input;
    input.kind = kind;
    input.framePoint = framePoint;
    input.key = key;
    input.notches = notches;
    mInput.push_back(input);
}

void Director::queueExact(const DeliveredInput& input)
{
    QueuedInput queued;
    queued.kind = input.kind;
    queued.phase = input.phase;
    queued.id = input.id;
    queued.framePoint = input.design;
    queued.key = input.key;
    queued.notches = input.notches;
    // Marks framePoint as holding a design point, so deliverInput passes it on unconverted.
    queued.design = true;
    mInput.push_back(queued);
}

void Director::queueBackKey()
{
    queueInput(QueuedInput::Kind::Back);
}

void Director::queueKey(Key key)
{
    queueInput(QueuedInput::Kind::Key, {}, key);
}

void Director::queuePointerHover(const Point& framePoint)
{
    queueInput(QueuedInput::Kind::Hover, framePoint);
}

void Director::queueWheel(const Point& framePoint, float notches)
{
    queueInput(QueuedInput::Kind::Wheel, framePoint, Key::Space, notches);
}

void Director::queueSecondaryClick(const Point& framePoint)
{
    queueInput(QueuedInput::Kind::Secondary, framePoint);
}

void Director::deliverInput()
{
    std::vector<QueuedInput> input;
    // Taking the whole queue first means that input queued by a handler waits for the next
    // mainLoop and cannot disturb this loop.
    input.swap(mInput);
    TouchDispatcher* touches = TouchDispatcher::getInstance();
    for (const QueuedInput& event : input) {
        // Converted on delivery and not on queueing, so a window resized in between is taken into
        // account.
        Point design = event.design ? event.framePoint : convertToDesign(event.framePoint);
        if (mInputObserver) {
            mInputObserver({ event.kind, event.phase, event.id, design, event.key, event.notches });
        }
        // Touches break out to the phase switch below; the other kinds are finished here and
        // continue with the next event.
        switch (event.kind) {
        case QueuedInput::Kind::Touch:
            break;
        case QueuedInput::Kind::Back:
            KeypadDispatcher::getInstance()->dispatchBackClicked();
            continue;
        case QueuedInput::Kind::Key:
            KeypadDispatcher::getInstance()->dispatchKeyClicked(event.key);
            continue;
        case QueuedInput::Kind::Hover:
            touches->pointerHovered(design);
            continue;
        case QueuedInput::Kind::Wheel:
            touches->wheelScrolled(design, event.notches);
            continue;
        case QueuedInput::Kind::Secondary:
            touches->secondaryClicked(design);
            continue;
        }
        switch (event.phase) {
        case TouchPhase::Began:
            touches->touchBegan(event.id, design);
            break;
        case TouchPhase::Moved:
            touches->touchMoved(event.id, design);
            break;
        case TouchPhase::Ended:
            touches->touchEnded(event.id, design);
            break;
        case TouchPhase::Cancelled:
            touches->touchCancelled(event.id, design);
            break;
        }
    }
}

void Director::mainLoop(float dt)
{
    // An end() called during a frame lets that frame finish; this branch then runs in the next
    // call, and input still queued is not delivered.
    if (mEnding) {
        purgeScene();
        AutoreleasePool::getInstance()->drain();
        return;
    }
    mDeltaTime = dt;
    deliverInput();
    if (mAnimating) {
        if (!mPaused) {
            mScheduler->update(dt);
            mActionManager->update(dt);
        }
        TextureCache::getInstance()->processCompletions();
        // Sound runs on while the game is paused: the pause screen's buttons click.
        AudioEngine::getInstance()->update(dt);
        if (mRenderer && mDrawingEnabled) {
            mRenderer->beginFrame(mViewport);
            if (mRunningScene) {
                mRunningScene->visit(*mRenderer, AffineTransform::identity());
            }
            mRenderer->endFrame();
        }
        // Counts paused and undrawn frames too, but not the calls made while the animation is
        // stopped.
        ++mTotalFrames;
    }
    AutoreleasePool::getInstance()->drain();
}

} // namespace plat
