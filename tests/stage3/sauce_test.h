#pragma once

// Stage 3's tests: the stage running at a view size, the design-point conversion the stage uses,
// and the gestures a child makes (drags to the bowl, stirring strokes).
#include "shell/config.h"
#include "shell/scenes.h"
#include "stages/stage3/level_screen_3.h"
#include "support/game_test.h"

class SauceTest : public GameTest {
protected:
    // The fixture's host takes "openURL", so the stage's message shows in the log.
    void SetUp() override { start(&createLevelScreen3Scene); }

    // The settings menu's buttons sit in the menu's space.
    static void tapButton(const engine::Node* button) {
        tap(button->parent()->convertToWorldSpace(button->boundingBox().centre()));
    }

    Level_Screen_3* stage() const { return layer<Level_Screen_3>(); }

    // A design point (768 x 1024) in the running stage's scene space.
    engine::Vec2 design(float x, float y) const {
        const engine::Size v = stage()->visibleSize;
        return {x * v.width / 768, y * v.height / 1024};
    }
    static engine::Vec2 centre(const engine::Node* n) { return n->boundingBox().centre(); }

    // The stage's own listener is paused while a sequence runs.
    bool paused() const { return stage()->touchListeners().front()->isPaused(); }

    // Picks up step n's desk item and glides towards `to` in up to 20 moves, until the tool meets
    // the bowl and its sequence starts; then lifts the finger (the lift is not delivered then).
    void dragTo(int step, engine::Vec2 to, bool lift = true) {
        const engine::Vec2 from = centre(desk(step));
        down(from);
        for (int i = 1; i <= 20 && !paused(); ++i) move(from + (to - from) * (i / 20.0f));
        if (lift) up(to);
    }
    void dragToBowl(int step) { dragTo(step, centre(stage()->bowlSprite)); }

    // Plays the four ingredients to the end of their sequences: the stage waits for the spoon.
    void addAllIngredients() {
        for (int step = 1; step <= 4; ++step) {
            dragToBowl(step);
            run(step == 3 ? 3.6f : 2.6f);
        }
    }

    // Finger points that put the spoon tip in the middle of the stirring area, and well outside it.
    engine::Vec2 stirPoint() {
        const float dx = (strokes_++ % 2) ? 20.0f : -20.0f;
        return design(384 + 130 + dx, 350 + 250);
    }
    engine::Vec2 outsidePoint() const { return design(740, 960); }

    void grabSpoon() { down(centre(stage()->spoonDesk)); }
    void stir(int moves) {
        for (int i = 0; i < moves; ++i) move(stirPoint());
    }
    // Stirs until the counter reaches `target` (the spoon held).
    void stirTo(int target) { stir(target - counter()); }

    int counter() const { return stage()->mixArea->opacity(); }

    engine::Sprite* desk(int step) const {
        engine::Sprite* const desks[] = {stage()->saltDesk, stage()->pepperDesk, stage()->tomatoDesk,
                                         stage()->marjoramDesk, stage()->spoonDesk};
        return desks[step - 1];
    }
    engine::Sprite* tool(int step) const {
        engine::Sprite* const tools[] = {stage()->saltTool, stage()->pepperTool, stage()->tomatoTool,
                                         stage()->marjoramTool, stage()->spoonTool};
        return tools[step - 1];
    }
    // The spin set, in its order.
    std::vector<engine::Sprite*> spinSet() const {
        Level_Screen_3* s = stage();
        return {s->sauceSprite, s->tomatoInBowl, s->pepperInBowl, s->marjoramInBowl, s->saltInBowl};
    }
    // Emitters of the scene made from one description file.
    int emittersOf(const std::string& file) const {
        int n = 0;
        for (const auto& child : stage()->children()) {
            auto* e = dynamic_cast<const engine::ParticleEmitter*>(child.get());
            n += e && e->file() == file;
        }
        return n;
    }

private:
    int strokes_ = 0;
};
