#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/Platform.h"

#include <gtest/gtest.h>

using namespace plat;

namespace {

// Claims every touch and keeps where it began.
struct Recorder : Layer {
    std::vector<Point> touches;
    std::vector<std::string>* events = nullptr;
    bool touchBegan(Touch* t) override
    {
        touches.push_back(t->getLocation());
        if (events) {
            events->push_back("touch");
        }
        return true;
    }
    void keyBackClicked() override
    {
        if (events) {
            events->push_back("back");
        }
    }
    static Recorder* create()
    {
        auto* r = new Recorder;
        r->init();
        r->autorelease();
        return r;
    }
};

class DirectorTest : public ::testing::Test {
protected:
    HeadlessHarness harness;
    Director* director = Director::getInstance();
    std::vector<std::string> events;

    // A running scene with a touch-enabled recorder on it, writing into `events`.
    Recorder* recordingScene(Scene*& scene);
};

Recorder* DirectorTest::recordingScene(Scene*& scene)
{
    scene = Scene::create();
    director->runWithScene(scene);
    Recorder* recorder = Recorder::create();
    recorder->events = &events;
    recorder->setTouchEnabled(true);
    scene->addChild(recorder);
    return recorder;
}

} // namespace

// Window points (origin top left) land on design points (origin bottom left) by the
// fit policy: the uniform fit leaves bars and maps the bars outside the canvas.
TEST_F(DirectorTest, FitPoliciesConvertTouchesIntoDesignPoints)
{
    struct Case {
        float frameW, frameH;
        ResolutionPolicy policy;
        Point frame;
        Point design;
    };
    const Case cases[] = {
        { 720, 1280, ResolutionPolicy::ShowAll, { 360, 640 }, { 240, 427 } },
        { 720, 1280, ResolutionPolicy::ShowAll, { 0, 0 }, { -0.1875f, 854 } },
        { 720, 1280, ResolutionPolicy::ShowAll, { 720, 1280 }, { 480.1875f, 0 } },
        { 720, 1280, ResolutionPolicy::ExactFit, { 50, 640 }, { 33.3333f, 427 } },
        { 720, 1280, ResolutionPolicy::ExactFit, { 720, 1280 }, { 480, 0 } },
        { 768, 1024, ResolutionPolicy::ShowAll, { 384, 512 }, { 240, 427 } },
        { 768, 1024, ResolutionPolicy::ShowAll, { 50, 512 }, { -38.5508f, 427 } }, // in the left bar
        { 768, 1024, ResolutionPolicy::ShowAll, { 768, 1024 }, { 560.25f, 0 } },
        { 768, 1024, ResolutionPolicy::ExactFit, { 50, 512 }, { 31.25f, 427 } },
        { 768, 1024, ResolutionPolicy::ExactFit, { 0, 0 }, { 0, 854 } },
    };
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Recorder* recorder = Recorder::create();
    scene->addChild(recorder);
    recorder->setTouchEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.frameW << "x" << c.frameH << " at " << c.frame.x << "," << c.frame.y);
        director->setFrameSize(c.frameW, c.frameH);
        director->setDesignResolutionSize(480, 854, c.policy);
        EXPECT_EQ(director->getWinSize(), Size(480, 854));
        recorder->touches.clear();
        director->queueTouch(Director::TouchPhase::Began, 0, c.frame);
        director->queueTouch(Director::TouchPhase::Ended, 0, c.frame);
        harness.runFrame();
        ASSERT_EQ(recorder->touches.size(), 1u);
        EXPECT_NEAR(recorder->touches[0].x, c.design.x, 1e-3);
        EXPECT_NEAR(recorder->touches[0].y, c.design.y, 1e-3);
        Point back = director->convertToFrame(c.design);
        EXPECT_NEAR(back.x, c.frame.x, 1e-2);
        EXPECT_NEAR(back.y, c.frame.y, 1e-2);
    }
}

TEST_F(DirectorTest, ViewportTellsTheRendererTheScaleAndBars)
{
    director->setFrameSize(768, 1024);
    director->setDesignResolutionSize(480, 854, ResolutionPolicy::ShowAll);
    harness.runFrame();
    const Viewport& v = harness.renderer().lastViewport();
    EXPECT_FLOAT_EQ(v.scaleX, v.scaleY);
    EXPECT_NEAR(v.scaleX, 1.199063f, 1e-5);
    EXPECT_NEAR(v.offset.x, 96.2248f, 1e-3);
    EXPECT_FLOAT_EQ(v.offset.y, 0);
    director->setDesignResolutionSize(480, 854, ResolutionPolicy::ExactFit);
    harness.runFrame();
    EXPECT_FLOAT_EQ(harness.renderer().lastViewport().scaleX, 1.6f);
    EXPECT_EQ(harness.renderer().lastViewport().offset, Point(0, 0));
}

// One frame: input, then timers, then actions, then image completions, then the draw
// (which sees what the earlier steps made), then the pool.
TEST_F(DirectorTest, FrameStepsRunInOrder)
{
    Scene* scene = nullptr;
    Recorder* recorder = recordingScene(scene);
    harness.runFrame();

    recorder->scheduleOnce([&](float) { events.push_back("timer"); }, 0, "t");
    Node* drawnLate = nullptr;
    recorder->runAction(CallFunc::create([&] {
        events.push_back("action");
        auto texture = RefPtr<Texture2D>::adopt(new Texture2D(4, 4, nullptr, nullptr));
        Sprite* s = Sprite::createWithTexture(texture.get());
        scene->addChild(s);
        drawnLate = s;
    }));
    TextureCache::getInstance()->addImageAsync(
        "missing.png", [&](Texture2D* t) { events.push_back(t ? "texture" : "texture failed"); });
    TextureCache::getInstance()->waitForWorkers();
    director->queueTouch(Director::TouchPhase::Began, 0, { 10, 10 });
    struct Stray : Node {
        bool* freed;
        ~Stray() override { *freed = true; }
    };
    bool strayFreed = false;
    auto* stray = new Stray;
    stray->freed = &strayFreed;
    stray->autorelease(); // held by nobody: lives to the end of the frame
    harness.runFrame();
    EXPECT_EQ(events, (std::vector<std::string> { "touch", "timer", "action", "texture failed" }));
    EXPECT_EQ(harness.renderer().drawnNodes(), (std::vector<const Node*> { drawnLate }));
    EXPECT_TRUE(harness.logged("TextureCache: cannot load missing.png"));
    EXPECT_TRUE(strayFreed);
}

TEST_F(DirectorTest, PauseStopsTimeButNotInput)
{
    Scene* scene = nullptr;
    Recorder* recorder = recordingScene(scene);
    recorder->setKeypadEnabled(true);
    int ticks = 0;
    recorder->schedule([&](float) { ++ticks; }, "tick");
    director->pause();
    EXPECT_TRUE(director->isPaused());
    harness.runFrames(3);
    director->queueTouch(Director::TouchPhase::Began, 0, { 1, 1 });
    director->queueBackKey();
    harness.runFrame();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(events, (std::vector<std::string> { "touch", "back" }));
    EXPECT_EQ(harness.renderer().framesDrawn(), 4u); // drawing goes on
    director->resume();
    harness.runFrame();
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorTest, ReplacedSceneFreesEverythingUnderIt)
{
    long before = Ref::liveCount();
    Scene* first = Scene::create();
    director->runWithScene(first);
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D(8, 8, nullptr, nullptr));
    Layer* ui = Layer::create();
    ui->setTouchEnabled(true);
    ui->setKeypadEnabled(true);
    first->addChild(ui);
    for (int i = 0; i < 100; ++i) {
        Sprite* s = Sprite::createWithTexture(texture.get());
        s->setUserObject(MoveBy::create(1, { 1, 1 }));
        s->runAction(RepeatForever::create(RotateBy::create(1, 360)));
        s->schedule([s](float) { s->setPositionX(s->getPositionX() + 1); }, "drift");
        ui->addChild(s, i % 3);
    }
    harness.runFrames(5);
    EXPECT_GT(Ref::liveCount(), before + 300);

    Scene* second = Scene::create();
    director->replaceScene(second);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_FALSE(first->isRunning());
    harness.runFrame();
    texture.reset();
    // The second scene alone is alive; no timer, action or handler is left behind.
    EXPECT_EQ(Ref::liveCount(), before + 1);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director->getActionManager()->actionCount(), 0u);
    EXPECT_EQ(TouchDispatcher::getInstance()->delegateCount(), 0u);
    EXPECT_EQ(KeypadDispatcher::getInstance()->delegateCount(), 0u);
}

TEST_F(DirectorTest, EndLetsTheSceneLeaveOnTheNextFrame)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    harness.runFrame();
    director->end();
    EXPECT_TRUE(director->isEnding());
    harness.runFrame();
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(harness.renderer().framesDrawn(), 1u);
}

TEST_F(DirectorTest, DeviceLanguageFromLocale)
{
    EXPECT_EQ(languageFromLocale("zh_CN.UTF-8"), LanguageType::Chinese);
    EXPECT_EQ(languageFromLocale("fr_FR"), LanguageType::French);
    EXPECT_EQ(languageFromLocale("en_GB.UTF-8"), LanguageType::English);
    EXPECT_EQ(languageFromLocale("C"), LanguageType::English);
    EXPECT_EQ(languageFromLocale(""), LanguageType::English);
    director->setDeviceLanguage(LanguageType::Chinese);
    EXPECT_EQ(director->getDeviceLanguage(), LanguageType::Chinese);
}

// A screen's timer or action call-back replaces the scene while timers and actions of
// the old scene are still due later in the same frame: they are skipped, not run on
// freed nodes, and the old scene is gone after the frame.
TEST_F(DirectorTest, SceneReplacedFromInsideTimersAndActions)
{
    for (bool fromAction : { false, true }) {
        SCOPED_TRACE(fromAction ? "from an action" : "from a timer");
        // The scene left running by the last round is freed by this one.
        long before = Ref::liveCount() - (director->getRunningScene() ? 1 : 0);
        int lateCalls = 0;
        {
            Scene* old = Scene::create();
            director->runWithScene(old);
            Node* first = Node::create();
            old->addChild(first);
            // The replacing call-back is made first, so that the others come after it.
            auto replace = [this] { director->replaceScene(Scene::create()); };
            if (fromAction) {
                first->runAction(Sequence::create({ DelayTime::create(0.1f), CallFunc::create(replace) }));
            } else {
                first->scheduleOnce([replace](float) { replace(); }, 0.1f, "replace");
            }
            for (int i = 0; i < 20; ++i) {
                Node* n = Node::create();
                old->addChild(n);
                n->schedule([&](float) { ++lateCalls; }, "late", 0.05f);
                n->runAction(
                    Sequence::create({ DelayTime::create(0.05f), CallFunc::create([&] { ++lateCalls; }) }));
                n->runAction(
                    Sequence::create({ DelayTime::create(0.1f), CallFunc::create([&] { ++lateCalls; }) }));
            }
            harness.runFrame(); // the pool lets go of the new nodes
            harness.runFrames(5);
        }
        // Frame 3: 20 timers and 20 actions. Frame 6: the replacement; from an action,
        // the timers of that frame had already run.
        EXPECT_EQ(lateCalls, fromAction ? 60 : 40);
        int afterReplace = lateCalls;
        harness.runFrames(3);
        EXPECT_EQ(lateCalls, afterReplace);
        EXPECT_EQ(Ref::liveCount(), before + 1);
    }
}
