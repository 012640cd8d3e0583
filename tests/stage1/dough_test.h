#pragma once

// Plays stage 1 the way a finger would: drags from a desk item to the bowl, strokes over the bowl
// with the spoon.
#include <algorithm>
#include <cmath>
#include <string>

#include "shell/scenes.h"
#include "stages/stage1/level_screen_1.h"
#include "support/game_test.h"

// Parameter names for view sizes: "768x1024".
inline std::string viewName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

class DoughTest : public GameTest {
protected:
    void SetUp() override { start(&createLevelScreen1Scene); }
    void startAt(engine::Size view) { start(&createLevelScreen1Scene, view); }

    static Level_Screen_1* stage() { return layer<Level_Screen_1>(); }

    // A design point in this view's scene space.
    static engine::Vec2 design(float x, float y) {
        const engine::Size v = engine::runtime().visibleSize();
        return {x * v.width / 768, y * v.height / 1024};
    }
    // Within a fraction of a point: where frame steps and float sums meet.
    static ::testing::AssertionResult near(engine::Vec2 a, engine::Vec2 b) {
        if (std::abs(a.x - b.x) < 0.05f && std::abs(a.y - b.y) < 0.05f) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
    }
    // On the vertical line between the two points, and moving.
    static ::testing::AssertionResult bobsBetween(const engine::Node* hint, engine::Vec2 a, engine::Vec2 b) {
        const engine::Vec2 p = hint->position();
        const bool between = p.x == a.x && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y);
        if (between && hint->runningActionCount() == 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << hint->name() << " at (" << p.x << ", " << p.y << ") with "
                                             << hint->runningActionCount() << " actions";
    }
    static engine::Vec2 centreOf(const engine::Node* n) { return n->boundingBox().centre(); }
    // Menu items sit in the menu's space, which is centred on the screen.
    static void tapButton(const engine::MenuItem* item) {
        tap(stage()->settingsMenu->convertToWorldSpace(item->position()));
    }
    static engine::Vec2 bowl() { return centreOf(stage()->bowlSprite); }

    // The stage's own listener is paused while a sequence runs.
    static bool pouring() { return stage()->touchListeners().front()->isPaused(); }

    // Finger down on step n's desk item and along a straight path towards the bowl's middle until
    // the pour starts, then lifted: the pour began one frame before this returns.
    void dragToBowl(int n) {
        const engine::Vec2 from = centreOf(stage()->deskOf(n));
        const engine::Vec2 to = bowl();
        down(from);
        for (int i = 1; i <= 12 && !pouring(); ++i) {
            move(from + (to - from) * (i / 12.0f));
        }
        up(to);
    }
    // Drags ingredient n in and lets its sequence run out.
    void pour(int n) {
        dragToBowl(n);
        run(n == 5 ? 2.6f : 3.6f);
    }
    void pourAll() {
        for (int n = 1; n <= 5; ++n) pour(n);
    }

    // Where the finger must be for the spoon's tip to sit on the mixing area's middle.
    static engine::Vec2 stirringFinger() { return centreOf(stage()->mixArea) - design(-130, -250); }
    void takeSpoon() { down(centreOf(stage()->spoonDesk)); }
    // `count` small strokes over the bowl (the finger already holds the spoon).
    void stir(int count) {
        for (int i = 0; i < count; ++i) move(stirringFinger() + engine::Vec2{i % 2 ? -6.0f : 6.0f, 0});
    }
    static int counter() { return stage()->mixArea->opacity(); }

    // Nodes of the scene made from a file (pictures or particle descriptions).
    static int nodesFrom(const std::string& file) {
        int n = 0;
        for (const auto& child : stage()->children()) n += child->pictureName() == file;
        return n;
    }
};
