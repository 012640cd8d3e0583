/*
 * Plays the first four steps of the sauce stage and checks what each one leaves behind. A table
 * gives one row per ingredient, and a parameterized test drags that ingredient to the bowl, then
 * looks at the stage just before and just after its sequence ends. Later steps depend on earlier
 * ones, so the fixture first plays the earlier ingredients in order. The plain tests after it look
 * inside the salt and tomato timelines, and cover drags that miss, desks touched out of turn and
 * leaving by the menu.
 */
#include "sauce_test.h"

using engine::Vec2;

namespace {

// Points are design points (768 x 1024) and go through design() before they are compared with a
// node's position.
struct IngredientCase {
    int step;
    Vec2 sequencePoint;  // where the tool jumps when it meets the bowl
    float resume;        // seconds from the start of the sequence
    const char* particles;  // two bursts; none for the pour
    float toolAngleAfter;
    Vec2 nextHint;
};

// A row's nextHint belongs to the step after it, so the last row points at the spoon's place, not
// at a fifth ingredient.
const IngredientCase kIngredients[] = {
    {1, {458, 548}, 2.5f, "Solt_Part.plist", -50, {300, 675}},
    {2, {358, 548}, 2.5f, "Papper_Part.plist", 0, {450, 675}},
    {3, {542, 422}, 3.5f, nullptr, -50, {630, 675}},
    {4, {358, 448}, 2.5f, "Marjoram_Part.plist", 0, {698, 320}},
};

}  // namespace

class IngredientTest : public SauceTest, public ::testing::WithParamInterface<IngredientCase> {
protected:
    // Waits 3.6 s after each ingredient because the longest sequence, the tomato's, holds touches
    // for 3.5 s; a shorter wait would let the next drag fall into the pause and be lost.
    void playUpTo(int step) {
        for (int earlier = 1; earlier < step; ++earlier) {
            dragToBowl(earlier);
            run(3.6f);
        }
        ASSERT_EQ(stage()->currentStep, step);
    }
    // Takes steps 1 to 4 only: the spoon of step 5 has no sprite lying in the bowl.
    engine::Sprite* inBowl(int step) const {
        engine::Sprite* const sprites[] = {stage()->saltInBowl, stage()->pepperInBowl, stage()->tomatoInBowl,
                                           stage()->marjoramInBowl};
        return sprites[step - 1];
    }
};

TEST_P(IngredientTest, SequenceRunsWithTouchesPausedAndAdvancesTheStep) {
    const IngredientCase& c = GetParam();
    playUpTo(c.step);
    Level_Screen_3* s = stage();
    // The earlier ingredients have each played this sound already, so step 3 starts from 2 and
    // must end at 3.
    const int starsBefore = log.count("effect", "file", "Complete.mp3");

    // Meeting the bowl anywhere: the tool jumps to its fixed point.
    dragTo(c.step, centre(s->bowlSprite) + Vec2{60, 40});
    ASSERT_TRUE(paused());
    EXPECT_EQ(tool(c.step)->position(), design(c.sequencePoint.x, c.sequencePoint.y));
    EXPECT_FALSE(desk(c.step)->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(s->selectedTool, c.step);

    // Touches during the sequence reach nothing on the stage.
    if (c.step < 4) tap(centre(desk(c.step + 1)));
    EXPECT_EQ(s->selectedTool, c.step);

    // Brackets the end of the sequence: for salt 2.35 s is still inside its 2.5 s and 2.55 s is
    // past it. The few frames taken by the lift and the tap above fit in the 0.15 s margin.
    run(c.resume - 0.15f);
    EXPECT_EQ(s->currentStep, c.step);
    EXPECT_TRUE(paused());
    run(0.2f);
    EXPECT_FALSE(paused());
    EXPECT_EQ(s->currentStep, c.step + 1);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_EQ(tool(c.step)->position(), design(5000, 5000));
    EXPECT_TRUE(desk(c.step)->isVisible());
    EXPECT_FLOAT_EQ(tool(c.step)->rotation(), c.toolAngleAfter);
    EXPECT_EQ(log.count("effect", "file", "Complete.mp3"), starsBefore + 1);
    // hintUp bobs between the next step's two points (it started a few frames ago).
    EXPECT_TRUE(s->hintUp->isVisible());
    EXPECT_FLOAT_EQ(s->hintUp->position().x, design(c.nextHint.x, 0).x);
    EXPECT_GE(s->hintUp->position().y, design(0, c.nextHint.y).y);
    EXPECT_LE(s->hintUp->position().y, design(0, c.nextHint.y + 10).y);
    // A single action means one bob; a second one started on top would make the hint drift.
    EXPECT_EQ(s->hintUp->runningActionCount(), 1u);

    EXPECT_EQ(inBowl(c.step)->opacity(), 255);
    if (c.particles) {
        EXPECT_EQ(emittersOf(c.particles), 2);
    } else {
        // The tomato has no bursts. Its sprite grows from zero to the stage's scale instead, and
        // the stream must be hidden, parked and stopped.
        EXPECT_FLOAT_EQ(s->tomatoInBowl->scaleX(), s->scaleX);
        EXPECT_FLOAT_EQ(s->tomatoInBowl->scaleY(), s->scaleY);
        EXPECT_FALSE(s->sauceStream->isVisible());
        EXPECT_EQ(s->sauceStream->position(), design(5000, 5000));
        EXPECT_EQ(s->sauceStream->runningActionCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Sauce, IngredientTest, ::testing::ValuesIn(kIngredients),
                         [](const ::testing::TestParamInfo<IngredientCase>& p) {
                             return "step" + std::to_string(p.param.step);
                         });

// With bursts at 0.5 s and 1.5 s, the checks at about 0.4, 0.6 and 1.6 s see 0, 1 and 2 emitters.
TEST_F(SauceTest, ShakeBurstsAtHalfAndOneAndAHalfSecondsFromTheirPoint) {
    dragToBowl(1);
    run(0.4f);
    EXPECT_EQ(emittersOf("Solt_Part.plist"), 0);
    run(0.2f);
    EXPECT_EQ(emittersOf("Solt_Part.plist"), 1);
    EXPECT_EQ(stage()->saltParticles->position(), design(389, 507));
    EXPECT_FLOAT_EQ(stage()->saltParticles->scale(), 1.0f);
    engine::ParticleEmitter* first = stage()->saltParticles;
    run(1.0f);
    EXPECT_EQ(emittersOf("Solt_Part.plist"), 2);
    // Both emitters are still children of the stage, so different pointers prove that the second
    // burst made its own and saltParticles moved on to it.
    EXPECT_NE(stage()->saltParticles, first);
    // The shaker swings down to -150 and back twice.
    EXPECT_LT(stage()->saltTool->rotation(), -50);
}

// Samples the pour at about 0.9, 1.1 and 1.4 s: the stream arrives between the first two, and the
// tomato starts to grow only after it.
TEST_F(SauceTest, TomatoStreamAndGrowthFollowTheirTimeline) {
    for (int step = 1; step <= 2; ++step) {
        dragToBowl(step);
        run(2.6f);
    }
    Level_Screen_3* s = stage();
    dragToBowl(3);
    run(0.9f);
    EXPECT_EQ(s->sauceStream->position(), design(5000, 5000));
    run(0.2f);
    EXPECT_EQ(s->sauceStream->position(), design(454, 370));
    EXPECT_EQ(s->sauceStream->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(s->tomatoInBowl->scaleX(), 0);
    run(0.3f);
    EXPECT_GT(s->tomatoInBowl->scaleX(), 0);
    EXPECT_LT(s->tomatoInBowl->scaleX(), s->scaleX);
    // The stream alternates between two pictures, and which one shows depends on the exact frame,
    // so either will do.
    EXPECT_TRUE(s->sauceStream->file() == "oil_animation_01.png" || s->sauceStream->file() == "oil_animation_02.png");
}

TEST_F(SauceTest, DragEndingAwayFromTheBowlPutsTheToolBackWithoutAHint) {
    Level_Screen_3* s = stage();
    const Vec2 away = design(650, 950);
    dragTo(1, away);
    EXPECT_FALSE(paused());
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_TRUE(s->saltDesk->isVisible());
    EXPECT_EQ(s->saltTool->position(), design(5000, 5000));
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_FALSE(s->hintUp->isVisible());
    // Putting the tool back does not restore its draw order: the salt tool starts at 0 and keeps
    // the 50 it got when picked up.
    EXPECT_EQ(s->saltTool->zOrder(), 50);

    // A touch without a move: picked up, then put back; still no hint until the salt is in.
    tap(centre(s->saltDesk));
    // Long enough for a hint started late to show itself.
    run(1.0f);
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    dragToBowl(1);
    run(2.6f);
    EXPECT_TRUE(s->hintUp->isVisible());
}

TEST_F(SauceTest, OtherDesksAndThePanelButtonDoNothingBeforeTheirTime) {
    Level_Screen_3* s = stage();
    for (int step = 2; step <= 5; ++step) {
        dragTo(step, centre(s->bowlSprite));
        EXPECT_EQ(s->selectedTool, 0) << "desk " << step;
        EXPECT_TRUE(desk(step)->isVisible()) << "desk " << step;
        // A tool that was never picked up stays parked beyond the right edge of the view.
        EXPECT_GT(tool(step)->boundingBox().minX(), s->visibleSize.width) << "desk " << step;
    }
    // Moving the button into view makes the tap really hit it, so the step alone keeps the stage
    // from leaving.
    s->completionButton->setPosition(design(384, 410));  // where it would land
    tapNode(s->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_4"), 0);
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_TRUE(s->hintUp->isVisible());
}

TEST_F(SauceTest, SettingsMenuAnswersDuringASequenceAndHomeDropsIt) {
    // The stage's own listener is paused from here on, so the taps below get through only because
    // the menu does not depend on it.
    dragToBowl(1);
    ASSERT_TRUE(paused());
    tapButton(stage()->settingsButton);
    EXPECT_FALSE(stage()->settingsClosed);
    run(0.5f);
    tapButton(stage()->homeButton);
    run(0.6f);
    EXPECT_EQ(layer<Level_Screen_3>(), nullptr);  // the title scene runs
    run(3.0f);  // the salt's timers went with the stage
    EXPECT_EQ(log.count("effect", "file", "Complete.mp3"), 0);
}
