/*
 * Plays the pizza stage through its three tasks: dragging the mixture to the pizza, grating cheese
 * over it and tapping the recipe's toppings, which leads to step 4 and the next stage. The
 * fixture's helpers build on each other: toppingsIn() needs spreadMixture() and then grate(),
 * since each step opens only when the one before is done. Grating is counted in graterProbe's
 * opacity, which runs down from 255 to 0. Points are given directly in scene units, without
 * conversion for other view sizes.
 */
#include "shell/scenes.h"
#include "stages/stage4/level_screen_4.h"
#include "support/game_test.h"

using engine::Vec2;

class Stage4Test : public GameTest {
protected:
    void SetUp() override { startWithPizza(1); }
    // The choice is set before the stage is created, so the new stage starts with it. Calling this
    // again inside a test replaces the stage that SetUp made with pizza 1.
    void startWithPizza(int pizza) {
        SELECTED_PIZZA = pizza;
        start(&createLevelScreen4Scene);
    }
    Level_Screen_4* stage() const { return layer<Level_Screen_4>(); }
    static Vec2 at(const engine::Node* n) { return n->boundingBox().centre(); }

    // Drags the mixture from its desk item towards `to`, one move per frame.
    void dragMixture(Vec2 to, bool lift) {
        const Vec2 from = at(stage()->mixDesk);
        down(from);
        // Stops as soon as the mixture meets the pizza and the pause begins; further moves would
        // not be delivered.
        for (int i = 1; i <= 40 && stage()->currentStep == 1 && !paused(); ++i) {
            move(from + (to - from) * (i / 40.0f));
        }
        if (lift) up(to);
    }
    bool paused() const { return stage()->touchListeners().front()->isPaused(); }
    // The finger point that puts the mixture probe on the pizza centre.
    static Vec2 mixtureTarget() { return {258 + 230, 463 - 20}; }
    // Three seconds cover the whole spreading sequence, so touches work again and step 2 has begun
    // when this returns.
    void spreadMixture() {
        dragMixture(mixtureTarget(), true);
        run(3.0f);
    }
    // Rubs the cheese block over wherever the grater stands, n moves.
    void grate(int n, bool lift = true) {
        Level_Screen_4* s = stage();
        down(at(s->cheeseDesk));
        for (int i = 0; i < n && s->currentStep == 2; ++i) {
            // Looked up on every move, because the grater changes sides in the middle of a long
            // run and the old place stops counting. The small swing left and right makes each move
            // end at a new point.
            const Vec2 grater = s->cheeseSide ? Vec2{355, 709} : Vec2{192, 709};
            move(grater + Vec2{i % 2 ? -6.0f : 6.0f, 0});
        }
        // Without the lift the block stays in hand, which lets a test go on moving after the last
        // counting move.
        if (lift) up({100, 100});
    }
    int counter() const { return stage()->graterProbe->opacity(); }
    // The toppings start above the view and slide in once the cheese is done; the wait lets them
    // arrive so that their desks can be tapped.
    void toppingsIn() {
        spreadMixture();
        grate(255);
        run(1.0f + 1.5f);
    }
};

TEST_F(Stage4Test, BareBaseAndOnlyTheMixtureHintAtStart) {
    Level_Screen_4* s = stage();
    EXPECT_EQ(s->mixLayer->scaleX(), 0.0f);
    EXPECT_EQ(s->cheeseLayer->opacity(), 0);
    for (engine::Sprite* slot : {s->toppingSlot1, s->toppingSlot2, s->toppingSlot3, s->toppingSlot4, s->toppingSlot5}) {
        EXPECT_FALSE(slot->isVisible());
        // All five slots start with the same picture, so a slot's file alone does not tell that a
        // topping was placed.
        EXPECT_EQ(slot->file(), "pizza_02_drax_04.png");
    }
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_TRUE(s->hintUp->isVisible());
    EXPECT_EQ(s->mixTool->anchorPoint(), (Vec2{0.9f, 0.4f}));
    EXPECT_EQ(counter(), 255);
    EXPECT_GT(s->oliveDesk->boundingBox().minY(), s->visibleSize.height);
    EXPECT_EQ(log.count("host", "message", "LoadingChartboost"), 1);
}

TEST_F(Stage4Test, ReleasingTheMixtureEarlyPutsItBack) {
    // The drag ends away from the pizza's centre, so the sequence never starts and the lift is
    // delivered as usual.
    dragMixture({420, 300}, true);
    Level_Screen_4* s = stage();
    EXPECT_TRUE(s->mixDesk->isVisible());
    EXPECT_GT(s->mixTool->position().x, s->visibleSize.width);
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_EQ(s->currentStep, 1);
    // Only a new touch brings a hint back, and it is the one for where to take the mixture.
    down(at(s->mixDesk));
    EXPECT_TRUE(s->hintDown->isVisible());
    EXPECT_FALSE(s->hintUp->isVisible());
}

TEST_F(Stage4Test, MixtureSpreadsWhileTouchIsPausedThenStepTwo) {
    dragMixture(mixtureTarget(), false);
    Level_Screen_4* s = stage();
    ASSERT_TRUE(paused());
    // The tool jumps to a fixed point instead of staying under the finger, which is at (488, 443).
    EXPECT_EQ(s->mixTool->position(), (Vec2{500, 452}));
    up(mixtureTarget());
    EXPECT_EQ(s->selectedTool, 1);  // the lift was not delivered
    // Halfway through, the layer is still growing; the second 1.5 s completes it.
    run(1.5f);
    EXPECT_GT(s->mixLayer->scaleX(), 0.0f);
    EXPECT_LT(s->mixLayer->scaleX(), 1.0f);
    run(1.5f);
    EXPECT_EQ(s->mixLayer->scaleX(), 1.0f);
    EXPECT_EQ(s->currentStep, 2);
    EXPECT_FALSE(paused());
    EXPECT_EQ(log.effects().back(), "Complete.mp3");
    EXPECT_TRUE(s->mixDesk->isVisible());
}

TEST_F(Stage4Test, GratingThresholds) {
    spreadMixture();
    Level_Screen_4* s = stage();
    // Picking up does not bring the grater; the first move does.
    down(at(s->cheeseDesk));
    EXPECT_GT(s->graterSprite->position().x, s->visibleSize.width);
    // Any move with the block in hand places the grater, even one this far from it, but only a
    // move over the grater counts.
    move({450, 200});
    EXPECT_EQ(s->graterSprite->position(), (Vec2{192, 709}));
    EXPECT_EQ(counter(), 255);  // the block is far from the grater
    up({450, 200});
    struct Step {
        int moves;
        const char* block;
        int side;
    };
    // The rows sit on or beside the counts where something changes: moves 55, 135, 155 and 205
    // leave the counter at 200, 120, 100 and 50. The rows 54 and 154 show that the change does not
    // come one move early.
    for (const Step& st : {Step{54, "L4_Cheese_01.png", 0}, Step{55, "L4_Cheese_02.png", 0},
                           Step{135, "L4_Cheese_03.png", 0}, Step{154, "L4_Cheese_03.png", 0},
                           Step{155, "L4_Cheese_03.png", 1}, Step{205, "L4_Cheese_04.png", 1}}) {
        // 255 - counter() is the number of moves made so far, so this adds just the difference:
        // from 54 to 55 it is a single move.
        grate(st.moves - (255 - counter()));
        EXPECT_EQ(s->cheeseTool->file(), st.block) << st.moves;
        EXPECT_EQ(s->cheeseSide, st.side) << st.moves;
        EXPECT_EQ(s->cheeseLayer->opacity(), st.moves);
    }
    EXPECT_EQ(s->graterSprite->position(), (Vec2{355, 709}));
    down(at(s->cheeseDesk));
    EXPECT_EQ(s->hintDown->position().x, 350.0f);
    EXPECT_NEAR(s->hintDown->position().y, 830.0f, 1.0f);  // one frame into its bob
    move({192, 709});  // the old place no longer counts
    // 205 counting moves leave 255 - 205 = 50, and the move to the left place takes nothing off.
    EXPECT_EQ(counter(), 50);
    up({192, 709});
    // Uses up the last 50 and keeps the finger down, so the move below shows that a held finger no
    // longer counts once step 3 has begun.
    grate(50, false);
    EXPECT_EQ(s->currentStep, 3);
    EXPECT_EQ(s->cheeseLayer->opacity(), 255);
    EXPECT_FALSE(s->cheeseDesk->isVisible());
    EXPECT_GT(s->graterSprite->position().x, s->visibleSize.width);
    move({355, 709});
    EXPECT_EQ(counter(), 0);
}

// The emitters stay children of the stage throughout the grating, so counting them at the end
// gives one per counting move.
TEST_F(Stage4Test, EveryCountingMoveMakesAnEmitter) {
    spreadMixture();
    grate(255);
    int emitters = 0;
    for (const auto& child : stage()->children()) {
        emitters += child->name() == "cheeseParticles";
    }
    EXPECT_EQ(emitters, 255);
}

// Desks are looked up by node name, so these strings must match the names the stage gives its
// nodes.
struct RecipeCase {
    int pizza;
    std::vector<const char*> desks;  // in the order tapped
};

// Adds the recipe as parameter to the stage's fixture, so the helpers stay usable in the
// parameterized test.
class Recipes : public Stage4Test, public ::testing::WithParamInterface<RecipeCase> {};

// SetUp has already started pizza 1; the test starts again with its own pizza before playing up to
// the toppings.
TEST_P(Recipes, CompleteOnTheLastDistinctToppingInAnyOrder) {
    startWithPizza(GetParam().pizza);
    toppingsIn();
    Level_Screen_4* s = stage();
    const auto& desks = GetParam().desks;
    for (std::size_t i = 0; i < desks.size(); ++i) {
        const engine::Node* desk = s->findByName(desks[i]);
        ASSERT_NE(desk, nullptr);
        // The desk must have slid fully below the top edge, otherwise the tap would not land on
        // it.
        EXPECT_LT(desk->boundingBox().maxY(), s->visibleSize.height) << desks[i];
        tap(at(desk));
        // The step moves to 4 on the last topping of the list and not before.
        EXPECT_EQ(s->currentStep, i + 1 == desks.size() ? 4 : 3) << desks[i];
    }
    EXPECT_EQ(log.count("effect", "file", "Mask.mp3"), static_cast<int>(desks.size()));
    // Finishing does not show the button at once: it is still above the view here and comes down
    // during the wait below.
    EXPECT_GT(s->completionButton->boundingBox().minY(), s->visibleSize.height);
    run(2.1f);
    tapNode(s->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_5"), 1);
}

// Three, four, five and four toppings, listed in mixed order; the lambda names the cases pizza1 to
// pizza4.
INSTANTIATE_TEST_SUITE_P(
    Stage4, Recipes,
    ::testing::Values(RecipeCase{1, {"redPepperDesk", "greenPepperDesk", "paneerDesk"}},
                      RecipeCase{2, {"tomatoDesk", "oliveDesk", "mushroomDesk", "greenPepperDesk"}},
                      RecipeCase{3, {"cornDesk", "tomatoDesk", "oliveDesk", "onionDesk", "greenPepperDesk"}},
                      RecipeCase{4, {"paneerDesk", "onionDesk", "tomatoDesk", "greenPepperDesk"}}),
    [](const auto& param) { return "pizza" + std::to_string(param.param.pizza); });

TEST_F(Stage4Test, TappingAPlacedToppingAgainOnlyRepeatsTheSound) {
    startWithPizza(2);
    toppingsIn();
    Level_Screen_4* s = stage();
    tap(at(s->oliveDesk));
    tap(at(s->oliveDesk));
    // The olive's picture is also the one each slot starts with, so the visibility check is what
    // shows that the slot was filled.
    EXPECT_EQ(s->toppingSlot1->file(), "pizza_02_drax_04.png");
    EXPECT_TRUE(s->toppingSlot1->isVisible());
    EXPECT_EQ(s->toppingSlot1->zOrder(), 5);
    EXPECT_EQ(s->currentStep, 3);
    EXPECT_EQ(log.count("effect", "file", "Mask.mp3"), 2);
}

// While the toppings slide in their boxes overlap; a tap that completes the recipe and hits a
// topping already placed finishes the pizza once.
TEST_F(Stage4Test, ATapOnTwoToppingsThatCompletesTheRecipeFinishesOnce) {
    toppingsIn();
    Level_Screen_4* s = stage();
    tap(at(s->paneerDesk));
    tap(at(s->redPepperDesk));
    // Puts one desk exactly on the other, so the overlap does not depend on catching the slide at
    // the right frame.
    s->redPepperDesk->setPosition(s->greenPepperDesk->position());
    tap(at(s->greenPepperDesk));
    EXPECT_EQ(s->currentStep, 4);
    // One sound each for paneer and red pepper, then two for the tap that hits both desks: 1 + 1 +
    // 2 = 4.
    EXPECT_EQ(log.count("effect", "file", "Mask.mp3"), 4);
    run(2.0f);
    // Finishing twice would play the fanfare twice.
    EXPECT_EQ(log.count("effect", "file", "level_complete.mp3"), 1);
}

TEST_F(Stage4Test, TapsBeforeTheToppingsArriveDoNothing) {
    spreadMixture();
    // Uses the two helpers without the wait in toppingsIn(), so step 3 has begun but the desks are
    // not yet in place.
    grate(255);
    Level_Screen_4* s = stage();
    tap({650, 712});
    // The three flags are added up, so a zero sum means none of them is set.
    EXPECT_EQ(s->toppingPlaced1 + s->toppingPlaced2 + s->toppingPlaced3, 0);
    EXPECT_EQ(log.count("effect", "file", "Mask.mp3"), 0);
}
