/*
 * Plays the oven stage by touch and checks the layer's state, its nodes and the event log. The
 * fixture builds the stage directly, without the title or earlier stages. The steps run through
 * currentStep: 1 while the switch is awaited, 2 with the door open for the pizza, 3 for the knob,
 * 4 for carrying out, 5 at the end. Touches begun while the door moves or the oven heats are
 * dropped, so each press needs enough run() time before the next touch.
 */
#include "shell/scenes.h"
#include "stages/stage5/level_screen_5.h"
#include "support/game_test.h"

using engine::Vec2;

class OvenTest : public GameTest {
protected:
    void SetUp() override { startWithPizza(1); }
    // The choice is set before the scene is built. A second call in one test replaces the runtime,
    // so layer pointers taken earlier are dead, while the log keeps its events.
    void startWithPizza(int pizza) {
        SELECTED_PIZZA = pizza;
        start(&createLevelScreen5Scene);
    }
    Level_Screen_5* stage() const { return layer<Level_Screen_5>(); }
    // The box is in the parent's space, so this suits the layer's own children; a menu item needs
    // tapNode().
    static Vec2 at(const engine::Node* n) { return n->boundingBox().centre(); }

    // Returns after two frames with the door still moving; callers run 1 s to let it finish.
    void pressSwitch() { tap(at(stage()->doorButton)); }
    // Carries the pizza from where it rests to a target, one move per frame.
    void carry(const engine::Node* from, Vec2 to, bool lift = true) {
        // Taken before the touch, so the path stays fixed even if the pizza's node moves once it
        // is held.
        const Vec2 start = at(from);
        down(start);
        for (int i = 1; i <= 30; ++i) {
            move(start + (to - start) * (i / 30.0f));
        }
        if (lift) up(to);
    }
    void carryIn() { carry(stage()->trayPizza, at(stage()->ovenPizza)); }
    void carryOut() { carry(stage()->ovenPizza, at(stage()->trayProbe)); }
    // 3.1 s is 186 frames, just past the 3 s heat, so the next touch is delivered.
    void heat() {
        tap(at(stage()->ovenKnob));
        run(3.1f);
    }
};

TEST_F(OvenTest, StartsClosedEmptyWithTheSwitchHint) {
    Level_Screen_5* s = stage();
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_FALSE(s->ovenPizza->isVisible());
    EXPECT_EQ(s->hotDoor->opacity(), 0);
    EXPECT_TRUE(s->hintUp->isVisible());
    // These wait beyond the right edge, so their place is checked and not their visibility.
    for (const engine::Node* n : {static_cast<engine::Node*>(s->hintDown), static_cast<engine::Node*>(s->buttonHint),
                                  static_cast<engine::Node*>(s->pizzaTool), static_cast<engine::Node*>(s->pizzaProbe)}) {
        EXPECT_GT(n->position().x, s->visibleSize.width) << n->name();
    }
    EXPECT_FLOAT_EQ(s->pizzaTool->scaleX(), 0.8f * s->trayPizza->scaleX());
    EXPECT_FLOAT_EQ(s->trayProbe->boundingBox().size.width, 3 * s->pizzaProbe->boundingBox().size.width);
    EXPECT_EQ(log.count("host", "message", "LoadingChartboost"), 1);
}

struct PizzaCase {
    int pizza;
    const char* table;
    const char* oven;
};

class OvenPictures : public OvenTest, public ::testing::WithParamInterface<PizzaCase> {};

TEST_P(OvenPictures, TableAndOvenShowTheChosenPizza) {
    startWithPizza(GetParam().pizza);
    EXPECT_EQ(stage()->trayPizza->file(), GetParam().table);
    EXPECT_EQ(stage()->pizzaTool->file(), GetParam().table);
    EXPECT_EQ(stage()->ovenPizza->file(), GetParam().oven);
}

// Pizza 0, outside the choices 1 to 4, falls back to the pictures of pizza 1.
INSTANTIATE_TEST_SUITE_P(Oven, OvenPictures,
                         ::testing::Values(PizzaCase{1, "L5_big_pizza_1.png", "L5_pizza1.png"},
                                           PizzaCase{2, "L5_big_pizza_2.png", "L5_pizza2.png"},
                                           PizzaCase{3, "L5_big_pizza_3.png", "L5_pizza3.png"},
                                           PizzaCase{4, "L5_big_pizza_4.png", "L5_pizza4.png"},
                                           PizzaCase{0, "L5_big_pizza_1.png", "L5_pizza1.png"}),
                         [](const auto& param) { return "pizza" + std::to_string(param.param.pizza); });

TEST_F(OvenTest, TouchesDuringTheDoorMoveAreNotDeliveredAndTheStartingTouchHoldsNothing) {
    Level_Screen_5* s = stage();
    down(at(s->doorButton));
    EXPECT_TRUE(s->doorOpen);
    move(at(s->trayPizza));
    up(at(s->trayPizza));
    tap(at(s->trayPizza));  // begun during the move: not delivered
    EXPECT_EQ(s->selectedTool, 0);
    run(1.0f);
    EXPECT_EQ(s->currentStep, 2);
    EXPECT_EQ(s->ovenDoor->position(), (Vec2{-16, 718}));
    EXPECT_EQ(s->doorButton->file(), "L5_off_btn.png");
}

TEST_F(OvenTest, SwitchDoesNothingWhileThePizzaWaitsToBeCarriedIn) {
    pressSwitch();
    run(1.0f);
    pressSwitch();
    EXPECT_TRUE(stage()->doorOpen);
    EXPECT_EQ(stage()->currentStep, 2);
}

TEST_F(OvenTest, LiftingEarlyPutsThePizzaBackWithNoHint) {
    pressSwitch();
    run(1.0f);
    Level_Screen_5* s = stage();
    carry(s->trayPizza, {500, 400});
    EXPECT_TRUE(s->trayPizza->isVisible());
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_GT(s->pizzaTool->position().x, s->visibleSize.width);
}

// The finger stays down after carry(), which shows that the move itself puts the pizza in, and the
// later move and lift elsewhere do not take it out.
TEST_F(OvenTest, PizzaIsInAsSoonAsTheProbeMeetsTheHiddenOvenPizza) {
    pressSwitch();
    run(1.0f);
    Level_Screen_5* s = stage();
    carry(s->trayPizza, at(s->ovenPizza), false);
    EXPECT_TRUE(s->pizzaInOven);
    EXPECT_TRUE(s->ovenPizza->isVisible());
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_TRUE(s->buttonHint->isVisible());
    move({100, 100});
    up({100, 100});
    EXPECT_TRUE(s->ovenPizza->isVisible());
    EXPECT_GT(s->trayPizza->position().x, s->visibleSize.width);
}

TEST_F(OvenTest, KnobActsOnceAndOnlyWithTheDoorClosedOnThePizza) {
    Level_Screen_5* s = stage();
    tap(at(s->ovenKnob));  // row 1: nothing
    EXPECT_EQ(s->ovenHeated, 0);
    pressSwitch();
    run(1.0f);
    carryIn();
    pressSwitch();
    run(1.0f);
    EXPECT_EQ(s->currentStep, 3);
    EXPECT_TRUE(s->hintDown->isVisible());
    tap(at(s->ovenKnob));
    EXPECT_EQ(s->ovenHeated, 1);
    // Half of the 3 s fade gives about 127 of 255; the bounds leave room for the frames the tap
    // takes.
    run(1.5f);
    EXPECT_GT(s->hotDoor->opacity(), 100);
    EXPECT_LT(s->hotDoor->opacity(), 160);
    tap(at(s->ovenKnob));  // during the heat: not delivered
    run(1.6f);
    EXPECT_EQ(s->hotDoor->opacity(), 255);
    EXPECT_DOUBLE_EQ(s->ovenKnob->rotationExact(), 360.0);
    EXPECT_EQ(s->currentStep, 1);
    tap(at(s->ovenKnob));
    EXPECT_DOUBLE_EQ(s->ovenKnob->rotationExact(), 360.0);
}

TEST_F(OvenTest, WholeCourseEndsOnTheTitle) {
    Level_Screen_5* s = stage();
    pressSwitch();
    run(1.0f);
    carryIn();
    pressSwitch();
    run(1.0f);
    heat();
    pressSwitch();
    run(1.0f);
    EXPECT_EQ(s->currentStep, 4);
    // The heated door has to end where the plain door does when open.
    EXPECT_EQ(s->hotDoor->position(), (Vec2{-16, 718}));
    carryOut();
    EXPECT_FALSE(s->pizzaInOven);
    EXPECT_EQ(s->trayPizza->position(), (Vec2{322, 257}));
    // Step and switch picture change at the press, before the door has finished moving.
    pressSwitch();
    EXPECT_EQ(s->currentStep, 5);
    EXPECT_EQ(s->doorButton->file(), "L5_on_btn.png");
    run(1.0f);
    EXPECT_EQ(log.effects().back(), "level_complete.mp3");
    // The panel needs this second to land before its button can be tapped.
    run(1.0f);
    tapNode(s->completionButton);  // touches work again
    run(0.6f);
    // The fixture started in the stage, so this one title is the one the button leads to.
    EXPECT_EQ(log.count("running", "name", "MainScreen"), 1);
    EXPECT_EQ(log.count("effect", "file", "Complete.mp3"), 0);  // no stars in the oven stage
}
