/*
 * Plays the stirring that follows the five pours. The opacity of mixArea serves as the stroke
 * counter: it starts at 255 and loses one for each move that has the spoon's tip over the bowl.
 * The dough's pictures, the fading of the ingredient layers and the end of the stage hang on exact
 * values of it. Moves count only while the spoon is held, so takeSpoon() must come before stir().
 */
#include "dough_test.h"

using engine::Vec2;

class MixingTest : public DoughTest {
protected:
    // The base set-up must come first, since pourAll() needs a running stage. The five pours bring
    // currentStep to 6, the only step these tests stir in.
    void SetUp() override {
        DoughTest::SetUp();
        pourAll();
    }
};

TEST_F(MixingTest, SpoonPickUpShowsNoDownHint) {
    Level_Screen_1* s = stage();
    ASSERT_EQ(s->currentStep, 6);
    takeSpoon();
    EXPECT_EQ(s->selectedTool, 6);
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(s->spoonTool->zOrder(), 50);
}

TEST_F(MixingTest, MovesBesideTheBowlDragTheSpoonWithoutCounting) {
    Level_Screen_1* s = stage();
    takeSpoon();
    // The tip sits at (-130, -250) from the finger, so a finger at (740, 980) puts it at (610,
    // 730), clear of the mixing area. What counts is the tip's place, not the finger's.
    const Vec2 beside = design(740, 980);
    move(beside);
    EXPECT_FALSE(s->spoonDesk->isVisible());
    EXPECT_EQ(s->spoonTool->position(), beside);
    EXPECT_EQ(s->spoonTip->position(), beside + design(-130, -250));
    EXPECT_EQ(counter(), 255);
    stir(3);
    EXPECT_EQ(counter(), 252);
}

TEST_F(MixingTest, CounterKeptBetweenStrokesAndTheSpoonGoesBackOnLift) {
    Level_Screen_1* s = stage();
    takeSpoon();
    stir(30);
    up(stirringFinger());
    EXPECT_EQ(s->spoonTool->position(), design(5000, 5000));
    EXPECT_TRUE(s->spoonDesk->isVisible());
    EXPECT_EQ(s->selectedTool, 0);
    // 255 - 30 leaves 225, and these five moves must leave it there. The next five, with the spoon
    // in hand again, go on from 225 to 220.
    stir(5);  // no spoon held: nothing counts
    EXPECT_EQ(counter(), 225);
    takeSpoon();
    stir(5);
    EXPECT_EQ(counter(), 220);
    EXPECT_EQ(s->currentStep, 6);
}

TEST_F(MixingTest, DoughChangesAtExactCounts) {
    Level_Screen_1* s = stage();
    takeSpoon();
    struct Mark {
        int counter;
        const char* dough;
        bool layersFading;
    };
    // The marks stand on both sides of each change: 201 and 200, 151 and 150, 101 and 100, and so
    // on. A threshold that is off by one stroke fails on one of the two.
    for (const Mark& m : {Mark{201, "flour_mix_04.png", false}, Mark{200, "flour_mix_04.png", true},
                          Mark{151, "flour_mix_04.png", true}, Mark{150, "flour_mix_05.png", true},
                          Mark{101, "flour_mix_05.png", true}, Mark{100, "flour_mix_06.png", true},
                          Mark{51, "flour_mix_06.png", true}, Mark{50, "flour_mix_07.png", true},
                          Mark{1, "flour_mix_07.png", true}}) {
        // Strokes still needed to reach the mark: 255 - 201 = 54 at first, then 1 and 49 by turns.
        stir(counter() - m.counter);
        EXPECT_EQ(counter(), m.counter);
        EXPECT_EQ(s->doughSprite->file(), m.dough) << "at " << m.counter;
        // Either sign will do: when the fade has just begun the opacity may still be 255, and once
        // it is over no action is left but the opacity is 0.
        const bool fading = s->wetFlourInBowl->runningActionCount() > 0 || s->wetFlourInBowl->opacity() < 255;
        EXPECT_EQ(fading, m.layersFading) << "at " << m.counter;
    }
    for (const engine::Sprite* layer : {s->wetFlourInBowl, s->oilInBowl, s->sugarInBowl, s->saltInBowl}) {
        EXPECT_EQ(layer->opacity(), 0) << layer->name();
    }
    EXPECT_EQ(s->doughSprite->opacity(), 255);
    EXPECT_EQ(s->currentStep, 6);

    // The five pours have left their showers in the scene, so only the difference shows that the
    // last stroke added one.
    const int showers = nodesFrom("BG_star_flow.plist");
    stir(1);
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(s->doughSprite->file(), "flour_mix_08.png");
    EXPECT_EQ(nodesFrom("BG_star_flow.plist"), showers + 1);
    EXPECT_EQ(s->currentStep, 7);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_EQ(s->spoonTool->position(), design(5000, 5000));
    // The rest of the stroke counts for nothing.
    stir(10);
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(s->spoonTool->position(), design(5000, 5000));
}

class WholeStage : public DoughTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override { startAt(GetParam()); }
};

// Five pours and the stirring, each with its star shower, then the panel leads to stage 2.
TEST_P(WholeStage, PlaysThroughToStageTwo) {
    pourAll();
    Level_Screen_1* s = stage();
    ASSERT_EQ(s->currentStep, 6);
    takeSpoon();
    // One stroke for each count from 255 down to 0, all in a single touch.
    stir(255);
    up(stirringFinger());
    EXPECT_EQ(s->currentStep, 7);
    EXPECT_EQ(nodesFrom("BG_star_flow.plist"), 6);
    EXPECT_EQ(log.count("effect", "file", "Complete.mp3"), 6);
    EXPECT_FALSE(s->hintUp->isVisible());
    // The settings button still works 0.9 s after the last stroke. By 2.1 s it is disabled and the
    // panel's button has come down to where it can be tapped.
    run(0.9f);
    EXPECT_TRUE(s->settingsButton->isEnabled());
    run(1.2f);
    EXPECT_FALSE(s->settingsButton->isEnabled());
    EXPECT_EQ(s->completionButton->position(), design(384, 410));
    tapNode(s->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Dough, WholeStage, ::testing::Values(engine::Size{768, 1024}, engine::Size{1080, 1920}),
                         viewName);
