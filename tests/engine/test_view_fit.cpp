/*
 * Checks how a scene's fixed layout is scaled and centred in a view of another shape, and what
 * follows for touches and drawing. Table tests cover the plain functions: the fit, the margins
 * around the scene and the merging of queued moves. The runtime tests then queue touches in view
 * pixels, tick, and draw into a recording renderer to see which fit was used. View y grows
 * downwards and drawing y upwards, so heights flip between the two. A scene keeps the layout it
 * was built with; a resize changes only how it is fitted, until the next scene is made.
 */
#include <gtest/gtest.h>

#include "render/recording_renderer.h"
#include "test_runtime_support.h"

using engine::Size;
using engine::TouchEvent;
using engine::TouchPhase;
using engine::Vec2;

TEST(ViewFit, AScaleToFitCentredWithBarsWhereTheShapesDiffer) {
    struct Case {
        const char* what;
        Size layout, view;
        float scale;
        // It is the scene's lower left corner, so without bars its y is the full view height.
        Vec2 origin;  // view pixel of the drawing origin
        bool bars;
    };
    // In the narrowed case 540 / 768 = 0.703 scales the height to 720 pixels; the spare 240 split
    // into bars of 120, which puts the origin at y = 840. In the rounded case 2048 / 1.5 = 1365.33
    // became a layout width of 1366: the scale stays 1.5 and the fraction that sticks out must not
    // count as a reason for bars.
    const Case cases[] = {
        {"built for this view", {768, 1024}, {768, 1024}, 1.0f, {0, 1024}, false},
        {"built for this phone", {576, 1024}, {1080, 1920}, 1.875f, {0, 1920}, false},
        {"visible width rounded up", {1366, 1024}, {2048, 1536}, 1.5f, {0, 1536}, false},
        {"narrowed: bars above and below", {768, 1024}, {540, 960}, 540.0f / 768, {0, 960 - (960 - 1024 * 540.0f / 768) / 2}, true},
        {"widened: bars left and right", {768, 1024}, {1024, 1024}, 1.0f, {128, 1024}, true},
        {"halved", {768, 1024}, {384, 512}, 0.5f, {0, 512}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ViewFit fit = engine::fitView(c.layout, c.view);
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_FLOAT_EQ(fit.origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(fit.origin.y, c.origin.y);
        EXPECT_EQ(fit.hasBars(), c.bars);
        // The layout's corners land inside the view, and the mapping goes both ways.
        const Vec2 top = fit.drawingToView({c.layout.width, c.layout.height});
        EXPECT_GE(top.y, -1e-3f);
        // Allows one drawing unit of overhang for a width that was rounded up: 1366 * 1.5 = 2049
        // in a view of 2048.
        EXPECT_LE(top.x, c.view.width + c.scale);
        const Vec2 back = fit.viewToDrawing(fit.drawingToView({100, 200}));
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

TEST(ViewFit, OnlyPointsOutsideTheScenesAreaAreOnTheBars) {
    const engine::ViewFit fit = engine::fitView({768, 1024}, {1024, 1024});  // 128-pixel bars each side
    EXPECT_TRUE(fit.onBars({60, 500}));
    EXPECT_TRUE(fit.onBars({1000, 500}));
    // Both edges belong to the scene: 128 is where it starts and 128 + 768 = 896 where it ends.
    EXPECT_FALSE(fit.onBars({128, 500}));
    EXPECT_FALSE(fit.onBars({896, 0}));
    EXPECT_FALSE(engine::fitView({768, 1024}, {768, 1024}).onBars({767, 1023}));
}

TEST(CoalesceMoves, EachFingersRunOfMovesKeepsOnlyItsLatest) {
    auto ev = [](int id, TouchPhase phase, float x) { return TouchEvent{id, phase, {x, 0}}; };
    using P = TouchPhase;
    struct Case {
        const char* what;
        std::vector<TouchEvent> in, out;
    };
    // A run is counted per finger, so another finger's events do not break it, while a press, lift
    // or cancel of the same finger does. The surviving move keeps its own place in the queue:
    // finger 1's latest comes after finger 2's move to 10, though finger 1 moved first.
    const Case cases[] = {
        {"a burst of moves", {ev(1, P::Moved, 1), ev(1, P::Moved, 2), ev(1, P::Moved, 3)}, {ev(1, P::Moved, 3)}},
        {"presses and lifts are kept",
         {ev(1, P::Began, 0), ev(1, P::Moved, 1), ev(1, P::Moved, 2), ev(1, P::Ended, 2), ev(1, P::Began, 5),
          ev(1, P::Moved, 6)},
         {ev(1, P::Began, 0), ev(1, P::Moved, 2), ev(1, P::Ended, 2), ev(1, P::Began, 5), ev(1, P::Moved, 6)}},
        {"fingers apart",
         {ev(1, P::Moved, 1), ev(2, P::Moved, 10), ev(1, P::Moved, 2), ev(2, P::Cancelled, 11), ev(2, P::Moved, 12)},
         {ev(2, P::Moved, 10), ev(1, P::Moved, 2), ev(2, P::Cancelled, 11), ev(2, P::Moved, 12)}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TouchEvent> events = c.in;
        engine::coalesceMoves(events);
        // Stops on a wrong length, as the loop would otherwise index past the expected events.
        ASSERT_EQ(events.size(), c.out.size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].id, c.out[i].id) << i;
            EXPECT_EQ(events[i].phase, c.out[i].phase) << i;
            EXPECT_EQ(events[i].viewPoint, c.out[i].viewPoint) << i;
        }
    }
}

namespace {

struct Seen {
    std::vector<std::string> journal;
    // A point that no touch here uses, so an untouched record is easy to tell.
    Vec2 last{-1, -1};
};

// The listener keeps a reference to `seen`, so no touch may reach the node once that is gone. It
// claims every press, which lets the moves and the end follow.
void listenTo(engine::Node& node, Seen& seen) {
    auto l = std::make_unique<engine::TouchListener>();
    l->onBegan = [&seen](engine::Touch& t) {
        seen.journal.push_back("began");
        seen.last = t.location();
        return true;
    };
    l->onMoved = [&seen](engine::Touch& t) {
        seen.journal.push_back("moved");
        seen.last = t.location();
    };
    l->onEnded = [&seen](engine::Touch& t) {
        seen.journal.push_back("ended");
        seen.last = t.location();
    };
    node.addTouchListener(std::move(l));
}

}  // namespace

TEST_F(RuntimeTest, ABurstOfMovesInOneFrameReachesTheSceneAsOneMove) {
    NamedLayer* layer = runScene("BurstLayer");
    Seen seen;
    listenTo(*layer, seen);
    rt().queueTouch({1, TouchPhase::Began, {100, 900}});
    // The end between the two bursts keeps them apart: each shrinks to one move, and the last of
    // the second, at x = 310, is the one that has to survive.
    for (int i = 1; i <= 10; ++i) rt().queueTouch({1, TouchPhase::Moved, {100.0f + i, 900}});
    rt().queueTouch({1, TouchPhase::Ended, {110, 900}});
    rt().queueTouch({1, TouchPhase::Began, {300, 900}});
    for (int i = 1; i <= 10; ++i) rt().queueTouch({1, TouchPhase::Moved, {300.0f + i, 900}});
    rt().tick(1.0f / 60);
    EXPECT_EQ(seen.journal, (std::vector<std::string>{"began", "moved", "ended", "began", "moved"}));
    // View y 900 counted from the top is 1024 - 900 = 124 in the scene.
    EXPECT_EQ(seen.last, Vec2(310, 124));
}

TEST_F(RuntimeTest, AResizedSceneKeepsItsLayoutFittedAndTheNextIsBuiltForTheNewShape) {
    NamedLayer* layer = runScene("FirstLayer");
    Seen seen;
    listenTo(*layer, seen);
    rt().setViewPixels({540, 960});  // narrower: bars above and below
    const engine::ViewFit fit = rt().viewFit();
    EXPECT_EQ(fit.layout, Size(768, 1024));
    EXPECT_TRUE(fit.hasBars());

    // The far corner of the layout is still in view and still answers.
    down(Vec2{760, 1020});
    EXPECT_EQ(seen.journal, (std::vector<std::string>{"began"}));
    // Compared with a tolerance, because the point went to view pixels and back through a scale of
    // 0.703.
    EXPECT_NEAR(seen.last.x, 760, 1e-3);
    EXPECT_NEAR(seen.last.y, 1020, 1e-3);
    up(Vec2{760, 1020});

    // A touch on the top bar goes nowhere, nor does that finger's drag.
    rt().queueTouch({2, TouchPhase::Began, {270, 5}});
    // This point lies inside the scene, below the 120-pixel bar, but the press at y = 5 was on the
    // bar and was not passed on, so the finger stays unknown.
    rt().queueTouch({2, TouchPhase::Moved, {270, 300}});
    rt().tick(1.0f / 60);
    rt().queueTouch({2, TouchPhase::Ended, {270, 300}});
    rt().tick(1.0f / 60);
    EXPECT_EQ(seen.journal, (std::vector<std::string>{"began", "ended"}));

    engine::RecordingRenderer drawn;
    rt().draw(drawn);
    EXPECT_EQ(drawn.visibleSize(), Size(768, 1024));

    // The next scene is laid out for 540 x 960 and fills it.
    runScene("NextLayer");
    // 540 / 960 * 1024 = 576, the width that fills the narrow view at full height.
    EXPECT_EQ(rt().viewFit().layout, Size(576, 1024));
    EXPECT_FALSE(rt().viewFit().hasBars());
    rt().draw(drawn);
    EXPECT_EQ(drawn.visibleSize(), Size(576, 1024));
}

TEST_F(RuntimeTest, TheFadeDrawsEachSceneWithItsOwnFit) {
    runScene("OldLayer");
    rt().setViewPixels({540, 960});
    // Made after the resize but before the replacement, so both scenes exist with different
    // layouts.
    TestScene next = makeScene("NewLayer");  // built for the narrow view
    rt().replaceScene(std::move(next.scene));
    engine::RecordingRenderer drawn;
    // At 0.1 s the fade still draws the old scene, with bars. At 0.4 s it draws the new one, whose
    // fit has none; using one fit for both would distort or misplace one of them.
    rt().tick(0.1f);
    rt().draw(drawn);
    EXPECT_EQ(drawn.visibleSize(), Size(768, 1024));
    EXPECT_TRUE(drawn.fit().hasBars());
    rt().tick(0.3f);
    rt().draw(drawn);
    EXPECT_EQ(drawn.visibleSize(), Size(576, 1024));
    EXPECT_FALSE(drawn.fit().hasBars());
}

namespace {

// Computed in double, as the sums reach about a million square units.
double area(const engine::Rect& r) { return static_cast<double>(r.size.width) * r.size.height; }

// The drawing-space rectangle of a recorded batch's quad `q`.
engine::Rect quadRect(const engine::RecordingRenderer& drawn, const engine::RecordingRenderer::Call& call, std::size_t q) {
    // Each quad takes four vertices, and corners 0 and 2 are opposite. This holds only for upright
    // quads that start at their lower left corner.
    const engine::Vertex* v = drawn.vertices().data() + call.firstVertex + q * 4;
    return {v[0].x, v[0].y, v[2].x - v[0].x, v[2].y - v[0].y};
}

}  // namespace

TEST(ViewFit, TheMarginsAreTheViewOutsideTheScene) {
    struct Case {
        const char* what;
        Size layout, view;
        std::vector<engine::Rect> margins;  // left, right, below, above; empty ones left out
    };
    // On the laptop the scale is 1080 / 1024, so the column is 810 pixels wide and leaves (1920 -
    // 810) / 2 = 555 on each side, about 526 drawing units. In the narrowed case 640 - 512 leaves
    // 64 pixels above and below, which at scale 0.5 are 128 units.
    const Case cases[] = {
        {"fills the view", {768, 1024}, {768, 1024}, {}},
        {"a laptop: the column centred", {768, 1024}, {1920, 1080},
         {{-555 / (1080.0f / 1024), 0, 555 / (1080.0f / 1024), 1024}, {768, 0, 555 / (1080.0f / 1024), 1024}}},
        {"narrowed: above and below", {768, 1024}, {384, 640}, {{0, -128, 768, 128}, {0, 1024, 768, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Room for all four sides; the returned count tells how many were filled.
        engine::Rect got[4];
        const int n = engine::marginsOf(engine::fitView(c.layout, c.view), got);
        ASSERT_EQ(n, static_cast<int>(c.margins.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(got[i].minX(), c.margins[i].minX(), 1e-2);
            EXPECT_NEAR(got[i].minY(), c.margins[i].minY(), 1e-2);
            EXPECT_NEAR(got[i].maxX(), c.margins[i].maxX(), 1e-2);
            EXPECT_NEAR(got[i].maxY(), c.margins[i].maxY(), 1e-2);
        }
    }
}

// Beside the column the wall covers the margins exactly, the bunting runs along the top, and
// only then is drawing confined to the scene; a view the scene fills shows no backdrop at all.
TEST_F(RuntimeTest, TheBackdropCoversTheMarginsAndNothingElse) {
    rt().setBackdrop("backdrop_wall.png", "backdrop_bunting.png");
    rt().setViewPixels({1920, 1080});
    runScene("ColumnLayer");
    engine::RecordingRenderer drawn;
    rt().draw(drawn);
    // The calls are read by position: the wall has to be drawn first and the bunting over it.
    ASSERT_GE(drawn.calls().size(), 2u);
    const auto& wall = drawn.calls()[0];
    const auto& bunting = drawn.calls()[1];
    ASSERT_EQ(wall.texture->name, "backdrop_wall.png");
    ASSERT_EQ(bunting.texture->name, "backdrop_bunting.png");
    engine::Rect margins[4];
    const int n = engine::marginsOf(drawn.fit(), margins);
    double marginArea = 0;
    for (int i = 0; i < n; ++i) marginArea += area(margins[i]);
    double wallArea = 0;
    for (std::size_t q = 0; q < wall.vertexCount / 4; ++q) {
        const engine::Rect r = quadRect(drawn, wall, q);
        wallArea += area(r);
        // never under the scene, but for the pixel its edge may leave
        EXPECT_TRUE(r.maxX() <= 2 || r.minX() >= 768 - 2) << r.minX() << ".." << r.maxX();
    }
    // A gap would lower the sum and an overlap would raise it. Together with the check that no
    // quad lies under the scene, this ties the wall to the margins, with 1% to spare for tile
    // edges.
    EXPECT_NEAR(wallArea, marginArea, marginArea * 0.01);
    for (std::size_t q = 0; q < bunting.vertexCount / 4; ++q) {
        const engine::Rect r = quadRect(drawn, bunting, q);
        EXPECT_NEAR(r.maxY(), margins[0].maxY(), 0.5);  // hangs from the view's top edge
        EXPECT_TRUE(r.maxX() <= 2 || r.minX() >= 768 - 2);
    }
    EXPECT_EQ(drawn.clips(), 1);

    // View and layout now have the same shape, so there are no margins to cover.
    rt().setViewPixels({768, 1024});
    runScene("FullLayer");
    rt().draw(drawn);
    for (const auto& call : drawn.calls()) {
        // A call may carry no texture, so that is tested before the name is read; `rfind` from
        // position 0 matches only at the start of the name.
        EXPECT_TRUE(call.texture == nullptr || call.texture->name.rfind("backdrop_", 0) != 0);
    }
}
