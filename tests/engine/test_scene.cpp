/*
 * Steps scenes by hand, mostly with a fixed frame time, and checks what a tick does and in which
 * order: actions move nodes first, then the timers that have come due run, then particles update.
 * Timers are checked for when they fire, how ties are broken and what happens to them when their
 * scene stops ticking or dies. The later tests check the size of layers and how sprites take their
 * size from a picture, draw it as one quad and swap it in an animation. The engine has to be set
 * up before a scene is made and shut down after the test, which the fixtures take care of.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "action/action.h"
#include "assets/assets.h"
#include "runtime/runtime.h"
#include "render/renderer.h"
#include "scene/sprite.h"

namespace {

using namespace engine;

// A sixtieth has no exact float value, so sums of frames land a hair beside the round number;
// totals are compared with a tolerance, or with frames to spare.
constexpr float kFrame = 1.0f / 60;

// What happened in which order during a tick.
using Journal = std::vector<std::string>;

// Writes to the journal when its particles are updated.
class JournalNode : public Node {
public:
    // The journal is borrowed, so it must outlive the node: the test declares it before the scene.
    explicit JournalNode(Journal& j) : journal_(j) {}
    void updateParticles(float) override { journal_.push_back("particles"); }

private:
    Journal& journal_;
};

// Writes to the journal each time it steps.
class JournalAction : public IntervalAction {
public:
    // A duration of 10 outlasts the single frame that is ticked, so the action is still running
    // when it is stepped.
    explicit JournalAction(Journal& j) : IntervalAction(10), journal_(j) {}
    void update(Node&, float) override { journal_.push_back("action"); }

private:
    Journal& journal_;
};

// Scenes take their size from the running engine.
class SceneTick : public ::testing::Test {
    // As a member it is built before the test body and destroyed after it, so scenes local to a
    // test are gone before the engine is.
    RuntimeScope engine{{}};
};
// Adds nothing to the fixture; it only gives the timer tests a suite name of their own.
class Timers : public SceneTick {};

TEST_F(SceneTick, ActionsThenDueTimersThenParticlesThenTime) {
    Journal journal;
    auto scene = Scene::create();
    Node* node = scene->addChild(std::make_unique<JournalNode>(journal));
    // A delay of 0 is due on the next tick, so a single tick shows all three kinds of work. The
    // timer is scheduled before the action is started, yet runs after it: the order goes by kind,
    // not by who registered first.
    node->scheduleOnce([&](float) { journal.push_back("timer"); }, 0);
    node->runAction(std::make_unique<JournalAction>(journal));
    scene->tick(kFrame);
    EXPECT_EQ(journal, (Journal{"action", "timer", "particles"}));
    EXPECT_NEAR(scene->time(), kFrame, 1e-9);
}

TEST_F(SceneTick, ATimerSeesWhatTheActionsDidThisFrame) {
    auto scene = Scene::create();
    Node* node = scene->addChild(Node::create());
    node->runAction(moveTo(0.5f, {100, 0}));
    float seen = -1;
    // The move and the timer both end at 0.5 s, on frame 30. If timers ran before actions, the
    // callback would read frame 29's position, about 96.7, and if it never ran, `seen` would stay
    // at -1.
    node->scheduleOnce([&](float) { seen = node->position().x; }, 0.5f);
    for (int i = 0; i < 30; ++i) scene->tick(kFrame);
    EXPECT_EQ(seen, 100);
}

TEST_F(Timers, RunOnceOnTheFrameTheirDelayHasPassedWithTheElapsedTime) {
    auto scene = Scene::create();
    int calls = 0;
    float elapsed = 0;
    scene->scheduleOnce([&](float e) { ++calls, elapsed = e; }, 1.0f);
    for (int i = 0; i < 59; ++i) scene->tick(kFrame);
    EXPECT_EQ(calls, 0);
    scene->tick(kFrame);  // frame 60: 1 s of float frames, a hair over or under
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(elapsed, 1.0f, 1e-5);
    // Two more seconds would expose a timer that repeats, and the pending count shows that the
    // spent one was removed.
    for (int i = 0; i < 120; ++i) scene->tick(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->pendingTimerCount(), 0u);
}

TEST_F(Timers, DueOnesRunEarliestDueFirstThenInTheOrderScheduled) {
    Journal journal;
    auto scene = Scene::create();
    Node* parent = scene->addChild(Node::create());
    Node* child = parent->addChild(Node::create());
    // One long frame makes them all due at once; the tree order (parent first) must not matter.
    child->scheduleOnce([&](float) { journal.push_back("child 0.2 first"); }, 0.2f);
    parent->scheduleOnce([&](float) { journal.push_back("parent 0.2 second"); }, 0.2f);
    parent->scheduleOnce([&](float) { journal.push_back("parent 0.3"); }, 0.3f);
    child->scheduleOnce([&](float) { journal.push_back("child 0.1"); }, 0.1f);
    // The first tick reaches 0.25 s and runs the 0.1 timer, then the two 0.2 timers as they were
    // scheduled, child before parent. The 0.3 timer waits for the second tick, at 0.5 s.
    scene->tick(0.25f);
    scene->tick(0.25f);
    EXPECT_EQ(journal, (Journal{"child 0.1", "child 0.2 first", "parent 0.2 second", "parent 0.3"}));
}

TEST_F(Timers, EqualDueMomentsFromDifferentFramesKeepTheirScheduleOrder) {
    Journal journal;
    auto scene = Scene::create();
    // One float step over 1 s: due a hair later than the other in float sums, the same moment to us.
    scene->scheduleOnce([&](float) { journal.push_back("at 0 for 1.0"); }, std::nextafter(1.0f, 2.0f));
    for (int i = 0; i < 30; ++i) scene->tick(kFrame);
    // Scheduled about 0.5 s in, this also falls due at about 1.0 s, a hair before the first timer
    // if the raw sums are compared. The expected order holds only if due moments that close count
    // as equal and the order of scheduling decides.
    scene->scheduleOnce([&](float) { journal.push_back("at 0.5 for 0.5"); }, 0.5f);
    for (int i = 0; i < 30; ++i) scene->tick(kFrame);
    EXPECT_EQ(journal, (Journal{"at 0 for 1.0", "at 0.5 for 0.5"}));
}

TEST_F(Timers, ACallbackMayScheduleMoreWhichWaitForALaterFrame) {
    auto scene = Scene::create();
    int second = 0;
    // The inner delay of 0 has already passed when it is scheduled, but it must not join the pass
    // that is running: a callback that kept rescheduling itself with 0 would otherwise never let
    // the tick end.
    scene->scheduleOnce([&](float) { scene->scheduleOnce([&](float) { ++second; }, 0); }, 0);
    scene->tick(kFrame);
    EXPECT_EQ(second, 0);
    scene->tick(kFrame);
    EXPECT_EQ(second, 1);
}

TEST_F(Timers, AreDroppedWithTheirScene) {
    auto token = std::make_shared<int>(0);
    auto scene = Scene::create();
    Node* layer = scene->addChild(Layer::create());
    // The callback holds a copy of the shared pointer, so the use count tells whether the callback
    // still exists: 2 while the timer is pending, 1 once it has been destroyed.
    layer->scheduleOnce([token](float) { ++*token; }, 5);
    scene->tick(kFrame);
    EXPECT_EQ(token.use_count(), 2);
    scene.reset();
    EXPECT_EQ(token.use_count(), 1);  // the callback went with the scene, never run
    EXPECT_EQ(*token, 0);
}

TEST_F(Timers, AdvanceOnlyWhileTheirSceneTicks) {
    auto ticking = Scene::create();
    auto idle = Scene::create();
    int calls = 0;
    idle->scheduleOnce([&](float) { ++calls; }, 0.1f);
    // One full second, ten times the idle scene's delay, passes in the other scene: timers measure
    // their own scene's time and share no clock. Six frames of the idle scene, 0.1 s, then make
    // its timer due.
    for (int i = 0; i < 60; ++i) ticking->tick(kFrame);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 6; ++i) idle->tick(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTick, ActionsRunOnHiddenNodes) {
    auto scene = Scene::create();
    Node* node = scene->addChild(Node::create());
    node->setVisible(false);
    node->runAction(moveTo(0.1f, {10, 0}));
    for (int i = 0; i < 6; ++i) scene->tick(kFrame);
    EXPECT_EQ(node->position(), Vec2(10, 0));
}

TEST_F(SceneTick, BadFrameTimesCountAsNone) {
    auto scene = Scene::create();
    // A negative step would turn the clock back, and one NaN added to it would make every later
    // sum NaN. NaN also compares unequal to 0, so the check below catches both.
    scene->tick(-1);
    scene->tick(std::nanf(""));
    EXPECT_EQ(scene->time(), 0);
}

class SceneWithView : public ::testing::Test {
protected:
    // The design resolution is set before a scene or layer is made, as they take their size when
    // created. The height sets the scale: 1920 / 1024 = 1.875, and 1080 / 1.875 = 576 units of
    // width are visible.
    void SetUp() override { setup({.viewPixels = {1080, 1920}}).setDesignResolution({768, 1024}); }
    void TearDown() override { shutdown(); }
};

TEST_F(SceneWithView, LayersAndScenesFillTheVisibleAreaFromTheOrigin) {
    std::unique_ptr<Node> nodes[] = {Layer::create(), Scene::create()};
    for (const auto& n : nodes) {
        EXPECT_EQ(n->contentSize(), Size(576, 1024)) << n->typeName();
        EXPECT_TRUE(n->ignoresAnchorForPosition());
        EXPECT_EQ(n->anchorPoint(), Vec2(0, 0));
        EXPECT_EQ(n->boundingBox(), Rect(0, 0, 576, 1024));
    }
    auto scene = Scene::create();
    Node* layer = scene->addChild(Layer::create());
    EXPECT_EQ(layer->scene(), scene.get());
}

class Sprites : public ::testing::Test {
protected:
    // The engine gets a pointer to the assets. As a member they exist before this call and are
    // destroyed only after TearDown has shut the engine down.
    void SetUp() override { setup({.assets = &assets_}); }
    void TearDown() override { shutdown(); }
    Assets assets_{TINY_OVEN_TEST_RESOURCES};
};

TEST_F(Sprites, TakeTheirPicturesSizeAndAreAnchoredAtTheCentre) {
    auto sprite = Sprite::create("L4_Cheese_01.png");
    EXPECT_EQ(sprite->contentSize(), Size(180, 130));
    EXPECT_EQ(sprite->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->pictureName(), "L4_Cheese_01.png");
    sprite->setPosition(100, 100);
    // Centred on (100, 100), a 180 x 130 picture starts at 100 - 90 = 10 and 100 - 65 = 35.
    EXPECT_EQ(sprite->boundingBox(), Rect(10, 35, 180, 130));

    sprite->setTexture("L1_bowl.png");
    // A new picture brings its own size along; the old content size is not kept.
    EXPECT_EQ(sprite->contentSize(), Size(440, 300));
    EXPECT_EQ(sprite->file(), "L1_bowl.png");
}

TEST_F(Sprites, AMissingPictureGivesAPlaceholderAndPlayGoesOn) {
    auto sprite = Sprite::create("no_such_picture.png");
    // Must stop here on null, since the next line reads through the pointer.
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_TRUE(sprite->texture()->placeholder);
    EXPECT_EQ(sprite->contentSize(), Size(kPlaceholderSize, kPlaceholderSize));
}

// Keeps the last quad submitted.
class LastQuad : public Renderer {
public:
    void begin(const ViewFit&) override {}
    void clipToScene() override {}
    void drawQuad(const Texture& t, const Vec2 c[4], Color4F color, BlendMode mode) override {
        texture = &t;
        // Copied, because the array belongs to the caller and may be gone after the call.
        std::copy(c, c + 4, corners);
        tint = color;
        blend = mode;
    }
    // Offers no room for batches: the sprite's quad is expected to arrive through drawQuad.
    Vertex* quads(const Texture&, BlendMode, std::size_t) override { return nullptr; }
    const Affine& outputTransform() const override { return output; }
    void drawFade(float) override {}
    void end() override {}

    Affine output;
    const Texture* texture = nullptr;
    Vec2 corners[4];
    Color4F tint;
    // Starts as something other than Normal, so the blend check passes only if a quad really set
    // it.
    BlendMode blend = BlendMode::Additive;
};

TEST_F(Sprites, DrawTheirPictureThroughTheWorldTransformWithTintAndOpacity) {
    auto sprite = Sprite::create("L4_Cheese_01.png");
    sprite->setColor({255, 0, 51});
    Affine world;
    world.tx = 10;
    world.ty = 20;
    LastQuad renderer;
    sprite->drawSelf(renderer, Affine{}, world, 0.5f);
    EXPECT_EQ(renderer.texture, sprite->texture());
    // Counter-clockwise from the lower left: the quad spans 0 to 180 and 0 to 130 in the sprite's
    // own space and is shifted by (10, 20). The centre anchor does not move it here, so whoever
    // computes the world transform has to account for it.
    const Vec2 expected[4] = {{10, 20}, {190, 20}, {190, 150}, {10, 150}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(renderer.corners[i], expected[i]) << "corner " << i;
    EXPECT_FLOAT_EQ(renderer.tint.r, 1);
    EXPECT_FLOAT_EQ(renderer.tint.g, 0);
    // 51 / 255 = 0.2. The opacity goes into alpha alone; red stays at 1, so the tint is not
    // premultiplied.
    EXPECT_FLOAT_EQ(renderer.tint.b, 0.2f);
    EXPECT_FLOAT_EQ(renderer.tint.a, 0.5f);
    EXPECT_EQ(renderer.blend, BlendMode::Normal);
}

TEST_F(Sprites, AnimationShowsEachFrameInTurnAndLeavesTheLast) {
    auto sprite = Sprite::create("L1_bowl.png");
    sprite->runAction(animate({"L4_Cheese_01.png", "L4_Cheese_02.png", "L4_Cheese_03.png"}, 0.1f));
    std::vector<std::string> shown;
    // Thirty frames are 0.5 s, well past the animation's 0.3 s, so its end is covered too. Only
    // changes of picture are noted, which makes a skipped, repeated or misplaced frame show up in
    // the list.
    for (int i = 0; i < 30; ++i) {
        sprite->stepActions(kFrame);
        if (shown.empty() || shown.back() != sprite->file()) shown.push_back(sprite->file());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"L4_Cheese_01.png", "L4_Cheese_02.png", "L4_Cheese_03.png"}));
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    EXPECT_EQ(sprite->contentSize(), Size(180, 130));
}

TEST_F(Sprites, AForeverAnimationCyclesItsFrames) {
    auto sprite = Sprite::create("L1_bowl.png");
    // Two pictures of 0.1 s make a round of 0.2 s. Twelve steps would stop right on that boundary,
    // where float rounding decides which picture shows; the thirteenth is clearly inside the
    // second round.
    sprite->runAction(repeatForever(animate({"L4_Cheese_01.png", "L4_Cheese_02.png"}, 0.1f)));
    for (int i = 0; i < 13; ++i) sprite->stepActions(kFrame);  // 0.2167 s: the first frame again
    EXPECT_EQ(sprite->file(), "L4_Cheese_01.png");
}

TEST_F(Sprites, AnimatingANodeThatIsNoSpriteDoesNothing) {
    auto node = Node::create();
    node->runAction(animate({"L4_Cheese_01.png"}, 0.1f));
    // Ten frames, 0.167 s, outlast the 0.1 s animation: with no picture to change it still runs
    // out and is removed, so it cannot linger on the node.
    for (int i = 0; i < 10; ++i) node->stepActions(kFrame);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

}  // namespace
