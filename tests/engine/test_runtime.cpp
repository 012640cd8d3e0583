/*
 * Drives the engine's runtime frame by frame and checks view scaling, scene changes with a fade,
 * touch delivery, the clock, audio and shutdown. One global runtime is shared by the helpers, and
 * restart replaces it with a fresh one. Scenes, timers, actions and queued touches advance when
 * the runtime is ticked, so expected values are worked out from the number of frames at 60 a
 * second. Results are read from node positions, destruction flags, journals and captured events.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "action/action.h"
#include "audio/audio.h"
#include "scene/particles.h"
#include "test_runtime_support.h"

using engine::Size;
using engine::TouchPhase;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// Sets a flag when the runtime destroys it, and knows whether it is still alive.
class Watched : public engine::Node {
public:
    explicit Watched(bool& destroyed) : destroyed_(destroyed) { destroyed_ = false; }
    ~Watched() override { destroyed_ = true; }

private:
    // The flag must outlive the node, because the destructor writes to it and the test reads it
    // afterwards.
    bool& destroyed_;
};

// Keeps the order in which scenes were announced as running. An event without a name gives an
// empty string, so it shows up as a mismatch.
std::vector<std::string> runningNames(const EventCapture& events) {
    std::vector<std::string> out;
    for (const auto& e : events.ofType("running")) out.push_back(e.value("name", ""));
    return out;
}

}  // namespace

// Up to 3:4 the view is the game's; a wider one shows the centred 3:4 column, laid out at 768 x 1024.
TEST_F(RuntimeTest, FixedHeightViewPolicyOverTheGamesColumnAndTouchConversion) {
    struct Case {
        Size view;
        float scale;
        Size visible;
        float columnLeft;  // the view pixel where drawing space starts
    };
    // The scale is the view height over 1024, and the visible width is the view width over the
    // scale, rounded up and at most 768. For 2048 x 1536 the scale is 1.5, the column is 1152
    // pixels wide and (2048 - 1152) / 2 leaves 448 on its left.
    const Case cases[] = {
        {{768, 1024}, 1.0f, {768, 1024}, 0},
        {{1080, 1920}, 1.875f, {576, 1024}, 0},
        {{390, 844}, 844.0f / 1024, {474, 1024}, 0},  // 473.18 rounded up
        {{1536, 2048}, 2.0f, {768, 1024}, 0},
        {{2048, 1536}, 1.5f, {768, 1024}, 448},
        {{1920, 1080}, 1080.0f / 1024, {768, 1024}, 555},
        {{844, 390}, 390.0f / 1024, {768, 1024}, 275.75f},
        {{1180, 820}, 820.0f / 1024, {768, 1024}, 282.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.width << "x" << c.view.height);
        // A fresh runtime lets each case run its scene as a first scene, at once and without a
        // fade.
        restart();
        rt().setViewPixels(c.view);
        const engine::ViewPolicy& policy = rt().viewPolicy();
        EXPECT_EQ(policy.scale(), c.scale);
        EXPECT_EQ(rt().visibleSize(), c.visible);
        // The view's left edge lies outside drawing space when there is a margin: 448 pixels at
        // scale 1.5 give about -298.67.
        const float left = -c.columnLeft / c.scale;
        EXPECT_NEAR(policy.viewToDrawing({0, 0}).x, left, 1e-3);
        // View y runs down from the top while drawing y runs up from the bottom, so view row 0 is
        // 1024.
        EXPECT_NEAR(policy.viewToDrawing({0, 0}).y, 1024, 1e-3);
        EXPECT_NEAR(policy.viewToDrawing({0, c.view.height}).y, 0, 1e-3);
        // The wide tolerance allows for the rounded width: a 390 pixel view has its middle at
        // 236.59, while half of 474 is 237.
        EXPECT_NEAR(policy.viewToDrawing({c.view.width / 2, c.view.height / 4}).x, c.visible.width / 2, 0.5);
        EXPECT_NEAR(policy.viewToDrawing({c.view.width / 2, c.view.height / 4}).y, 768, 1e-3);

        // A queued touch reaches its listener converted.
        NamedLayer* layer = runScene("ViewLayer");
        Vec2 got{-1, -1};
        auto l = std::make_unique<engine::TouchListener>();
        l->onBegan = [&got](engine::Touch& t) {
            got = t.location();
            return true;
        };
        layer->addTouchListener(std::move(l));
        // Height times 0.75 is the width of 768 drawing units in pixels, so a quarter of it past
        // the column's left edge is 192. Half the height is 512.
        rt().queueTouch({1, TouchPhase::Began, {c.columnLeft + c.view.height * 0.75f * 0.25f, c.view.height * 0.5f}});
        rt().tick(1.0f / 60);
        EXPECT_NEAR(got.x, 192, 1e-2);
        EXPECT_NEAR(got.y, 512, 1e-3);
    }
}

TEST_F(RuntimeTest, NoViewYetMeansTheDesignSizeAndNoDivisionByZero) {
    // A zero height would give a scale of 0, so the conversion below must still produce finite
    // numbers.
    rt().setViewPixels({0, 0});
    EXPECT_EQ(rt().visibleSize(), Size(768, 1024));
    const Vec2 p = rt().viewPolicy().viewToDrawing({10, 10});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(RuntimeTest, FirstSceneRunsAtOnceAndIsAnnounced) {
    runScene("Title");
    ASSERT_NE(rt().runningScene(), nullptr);
    EXPECT_FALSE(rt().inTransition());
    EXPECT_EQ(runningNames(events), Journal{"Title"});
    // This raises a "scene" event under the given name, separate from the "running" event that the
    // runtime raises itself.
    engine::announceScene("Level_Screen");
    ASSERT_EQ(events.ofType("scene").size(), 1u);
    EXPECT_EQ(events.ofType("scene")[0].value("name", ""), "Level_Screen");
}

TEST_F(RuntimeTest, OutgoingSceneRunsNoTimersButItsActionsGoOnThroughTheFade) {
    NamedLayer* oldLayer = runScene("Old");
    bool oldDestroyed = false;
    engine::Node* oldNode = oldLayer->addChild(std::make_unique<Watched>(oldDestroyed));
    int oldTimers = 0;
    oldNode->scheduleOnce([&](float) { ++oldTimers; }, 0.1f);
    oldNode->runAction(engine::moveTo(1.0f, {100, 0}));
    engine::ParticleConfig stars;  // one star every 0.1 s, each living 1 s
    stars.maxParticles = 10;
    stars.lifespan = 1;
    stars.duration = -1;
    const auto* emitter = oldLayer->addChild(engine::ParticleEmitter::createWithConfig(stars));
    frames(6);  // 0.1 s: the old timer fired
    ASSERT_EQ(oldTimers, 1);
    // Due after three frames, well inside the fade. If the outgoing scene still ran timers, the
    // count would reach 2.
    oldNode->scheduleOnce([&](float) { ++oldTimers; }, 0.05f);
    const engine::Scene* oldScene = rt().runningScene();

    TestScene next = makeScene("New");
    int newTimers = 0;
    next.layer->scheduleOnce([&](float) { ++newTimers; }, 0.1f);
    engine::Node* newNode = next.layer->addChild(engine::Node::create());
    newNode->runAction(engine::moveTo(0.5f, {50, 0}));
    // Taken before the move below, which leaves next.scene empty.
    const engine::Scene* newScene = next.scene.get();
    rt().replaceScene(std::move(next.scene), 0.5f);
    EXPECT_TRUE(rt().inTransition());

    // A fade of 0.5 s lasts 30 frames, so this stops one frame before its end, with both scenes
    // alive.
    frames(29);
    EXPECT_EQ(oldTimers, 1) << "no timers in the outgoing scene";
    EXPECT_NEAR(oldNode->position().x, 100 * (6 + 29) / 60.0, 1e-3) << "its actions go on";
    // At one star every 0.1 s, 35 frames or 0.583 s give five or six stars, none old enough to
    // die.
    EXPECT_NEAR(static_cast<int>(emitter->particleCount()), 6, 1) << "and its particles";
    EXPECT_NEAR(oldScene->time(), (6 + 29) / 60.0, 1e-5);
    EXPECT_FALSE(oldDestroyed) << "alive until the fade ends";
    EXPECT_EQ(newTimers, 1) << "the incoming scene's timers run during the fade";
    EXPECT_NEAR(newScene->time(), 29.0 / 60, 1e-5);
    EXPECT_EQ(runningNames(events), Journal{"Old"});

    frames(1);
    EXPECT_TRUE(oldDestroyed);
    EXPECT_FALSE(rt().inTransition());
    EXPECT_EQ(rt().runningScene(), newScene);
    EXPECT_EQ(newNode->position(), Vec2(50, 0)) << "its actions started with the fade";
    EXPECT_EQ(runningNames(events), (Journal{"Old", "New"}));
}

TEST_F(RuntimeTest, TouchesInProgressAreDroppedAndNoneArriveDuringTheFade) {
    Journal journal;
    NamedLayer* oldLayer = runScene("Old");
    addProbe(*oldLayer, journal, "old");
    // This touch is held by the old scene's listener when the change comes, so its later move and
    // end would reach that listener if it were not dropped.
    down({100, 100}, 1);
    TestScene next = makeScene("New");
    addProbe(*next.layer, journal, "new");

    // Events queued in the same frame as the handler that asks for the change are dropped too.
    auto l = std::make_unique<engine::TouchListener>();
    l->onBegan = [&](engine::Touch&) {
        rt().replaceScene(std::move(next.scene), 0.5f);
        return true;
    };
    // The handler on this node takes touch 2 ahead of the probe, which is why the journal holds a
    // single "old:began".
    oldLayer->addChild(engine::Node::create(), 1)->addTouchListener(std::move(l));
    rt().queueTouch({2, TouchPhase::Began, {10, 10}});
    // Queued behind touch 2, whose handler starts the fade within the same tick, so this move must
    // be discarded undelivered.
    rt().queueTouch({1, TouchPhase::Moved, {20, 20}});
    rt().tick(1.0f / 60);
    ASSERT_TRUE(rt().inTransition());
    EXPECT_EQ(rt().touchDispatcher().activeTouchCount(), 0u);

    move({110, 110}, 1);
    up({110, 110}, 1);
    down({200, 200}, 3);  // begun during the fade
    frames(30);
    ASSERT_FALSE(rt().inTransition());
    // The new scene is running by now, but touch 3 began during the fade, so the rest of it stays
    // unheard. Touch 4 below begins afterwards and arrives.
    move({210, 210}, 3);
    up({210, 210}, 3);
    EXPECT_EQ(journal, Journal{"old:began"}) << "nothing reached any listener during or from the fade";

    down({300, 300}, 4);
    EXPECT_EQ(journal, (Journal{"old:began", "new:began"}));
}

TEST_F(RuntimeTest, HandlerMayReplaceItsOwnSceneAndASecondReplaceIsRefused) {
    NamedLayer* layer = runScene("Stage");
    bool destroyed = false;
    auto* self = layer->addChild(std::make_unique<Watched>(destroyed));
    int handled = 0;
    auto l = std::make_unique<engine::TouchListener>();
    l->onBegan = [&](engine::Touch&) { return true; };
    l->onEnded = [&, self](engine::Touch& touch) {
        // The first request starts the fade. The second comes while it is pending and is refused
        // with one log entry, so "Other" never runs.
        rt().replaceScene(makeScene("Stage").scene, 0.5f);
        rt().replaceScene(makeScene("Other").scene, 0.5f);
        // Still inside the outgoing scene's own handler: its nodes and the touch are alive.
        self->setPosition(touch.location());
        ++handled;
    };
    self->addTouchListener(std::move(l));
    down({5, 5});
    up({6, 6});
    EXPECT_EQ(handled, 1);
    EXPECT_FALSE(destroyed);
    frames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(runningNames(events), (Journal{"Stage", "Stage"}));
    const auto logs = events.ofType("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].value("text", "").find("refused"), std::string::npos);
}

TEST_F(RuntimeTest, TimerOfTheRunningSceneMayReplaceIt) {
    NamedLayer* layer = runScene("Stage");
    layer->scheduleOnce([](float) { rt().replaceScene(makeScene("Next").scene, 0.5f); }, 0.1f);
    // Six frames bring the timer due and 30 cover the fade; the extra frame leaves room for the
    // change to begin after the timer fires.
    frames(6 + 31);
    EXPECT_EQ(runningNames(events), (Journal{"Stage", "Next"}));
}

TEST_F(RuntimeTest, StoppedLoopMovesNothingAndResumesWithoutAJump) {
    NamedLayer* layer = runScene("Stage");
    engine::Node* node = layer->addChild(engine::Node::create());
    node->runAction(engine::moveTo(2.0f, {120, 0}));
    frames(60);  // 1 s: half way
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    const double time = rt().time();

    rt().stopAnimation();
    EXPECT_FALSE(rt().isAnimating());
    frames(600);  // 10 s of a platform calling on
    EXPECT_EQ(node->position().x, 60.0f);
    EXPECT_EQ(rt().time(), time);

    rt().startAnimation();
    // The first tick after a restart counts as one ordinary frame whatever it is given. Otherwise
    // even the capped step of 0.25 s would move the node by 15 instead of 1.
    rt().tick(10.0f);  // the platform's clock measured the whole stop
    EXPECT_NEAR(rt().time(), time + 1.0 / 60, 1e-6);
    EXPECT_NEAR(node->position().x, 61, 1e-3);
    // With the tick above this makes 60 frames, the second half of the two-second move.
    frames(59);
    EXPECT_NEAR(node->position().x, 120, 1e-3);
}

TEST_F(RuntimeTest, FrameTimeIsCappedAndNeverNegative) {
    runScene("Stage");
    rt().tick(3.0f);
    EXPECT_DOUBLE_EQ(rt().time(), 0.25);
    rt().tick(-1.0f);
    // A NaN added to the clock would stay there for good, so it has to count as no time, just like
    // a negative step.
    rt().tick(std::nanf(""));
    EXPECT_DOUBLE_EQ(rt().time(), 0.25);
}

TEST_F(RuntimeTest, AudioIsThePlatformsOrAnOwnRecorder) {
    engine::Audio& own = rt().audio();
    EXPECT_NE(dynamic_cast<engine::RecordingAudio*>(&own), nullptr);
    engine::RecordingAudio mine;
    restart(&mine);
    EXPECT_EQ(&rt().audio(), &mine);
    // This also makes the runtime let go of the local recorder before it leaves scope.
    restart();
    EXPECT_NE(&rt().audio(), &mine) << "a new runtime knows only its own description";
}

// Nothing of a runtime outlives its shutdown: scenes, the application object, the services.
TEST_F(RuntimeTest, ShutdownEndsTheScenesBeforeTheServicesAndSetupStartsAfresh) {
    struct Watch : engine::Application {
        explicit Watch(bool& gone) : gone_(gone) {}
        ~Watch() override { gone_ = true; }
        bool launch() override { return true; }
        void enterBackground() override {}
        void enterForeground() override {}
        bool& gone_;
    };
    bool appGone = false;
    rt().adoptApplication(std::make_unique<Watch>(appGone));
    NamedLayer* layer = runScene("Leaving");
    // A scene that plays a sound as it goes still finds the runtime and its audio.
    struct Farewell : engine::Node {
        // If the audio were torn down before the scenes, this call would reach a service that no
        // longer exists.
        ~Farewell() override { engine::runtime().audio().playEffect("Button.mp3", false, 1, 0, 1); }
    };
    layer->addChild(std::make_unique<Farewell>());
    engine::RecordingAudio audio;
    // Shuts the old runtime down, which destroys the scene and the application, then sets up a new
    // one with no scene, no application and a clock at 0.
    restart(&audio);
    EXPECT_TRUE(appGone);
    EXPECT_EQ(rt().runningScene(), nullptr);
    EXPECT_EQ(rt().application(), nullptr);
    EXPECT_EQ(rt().time(), 0);
    engine::shutdown();
    EXPECT_FALSE(engine::isSetUp());
    restart();  // for TearDown
}
