#include <gtest/gtest.h>

#include <functional>

#include "action/action.h"
#include "scene/node.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

void frames(Node& node, int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) node.stepActions(dt);
}

TEST(Actions, StartValuesAreCapturedOnTheFirstStepNotWhenRun) {
    auto node = Node::create();
    node->runAction(moveTo(1, {100, 0}));
    node->setPosition(50, 0);  // moved after runAction, before the first frame
    frames(*node, 30);
    EXPECT_NEAR(node->position().x, 75, 0.01);
}

TEST(Actions, OfTwoMoveTosTheLaterOneDecidesWhereItEnds) {
    auto node = Node::create();
    node->runAction(moveTo(1, {100, 100}));
    frames(*node, 10);
    node->runAction(moveTo(1, {-40, 20}));
    frames(*node, 20);  // both run; the later one steps last and sets the value
    EXPECT_LT(node->position().x, 0);
    frames(*node, 40);
    EXPECT_EQ(node->position(), Vec2(-40, 20));
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, DelayThenFadeInReaches255AtExactly2Point3Seconds) {
    auto node = Node::create();
    node->setOpacity(0);
    node->runAction(sequence(delay(0.3f), fadeIn(2)));
    frames(*node, 18);
    EXPECT_EQ(node->opacity(), 0);
    frames(*node, 137 - 18);
    EXPECT_LT(node->opacity(), 255);
    EXPECT_GT(node->opacity(), 250);
    frames(*node, 1);  // frame 138: 2.3 s
    EXPECT_EQ(node->opacity(), 255);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

// The shaker: from -50, twice -100 then +100, with frame times that never land on the ends.
TEST(Actions, RotateByMinusThenPlusHundredReturnsExactly) {
    for (const float dt : {kFrame, 0.013f, 0.07f, 0.25f}) {
        auto node = Node::create();
        node->setRotation(-50);
        node->runAction(repeat(sequence(rotateBy(0.5f, -100), rotateBy(0.5f, 100)), 2));
        for (int i = 0; i < 1000 && node->runningActionCount() > 0; ++i) node->stepActions(dt);
        EXPECT_EQ(node->rotationExact(), -50.0) << "dt " << dt;
    }
}

TEST(Actions, ConcurrentSpinsAddTheirSpeedsUntilStopped) {
    auto node = Node::create();
    for (int i = 0; i < 3; ++i) node->runAction(repeatForever(rotateBy(0.1f, 10)));
    frames(*node, 60);
    EXPECT_NEAR(node->rotationExact(), 300, 1e-3);  // 3 x 100 degrees per second
    node->stopAllActions();
    const double stoppedAt = node->rotationExact();
    frames(*node, 60);
    EXPECT_EQ(node->rotationExact(), stoppedAt);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, StopAllLeavesValuesWhereTheyAre) {
    auto node = Node::create();
    node->runAction(moveTo(1, {100, 0}));
    node->runAction(fadeOut(1));
    frames(*node, 30);
    node->stopAllActions();
    EXPECT_NEAR(node->position().x, 50, 0.01);
    EXPECT_NEAR(node->opacity(), 128, 1);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, LeftoverTimeFlowsIntoTheNextStep) {
    auto node = Node::create();
    node->runAction(sequence(moveTo(0.5f, {100, 0}), moveTo(0.5f, {100, 100})));
    node->stepActions(0.75f);  // one long frame: the first move ends, the second is half done
    EXPECT_NEAR(node->position().x, 100, 1e-4);
    EXPECT_NEAR(node->position().y, 50, 1e-3);
}

// Frames of 0.07 s never fall on the ends of 0.5 s moves; a bob that dropped the rest of each
// frame would lag behind by now.
TEST(Actions, ForeverBobbingDoesNotDrift) {
    auto node = Node::create();
    node->runAction(repeatForever(sequence(moveTo(0.5f, {0, 10}), moveTo(0.5f, {0, 0}))));
    frames(*node, 100, 0.07f);  // 7 s: seven whole bobs
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    frames(*node, 5, 0.05f);  // a quarter into the next: halfway up
    EXPECT_NEAR(node->position().y, 5, 1e-3);
}

TEST(Actions, RepeatRunsItsInnerActionAnewEachTime) {
    auto node = Node::create();
    node->runAction(repeat(rotateBy(0.5f, 10), 3));
    frames(*node, 60);
    EXPECT_NEAR(node->rotationExact(), 20, 1e-3);
    frames(*node, 60);
    EXPECT_EQ(node->rotationExact(), 30);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, ZeroLengthActionsFinishOnTheirFirstStep) {
    auto node = Node::create();
    node->runAction(moveTo(0, {7, 8}));
    node->runAction(sequence(delay(0), fadeTo(0, 9)));
    node->stepActions(0);
    EXPECT_EQ(node->position(), Vec2(7, 8));
    EXPECT_EQ(node->opacity(), 9);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, ForeverOfAZeroLengthActionMakesOnePassPerFrame) {
    auto node = Node::create();
    node->runAction(repeatForever(rotateBy(0, 10)));
    node->runAction(repeatForever(sequence()));
    frames(*node, 3);
    EXPECT_EQ(node->rotationExact(), 30);
}

// A spin's frames take a short path inside each pass; a long repeat of the same turn takes the
// general one. Their angles must agree to the bit: at pass ends, for angles past the grid, and
// where float progress rounds up to 1 before the pass is done (a long pass, a long first frame).
TEST(Actions, SpinsTurnExactlyAsTheGeneralPathDoes) {
    struct Case {
        float seconds, degrees, dt, first = 0;
    };
    const Case cases[] = {
        {1, 100, kFrame},       {0.1f, -10, kFrame},   {0.37f, 720.5f, 0.013f}, {2.5f, 1e-5f, 0.07f},
        {0.004f, 10, kFrame},   {1, 3e7f, 1.0f / 30},  {1, -1e12f, kFrame},     {0.25f, 90, 0.25f},
        {10, 1e30f, 0.1f},      {0.5f, -0.0f, kFrame},   {1000, 0.1f, 0.99998f, 999},
    };
    for (const Case& c : cases) {
        auto spin = Node::create();
        auto general = Node::create();
        spin->setRotation(0.1);  // off the grid, so the order of additions would show
        general->setRotation(0.1);
        spin->runAction(repeatForever(rotateBy(c.seconds, c.degrees)));
        general->runAction(repeat(rotateBy(c.seconds, c.degrees), 1 << 30));
        for (int i = 0; i < 600; ++i) {
            const float dt = i == 0 && c.first > 0 ? c.first : c.dt;
            spin->stepActions(dt);
            general->stepActions(dt);
            ASSERT_EQ(spin->rotationExact(), general->rotationExact())
                << c.seconds << " s, " << c.degrees << " degrees, frame " << i;
        }
    }
}

struct ToCase {
    const char* what;
    std::function<IntervalPtr()> make;
    std::function<float(const Node&)> read;
    float half;
    float end;
};

class ToActions : public ::testing::TestWithParam<ToCase> {};

// From the defaults (position 0, scale 1, rotation 0, opacity 255), over one second.
TEST_P(ToActions, InterpolateAndEndExactlyOnTheTarget) {
    const ToCase& c = GetParam();
    auto node = Node::create();
    node->runAction(c.make());
    frames(*node, 30);
    EXPECT_NEAR(c.read(*node), c.half, 1.0) << c.what;
    frames(*node, 30);
    EXPECT_EQ(c.read(*node), c.end) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToActions,
    ::testing::Values(
        ToCase{"moveTo", [] { return moveTo(1, {0.3f, 0}); }, [](const Node& n) { return n.position().x; }, 0.15f, 0.3f},
        ToCase{"scaleTo", [] { return scaleTo(1, 3); }, [](const Node& n) { return n.scaleY(); }, 2, 3},
        ToCase{"scaleTo_x", [] { return scaleTo(1, 0.1f, 5); }, [](const Node& n) { return n.scaleX(); }, 0.55f, 0.1f},
        ToCase{"scaleTo_y", [] { return scaleTo(1, 0.1f, 5); }, [](const Node& n) { return n.scaleY(); }, 3, 5},
        ToCase{"rotateTo", [] { return rotateTo(1, -2); }, [](const Node& n) { return n.rotation(); }, -1, -2},
        ToCase{"fadeOut", [] { return fadeOut(1); }, [](const Node& n) { return float(n.opacity()); }, 127.5f, 0},
        ToCase{"fadeTo", [] { return fadeTo(1, 55); }, [](const Node& n) { return float(n.opacity()); }, 155, 55}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(Actions, FadeShowsItsTargetOnlyAtTheEnd) {
    auto node = Node::create();
    node->runAction(fadeOut(1));
    frames(*node, 59);
    EXPECT_GT(node->opacity(), 0);
}

TEST(Easing, BackInOutOvershootsBothWaysAndEndsOnTheTarget) {
    EXPECT_EQ(backInOut(0), 0);
    EXPECT_NEAR(backInOut(0.5f), 0.5f, 1e-6);
    EXPECT_EQ(backInOut(1), 1);
    EXPECT_NEAR(backInOut(0.25f), -0.0997f, 1e-3);  // overshoot 1.70158 x 1.525
    EXPECT_NEAR(backInOut(0.75f), 1.0997f, 1e-3);

    auto node = Node::create();
    node->runAction(easeBackInOut(moveTo(1, {100, 0})));
    frames(*node, 6);
    EXPECT_LT(node->position().x, 0);  // backs off first
    frames(*node, 48);
    EXPECT_GT(node->position().x, 100);  // runs past the target
    frames(*node, 6);
    EXPECT_EQ(node->position(), Vec2(100, 0));
}

TEST(Easing, EasesASequenceAsOneMovement) {
    auto node = Node::create();
    node->runAction(easeBackInOut(sequence(moveTo(0.5f, {100, 0}), moveTo(0.5f, {100, 100}))));
    frames(*node, 30);
    EXPECT_NEAR(node->position().x, 100, 1e-3);  // backInOut(0.5) is 0.5: the first move just done
    EXPECT_NEAR(node->position().y, 0, 1e-3);
    frames(*node, 30);
    EXPECT_EQ(node->position(), Vec2(100, 100));
}

// Runs a callback on its first step: an action that starts or stops others while they step.
class OnFirstStep : public IntervalAction {
public:
    explicit OnFirstStep(std::function<void(Node&)> fn) : IntervalAction(0), fn_(std::move(fn)) {}
    void update(Node& target, float) override {
        if (fn_) std::exchange(fn_, nullptr)(target);
    }

private:
    std::function<void(Node&)> fn_;
};

TEST(Actions, StartingAnActionWhileActionsStepIsSafe) {
    auto node = Node::create();
    node->runAction(std::make_unique<OnFirstStep>([](Node& n) { n.runAction(moveTo(0, {5, 5})); }));
    node->stepActions(kFrame);
    EXPECT_EQ(node->runningActionCount(), 1u);  // joins after the loop
    EXPECT_EQ(node->position(), Vec2(0, 0));
    node->stepActions(kFrame);
    EXPECT_EQ(node->position(), Vec2(5, 5));
}

TEST(Actions, StoppingAllWhileActionsStepRemovesTheRest) {
    auto node = Node::create();
    node->runAction(std::make_unique<OnFirstStep>([](Node& n) { n.stopAllActions(); }));
    node->runAction(moveTo(1, {100, 0}));
    node->stepActions(kFrame);
    EXPECT_EQ(node->runningActionCount(), 0u);
    EXPECT_EQ(node->position(), Vec2(0, 0));
}

// Each action turns the node in the order it was started, spins too; one started while they
// step joins after them, and a stop-all from inside the loop stops the spins after it at once:
// all as a loop of rotate-by actions would have it.
TEST(Actions, SpinsTakeTheirTurnInTheOrderStarted) {
    using Forever = std::function<ActionPtr(float, float)>;
    const auto build = [](const Forever& forever) {
        auto node = Node::create();
        node->setRotation(0.1);  // off the grid, so the order of additions would show
        node->runAction(forever(0.1f, 10));
        node->runAction(rotateBy(1.3f, 33.3f));
        node->runAction(sequence(delay(0.5f), rotateTo(0.5f, 45)));  // overrides only the turns before it
        node->runAction(forever(0.37f, -7.5f));
        node->runAction(sequence(delay(1.2f), std::make_unique<OnFirstStep>([forever](Node& n) {
                                     n.runAction(forever(0.2f, 3));
                                 })));
        node->runAction(sequence(delay(3), std::make_unique<OnFirstStep>([](Node& n) { n.stopAllActions(); })));
        node->runAction(forever(0.25f, 90));
        return node;
    };
    auto spins = build([](float s, float d) { return repeatForever(rotateBy(s, d)); });
    auto loops = build([](float s, float d) -> ActionPtr { return repeat(rotateBy(s, d), 1 << 30); });
    for (int i = 0; i < 240; ++i) {
        spins->stepActions(kFrame);
        loops->stepActions(kFrame);
        ASSERT_EQ(spins->rotationExact(), loops->rotationExact()) << "frame " << i;
        ASSERT_EQ(spins->runningActionCount(), loops->runningActionCount()) << "frame " << i;
    }
    EXPECT_EQ(spins->runningActionCount(), 0u);
}

TEST(Actions, NothingToRunIsHarmless) {
    auto node = Node::create();
    node->runAction(nullptr);
    node->runAction(repeatForever(nullptr));
    node->runAction(sequence(easeBackInOut(nullptr), delay(0.1f)));
    frames(*node, 10);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(Actions, NegativeDurationsCountAsZero) {
    auto node = Node::create();
    node->runAction(moveTo(-3, {1, 1}));
    node->stepActions(kFrame);
    EXPECT_EQ(node->position(), Vec2(1, 1));
}

}  // namespace
