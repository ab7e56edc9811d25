#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/KeypadDispatcher.h"
#include "platform/core/Ref.h"
#include "platform/core/Renderer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class ActionManager;
class Scene;
class Scheduler;

enum class ResolutionPolicy {
    ShowAll, // one scale for both axes, the whole canvas visible, bars around it
    ExactFit, // each axis stretched to the window
};

enum class LanguageType {
    English,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

// The language of a POSIX locale name such as "zh_CN.UTF-8" (English when unknown).
LanguageType languageFromLocale(const std::string& locale);

// Runs the scenes and the frame. Time and input are pushed in: the desktop loop and
// the tests both call mainLoop(dt) once per frame.
//
// One frame: queued input → timers and updates → actions → texture completions →
// draw → autorelease pool drained. While paused, timers, updates and actions stand
// but input, completions and drawing go on. While stopped (the app is in the
// background) only input is delivered.
class Director {
public:
    static Director* getInstance();
    // The director if one exists; never makes one (for destructors).
    static Director* existingInstance();
    // Ends the running scene and frees the director with its scheduler and actions.
    static void destroyInstance();

    // Scenes. Both are immediate: the old scene leaves the stage (onExit, then cleanup)
    // at once and is freed after the current frame.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return mRunningScene.get(); }

    // Window and design canvas. Frame points are window pixels, origin top left, y down.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return mFrameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    ResolutionPolicy getResolutionPolicy() const { return mPolicy; }
    Size getWinSize() const { return mDesignSize; }
    Size getVisibleSize() const { return mDesignSize; }
    Point getVisibleOrigin() const { return { 0, 0 }; }
    const Viewport& getViewport() const { return mViewport; }
    Point convertToDesign(const Point& framePoint) const;
    Point convertToFrame(const Point& designPoint) const;

    // The loop.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return mAnimationInterval; }
    void setDisplayStats(bool on) { mDisplayStats = on; }
    bool isDisplayStats() const { return mDisplayStats; }
    void stopAnimation() { mAnimating = false; }
    void startAnimation() { mAnimating = true; }
    bool isAnimating() const { return mAnimating; }
    void pause() { mPaused = true; }
    void resume() { mPaused = false; }
    bool isPaused() const { return mPaused; }
    // Asks the host to finish; the next mainLoop ends the running scene and the host
    // then leaves its loop.
    void end() { mEnding = true; }
    bool isEnding() const { return mEnding; }

    void mainLoop(float dt);
    unsigned long long getTotalFrames() const { return mTotalFrames; }
    float getDeltaTime() const { return mDeltaTime; }

    // Input from the backend, in frame points, delivered at the start of the next
    // mainLoop.
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void queueTouch(TouchPhase phase, int id, const Point& framePoint);
    void queueBackKey();
    // The desktop's keys and the mouse beyond its one touch (see TouchDispatcher).
    void queueKey(Key key);
    void queuePointerHover(const Point& framePoint);
    void queueWheel(const Point& framePoint, float notches);
    void queueSecondaryClick(const Point& framePoint);

    // One input as it is delivered, in design points.
    enum class InputKind { Touch, Back, Key, Hover, Wheel, Secondary };
    struct DeliveredInput {
        InputKind kind = InputKind::Touch;
        TouchPhase phase = TouchPhase::Began; // Touch
        int id = 0; // Touch
        Point design; // Touch, Hover, Wheel, Secondary
        Key key = Key::Space; // Key
        float notches = 0; // Wheel
    };
    // Input already in design points, taken as it is: a replay and the autoplayer give
    // exact points that no window's pixel grid may round.
    void queueExact(const DeliveredInput& input);
    // Sees every input as it is delivered (a recording of the run).
    void setInputObserver(std::function<void(const DeliveredInput&)> observer) { mInputObserver = std::move(observer); }

    // While off, a frame runs without being drawn (a headless run draws only the frames
    // it saves).
    void setDrawingEnabled(bool on) { mDrawingEnabled = on; }
    bool isDrawingEnabled() const { return mDrawingEnabled; }

    LanguageType getDeviceLanguage() const { return mLanguage; }
    void setDeviceLanguage(LanguageType language) { mLanguage = language; }

    // The renderer is the host's; it must outlive the director's use of it.
    void setRenderer(Renderer* renderer) { mRenderer = renderer; }
    Renderer* getRenderer() const { return mRenderer; }

    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }

    ~Director();

private:
    Director();
    void updateViewport();
    void deliverInput();
    void setScene(Scene* scene);
    void purgeScene();

    struct QueuedInput {
        using Kind = InputKind;
        Kind kind = Kind::Touch;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Point framePoint;
        Key key = Key::Space;
        float notches = 0;
        bool design = false; // framePoint is already in design points
    };
    void queueInput(
        QueuedInput::Kind kind, const Point& framePoint = {}, Key key = Key::Space, float notches = 0);

    RefPtr<Scene> mRunningScene;
    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
    Renderer* mRenderer = nullptr;
    std::vector<QueuedInput> mInput;
    std::function<void(const DeliveredInput&)> mInputObserver;
    bool mDrawingEnabled = true;
    Size mFrameSize { 480, 854 };
    Size mDesignSize { 480, 854 };
    ResolutionPolicy mPolicy = ResolutionPolicy::ShowAll;
    Viewport mViewport;
    double mAnimationInterval = 1.0 / 60;
    bool mDisplayStats = false;
    bool mAnimating = true;
    bool mPaused = false;
    bool mEnding = false;
    bool mPurged = false;
    unsigned long long mTotalFrames = 0;
    float mDeltaTime = 0;
    LanguageType mLanguage = LanguageType::English;
};

} // namespace plat
