/*
 * Drives the fifth step of the sauce stage, where the child stirs with the spoon. Each move that
 * puts the spoon tip over the stirring area raises a counter, kept as mixArea's opacity, and adds
 * spins to the five sprites in the bowl. The counter triggers the rest: the sauce is full after 85
 * moves, the loose ingredients gather at 30 and fade from 155, and 255 ends the stage. A move
 * outside stops every running action but keeps the count, so the tests mix inside and outside
 * moves to tell the two apart.
 */
#include "sauce_test.h"

using engine::Vec2;

class StirringTest : public SauceTest {
protected:
    // A fatal failure here keeps the test body from running, so each test can rely on being at the
    // spoon's step.
    void SetUp() override {
        SauceTest::SetUp();
        addAllIngredients();
        ASSERT_EQ(stage()->currentStep, 5);
    }
    // Running spins per sprite of the spin set, the same on all five.
    std::size_t spins() const {
        // Counts all running actions, not spins alone, so the five sprites agree only while no
        // other action, such as the fade that starts at 155, runs on some of them.
        const std::size_t n = spinSet().front()->runningActionCount();
        for (const engine::Sprite* s : spinSet()) EXPECT_EQ(s->runningActionCount(), n) << s->name();
        return n;
    }
};

TEST_F(StirringTest, SpoonTipFollowsTheFingerAndOnlyItsOverlapCounts) {
    Level_Screen_3* s = stage();
    grabSpoon();
    EXPECT_EQ(s->selectedTool, 5);
    EXPECT_TRUE(s->hintDown->isVisible());
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_EQ(s->spoonTool->zOrder(), 50);

    const Vec2 outside = outsidePoint();
    move(outside);
    EXPECT_FALSE(s->spoonDesk->isVisible());
    EXPECT_EQ(s->spoonTool->position(), outside);
    // The tip hangs 130 design units left of the finger and 250 below it, which is why stirPoint()
    // adds those amounts to the bowl's centre at (384, 350).
    EXPECT_EQ(s->spoonTip->position(), outside + design(-130, -250));
    EXPECT_EQ(counter(), 0);
    EXPECT_EQ(s->sauceSprite->opacity(), 0);
    // Picking up the spoon and moving outside leave the hint on; the first counting move removes
    // it.
    EXPECT_TRUE(s->hintDown->isVisible());

    stir(1);
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(s->sauceSprite->opacity(), 3);
    EXPECT_FALSE(s->hintDown->isVisible());
}

// Two spins per counting move while the sauce is fading in (to the 86th move), one after it;
// a move outside stops them all and the count starts again.
TEST_F(StirringTest, SpinsAddUpAndAllStopOnAMoveOutside) {
    grabSpoon();
    stir(1);
    EXPECT_EQ(spins(), 2u);
    const float before = stage()->sauceSprite->rotation();
    run(0.5f);
    EXPECT_NEAR(stage()->sauceSprite->rotation() - before, 100, 4);  // 2 x 100 degrees a second

    // Nine more moves on top of the first, two spins each: 10 * 2 = 20.
    stirTo(10);
    EXPECT_EQ(spins(), 20u);
    move(outsidePoint());
    EXPECT_EQ(spins(), 0u);
    EXPECT_EQ(counter(), 10);
    stir(1);
    EXPECT_EQ(spins(), 2u);

    struct Point {
        int counter;
        std::size_t spins;  // since the move outside at 10
        int sauceFull;
    };
    // The count since the outside move starts at 10, so 85 gives 75 * 2 = 150. Opacity is full at
    // 85, but only the 86th move finds it so and sets sauceFull, still adding two (152). From 87
    // on each move adds one: 120 gives 152 + 34 = 186.
    for (const Point& p : {Point{85, 150, 0}, Point{86, 152, 1}, Point{87, 153, 1}, Point{120, 186, 1}}) {
        stirTo(p.counter);
        EXPECT_EQ(spins(), p.spins) << "at " << p.counter;
        EXPECT_EQ(stage()->sauceFull, p.sauceFull) << "at " << p.counter;
        EXPECT_EQ(stage()->sauceSprite->opacity(), 255) << "at " << p.counter;
    }
    move(outsidePoint());
    EXPECT_EQ(spins(), 0u);
    stir(1);
    EXPECT_EQ(spins(), 1u);
}

TEST_F(StirringTest, SauceFadesInByThreeUntilFull) {
    grabSpoon();
    // Three per move gives 3, 87, 252 and 255; sauceFull is still 0 at 85 because it is set one
    // move later.
    for (const int moves : {1, 29, 84, 85}) {
        stirTo(moves);
        EXPECT_EQ(stage()->sauceSprite->opacity(), std::min(255, 3 * moves)) << "after " << moves;
        EXPECT_EQ(stage()->sauceFull, 0);
    }
}

TEST_F(StirringTest, LiftingTheFingerLeavesTheSpinsRunning) {
    Level_Screen_3* s = stage();
    grabSpoon();
    stir(5);
    up(stirPoint());
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_TRUE(s->spoonDesk->isVisible());
    EXPECT_EQ(s->spoonTool->position(), design(5000, 5000));
    EXPECT_EQ(s->spoonTool->file(), "spoon_02.png");
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(spins(), 10u);
    const float before = s->saltInBowl->rotation();
    run(1.0f);
    // Five moves left ten spins of 100 degrees a second each, so one second turns the sprite by
    // 1000; the angle is not wrapped at 360.
    EXPECT_NEAR(s->saltInBowl->rotation() - before, 1000, 20);

    // Picked up again: the counter kept its value; the first move outside stops everything.
    grabSpoon();
    // Picking up the spoon neither adds spins nor stops them.
    EXPECT_EQ(spins(), 10u);
    move(outsidePoint());
    EXPECT_EQ(spins(), 0u);
    EXPECT_EQ(counter(), 5);
}

TEST_F(StirringTest, CounterActsAtExactly30And155) {
    Level_Screen_3* s = stage();
    const std::vector<engine::Sprite*> loose = {s->tomatoInBowl, s->pepperInBowl, s->marjoramInBowl, s->saltInBowl};
    std::vector<Vec2> home;
    for (const engine::Sprite* n : loose) home.push_back(n->position());

    grabSpoon();
    // One move short of the threshold, each loose sprite still lies where it was dropped.
    stirTo(29);
    for (std::size_t i = 0; i < loose.size(); ++i) EXPECT_EQ(loose[i]->position(), home[i]) << loose[i]->name();
    stir(1);
    // From here the four share the centre of the stirring area, so they turn around the same point
    // as the sauce.
    for (const engine::Sprite* n : loose) EXPECT_EQ(n->position(), s->mixArea->position()) << n->name();
    EXPECT_EQ(s->mixArea->position(), design(384, 350));

    stirTo(154);
    // Waiting longer than the one-second fade at 154 shows that none has begun; the same wait
    // after the next move sees it complete.
    run(1.1f);
    for (const engine::Sprite* n : loose) EXPECT_EQ(n->opacity(), 255) << n->name();
    stir(1);
    run(1.1f);
    for (const engine::Sprite* n : loose) EXPECT_EQ(n->opacity(), 0) << n->name();
    EXPECT_EQ(s->sauceSprite->opacity(), 255);
    EXPECT_EQ(s->currentStep, 5);
}

TEST_F(StirringTest, MoveOutsideWithinASecondOf155FreezesTheFadeForGood) {
    Level_Screen_3* s = stage();
    grabSpoon();
    stirTo(155);
    run(0.5f);
    // Stopping the spins stops all actions on the sprites, and the fade is one of them, so it
    // halts about halfway.
    move(outsidePoint());
    const int frozen = s->saltInBowl->opacity();
    EXPECT_GT(frozen, 0);
    EXPECT_LT(frozen, 255);
    run(2.0f);
    // The fade starts only when the counter is exactly 155, so going on to 200 does not start it
    // again.
    stirTo(200);
    run(1.1f);
    for (const engine::Sprite* n : {s->tomatoInBowl, s->pepperInBowl, s->marjoramInBowl, s->saltInBowl}) {
        EXPECT_NEAR(n->opacity(), frozen, 1) << n->name();
    }
}

TEST_F(StirringTest, The255thMoveFinishesTheStageAndTheCounterStops) {
    Level_Screen_3* s = stage();
    grabSpoon();
    // The last count before the end: the step and the sauce picture must not have changed yet.
    stirTo(254);
    EXPECT_EQ(s->currentStep, 5);
    EXPECT_EQ(s->sauceSprite->file(), "L3_mix_01.png");
    const int stars = log.count("effect", "file", "Complete.mp3");

    stir(1);
    EXPECT_EQ(counter(), 255);
    EXPECT_EQ(s->currentStep, 6);
    EXPECT_EQ(s->sauceSprite->file(), "L3_mix_02.png");
    // The end stops the spins by itself, with no move outside.
    EXPECT_EQ(spins(), 0u);
    EXPECT_EQ(log.count("effect", "file", "Complete.mp3"), stars + 1);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_TRUE(s->spoonDesk->isVisible());
    EXPECT_EQ(s->spoonTool->position(), design(5000, 5000));
    const float angle = s->sauceSprite->rotation();

    stir(5);  // the same finger goes on: nothing answers
    up(stirPoint());
    tap(centre(s->spoonDesk));
    EXPECT_EQ(counter(), 255);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_FLOAT_EQ(s->sauceSprite->rotation(), angle);

    // The five moves, the lift and the tap took about 0.13 s at one frame per event. The fanfare
    // is due a second after the last counting move, so it falls between this check at 0.93 s and
    // the next at 1.13 s.
    run(0.8f);  // 0.93 s since the last counting move
    EXPECT_EQ(log.count("effect", "file", "level_complete.mp3"), 0);
    run(0.2f);
    EXPECT_EQ(log.count("effect", "file", "level_complete.mp3"), 1);
    run(1.0f);
    EXPECT_EQ(s->completionButton->position(), design(384, 410));
    tapNode(s->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_4"), 1);
}

// The whole stage on a tall phone, where design points and boxes are squeezed sideways.
TEST_F(SauceTest, WholeStageOnATallPhoneLeadsToStageFour) {
    start(&createLevelScreen3Scene, {1080, 1920});
    addAllIngredients();
    ASSERT_EQ(stage()->currentStep, 5);
    EXPECT_FLOAT_EQ(stage()->tomatoInBowl->scaleX(), 0.75f);
    grabSpoon();
    stirTo(255);
    EXPECT_EQ(stage()->currentStep, 6);
    // The button has landed about two seconds after the last counting move; tapped earlier it
    // would still be on its way.
    run(2.1f);
    tapNode(stage()->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_4"), 1);
}
