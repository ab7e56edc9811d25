/*
 * Builds a fresh set of platform singletons around recording backends, then drives them by direct
 * calls. Construction wipes the old state before installing anything, and destruction wipes it
 * again. Frames and input look up the current singleton at each call instead of keeping a pointer.
 * The state is shared by the whole process, so creating or destroying a second harness tears down
 * what the first one set up.
 */
#include "platform/backend/headless/HeadlessHarness.h"

#include "platform/backend/headless/HeaderImageDecoder.h"
#include "platform/core/AudioEngine.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/JavaCallRegistry.h"
#include "platform/core/KeypadDispatcher.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/TextureCache.h"
#include "platform/core/TouchDispatcher.h"
#include "platform/core/UserDefault.h"

namespace plat {

HeadlessHarness::HeadlessHarness()
{
    reset();
    mRenderer = std::make_unique<NullRenderer>();
    mAudio = std::make_shared<RecordingAudioBackend>();
    // Has to follow the reset, which clears the log state.
    setLogCapture(true);
    Director* d = Director::getInstance();
    d->setFrameSize(480, 854);
    d->setDesignResolutionSize(480, 854, ResolutionPolicy::ShowAll);
    d->setAnimationInterval(1.0 / 60);
    // The director gets a plain pointer; the harness keeps ownership.
    d->setRenderer(mRenderer.get());
    AudioEngine::getInstance()->setBackend(mAudio);
    TextureCache::getInstance()->setImageDecoder(std::make_shared<HeaderImageDecoder>());
}

HeadlessHarness::~HeadlessHarness()
{
    // Runs before the members are destroyed, so the director goes while its renderer still exists.
    reset();
}

void HeadlessHarness::reset()
{
    // The scene goes first: its nodes unregister from the dispatchers and free their
    // textures while everything they need still exists.
    Director::destroyInstance();
    TextureCache::destroyInstance();
    TouchDispatcher::destroyInstance();
    KeypadDispatcher::destroyInstance();
    AudioEngine::destroyInstance();
    UserDefault::destroyInstance();
    JavaCallRegistry::destroyInstance();
    LabelTTF::setTextRasterizer(nullptr);
    AutoreleasePool::destroyInstance();
    // Objects freed by the pool may have run code that made a director again.
    Director::destroyInstance();
    FileUtils::destroyInstance();
    resetLog();
}

Director* HeadlessHarness::director() const
{
    return Director::getInstance();
}

// Hands the same step to each frame: 60 frames at 1/60 add up to about one second. A count of zero
// or less runs nothing.
void HeadlessHarness::runFrames(int count, float dt)
{
    for (int i = 0; i < count; ++i) {
        Director::getInstance()->mainLoop(dt);
    }
}

void HeadlessHarness::touchBegin(const Point& design, int id)
{
    TouchDispatcher::getInstance()->touchBegan(id, design);
}

void HeadlessHarness::touchMove(const Point& design, int id)
{
    TouchDispatcher::getInstance()->touchMoved(id, design);
}

void HeadlessHarness::touchEnd(const Point& design, int id)
{
    TouchDispatcher::getInstance()->touchEnded(id, design);
}

void HeadlessHarness::touchCancel(const Point& design, int id)
{
    TouchDispatcher::getInstance()->touchCancelled(id, design);
}

// No frame runs between press and release. For a hold, call touchBegin, runFrames and touchEnd
// separately.
void HeadlessHarness::tap(const Point& design, int id)
{
    touchBegin(design, id);
    touchEnd(design, id);
}

void HeadlessHarness::pressBack()
{
    KeypadDispatcher::getInstance()->dispatchBackClicked();
}

// Copies the text of each captured line, so the result outlives a later clearLog.
std::vector<std::string> HeadlessHarness::logLines() const
{
    std::vector<std::string> lines;
    for (const LogLine& line : capturedLogLines()) {
        lines.push_back(line.text);
    }
    return lines;
}

} // namespace plat
