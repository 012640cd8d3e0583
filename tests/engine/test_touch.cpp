/*
 * Feeds made-up touch events to a dispatcher and reads from a journal which listeners heard them.
 * A press walks the scene from front to back asking each listener, and those that answer true
 * claim that finger; its later moves and end go to the claimers alone, until the end closes the
 * touch. The tests cover what bends this path: swallowing, pausing, hidden nodes, several fingers
 * at once, and a handler that drops all touches midway. The dispatcher remembers active touches
 * between calls, so the order of the events sent matters.
 */
#include <gtest/gtest.h>

#include "event/touch.h"
#include "scene/sprite.h"
#include "test_runtime_support.h"

using engine::Node;
using engine::TouchDispatcher;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vec2;
using Journal = std::vector<std::string>;

namespace {

// Touches go straight to a dispatcher; drawing and view points are the same here.
struct Dispatch {
    // Borrowed, so the scene must outlive this helper.
    engine::Scene& scene;
    TouchDispatcher dispatcher;
    void operator()(TouchPhase phase, int id = 1, Vec2 p = {10, 10}) { dispatcher.dispatch(scene, {id, phase, p}, p); }
};

class TouchTest : public RuntimeTest {
protected:
    // Declared before `send`, which binds to this scene: members are initialised in the order they
    // are declared. The base class has already set up the engine by then.
    TestScene t = makeScene("TouchLayer");
    // Hides the fixture's own `send`, so in these tests events reach the dispatcher directly,
    // without the runtime's queue or a frame tick.
    Dispatch send{*t.scene, {}};
    Journal journal;
};

}  // namespace

TEST_F(TouchTest, FrontMostNodeIsAskedFirstThenTheNodeThenWhatIsBehindIt) {
    Node* layer = t.layer;
    // A child with negative order is drawn behind its parent, so it is asked after the layer
    // itself.
    Node* back = layer->addChild(Node::create(), -1);
    Node* a = layer->addChild(Node::create(), 0);
    Node* a1 = a->addChild(Node::create(), 1);
    Node* b = layer->addChild(Node::create(), 0);
    Node* front = layer->addChild(Node::create(), 5);
    // None of the probes claims, so no answer can cut the walk short and the journal lists the
    // whole order.
    for (auto [node, name] : {std::pair{layer, "layer"}, {back, "back"}, {a, "a"}, {a1, "a1"}, {b, "b"}, {front, "front"}}) {
        addProbe(*node, journal, name, false);
    }
    send(TouchPhase::Began);
    EXPECT_EQ(journal, (Journal{"front:began", "b:began", "a1:began", "a:began", "layer:began", "back:began"}));

    // A reorder is a new arrival: `a` is now drawn over `b`, so it is asked before it.
    layer->reorderChild(a, 0);
    journal.clear();
    // A new finger, since finger 1 was never lifted.
    send(TouchPhase::Began, 2);
    EXPECT_EQ(journal, (Journal{"front:began", "a1:began", "a:began", "b:began", "layer:began", "back:began"}));
}

TEST_F(TouchTest, SwallowingClaimerStopsTheTouchOthersShareIt) {
    struct Case {
        bool frontSwallows;
        Journal expected;
    };
    // If the front listener swallows, the ones behind it are not even asked. If it only claims,
    // all three are asked and both claimers follow the finger, front first, while "back" drops out
    // after its refusal.
    for (const Case& c : {Case{true, {"front:began", "front:moved", "front:ended"}},
                          Case{false, {"front:began", "mid:began", "back:began", "front:moved", "mid:moved",
                                       "front:ended", "mid:ended"}}}) {
        TestScene s = makeScene("L");
        addProbe(*s.layer->addChild(Node::create(), 2), journal, "front", true, c.frontSwallows);
        addProbe(*s.layer->addChild(Node::create(), 1), journal, "mid", true);
        addProbe(*s.layer->addChild(Node::create(), 0), journal, "back", false);  // asked, does not claim
        Dispatch d{*s.scene, {}};
        // The journal is shared by both cases, so the first one's entries have to go.
        journal.clear();
        d(TouchPhase::Began);
        d(TouchPhase::Moved);
        d(TouchPhase::Ended);
        EXPECT_EQ(journal, c.expected) << "front swallows: " << c.frontSwallows;
        EXPECT_EQ(d.dispatcher.activeTouchCount(), 0u);
    }
}

TEST_F(TouchTest, PausedListenerGetsNothingButItsClaimSurvivesPauseAndResume) {
    Node* node = t.layer->addChild(Node::create());
    addProbe(*node, journal, "n");
    send(TouchPhase::Began);
    // Pausing holds back delivery but leaves the claim: the move sent now is lost, and the next
    // one arrives without a new press.
    node->pauseTouchListeners();
    send(TouchPhase::Moved);
    node->resumeTouchListeners();
    send(TouchPhase::Moved);
    send(TouchPhase::Ended);
    EXPECT_EQ(journal, (Journal{"n:began", "n:moved", "n:ended"}));

    // Paused when a touch begins: not asked at all, and nothing of that finger follows.
    journal.clear();
    node->pauseTouchListeners();
    send(TouchPhase::Began, 2);
    node->resumeTouchListeners();
    send(TouchPhase::Moved, 2);
    send(TouchPhase::Ended, 2);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TouchTest, EndWhilePausedStillClosesTheTouch) {
    Node* node = t.layer->addChild(Node::create());
    addProbe(*node, journal, "n");
    send(TouchPhase::Began);
    node->pauseTouchListeners();
    // The listener misses this end, but the dispatcher must still forget the finger. Otherwise the
    // touch would stay active for good, and the move after resuming would reach the listener.
    send(TouchPhase::Ended);
    node->resumeTouchListeners();
    send(TouchPhase::Moved);
    EXPECT_EQ(journal, Journal{"n:began"});
    EXPECT_EQ(send.dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchTest, HiddenNodesListenersStillReceive) {
    Node* node = t.layer->addChild(Node::create());
    node->setVisible(false);
    // Parent and node are both hidden, so neither its own nor inherited visibility may block a
    // touch.
    t.layer->setVisible(false);
    addProbe(*node, journal, "hidden");
    send(TouchPhase::Began);
    send(TouchPhase::Ended);
    EXPECT_EQ(journal, (Journal{"hidden:began", "hidden:ended"}));
}

TEST_F(TouchTest, EachFingerKeepsItsOwnClaimsAndLocation) {
    // Left half claims fingers that start on the left, right half the others.
    std::vector<std::pair<std::string, Vec2>> seen;
    auto half = [&](const std::string& name, bool left) {
        auto l = std::make_unique<engine::TouchListener>();
        l->onBegan = [=](engine::Touch& touch) { return (touch.location().x < 100) == left; };
        l->onMoved = [&seen, name](engine::Touch& touch) { seen.emplace_back(name + std::to_string(touch.id()), touch.location()); };
        // Ends are noted like moves, so the list also shows the location that each finger ended
        // with.
        l->onEnded = l->onMoved;
        t.layer->addChild(Node::create())->addTouchListener(std::move(l));
    };
    half("L", true);
    half("R", false);
    send(TouchPhase::Began, 7, {50, 10});
    send(TouchPhase::Began, 9, {150, 10});
    EXPECT_EQ(send.dispatcher.activeTouchCount(), 2u);
    send(TouchPhase::Moved, 9, {160, 20});
    send(TouchPhase::Moved, 7, {60, 30});
    send(TouchPhase::Ended, 7, {70, 40});
    EXPECT_EQ(send.dispatcher.activeTouchCount(), 1u);
    send(TouchPhase::Cancelled, 9, {170, 50});  // counts as ended
    EXPECT_EQ(send.dispatcher.activeTouchCount(), 0u);
    // Finger 7 pressed at x = 50 and belongs to L, finger 9 at x = 150 to R. The entries follow
    // the order of the events, and each location is that finger's own, not the latest of either.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, Vec2>>{
                        {"R9", {160, 20}}, {"L7", {60, 30}}, {"L7", {70, 40}}, {"R9", {170, 50}}}));
}

TEST_F(TouchTest, HandlerThatDropsEveryTouchEndsTheTouchThere) {
    auto l = std::make_unique<engine::TouchListener>();
    l->onBegan = [this](engine::Touch& touch) {
        // This empties the dispatcher's touches while it is still handing one out. The touch must
        // stay readable until the handler returns, as the next line uses it, and the `true` below
        // must not bring the claim back.
        send.dispatcher.dropAll();  // what a scene change does
        journal.push_back("dropper:" + std::to_string(touch.id()));
        return true;
    };
    t.layer->addChild(Node::create(), 1)->addTouchListener(std::move(l));
    // It would claim the press if it were asked; its silence shows that the walk stops once the
    // touches are dropped.
    addProbe(*t.layer->addChild(Node::create(), 0), journal, "behind");
    send(TouchPhase::Began, 3);
    send(TouchPhase::Moved, 3);
    send(TouchPhase::Ended, 3);
    EXPECT_EQ(journal, Journal{"dropper:3"});
    EXPECT_EQ(send.dispatcher.activeTouchCount(), 0u);
}

TEST_F(TouchTest, MovesAndEndsOfUnknownFingersAreIgnored) {
    // This probe claims every press, so the empty journal can only come from the missing press.
    addProbe(*t.layer, journal, "layer");
    send(TouchPhase::Moved, 4);
    send(TouchPhase::Ended, 4);
    EXPECT_TRUE(journal.empty());
}
