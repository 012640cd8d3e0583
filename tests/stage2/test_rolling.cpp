/*
 * Plays stage 2, where the pin is dragged over the dough until it is flat. The opacity of rollArea
 * is the counter: each qualifying move takes one from 255, whatever its length, and the dough's
 * picture changes on the way down. At 0 the step becomes 2, the pin slides home by itself and a
 * panel leads on to stage 3. Moves reach the pin only in a touch that began on it, so grab() must
 * come before roll().
 */
#include "shell/scenes.h"
#include "stages/stage2/level_screen_2.h"
#include "support/game_test.h"

using engine::Vec2;

class RollingTest : public GameTest {
protected:
    void SetUp() override { start(&createLevelScreen2Scene); }
    Level_Screen_2* stage() const { return layer<Level_Screen_2>(); }

    // Read afresh at each call, so grab() also finds the pin while it is away from home.
    Vec2 pin() const { return stage()->rollingPin->boundingBox().centre(); }
    Vec2 dough() const { return stage()->bunSprite->position(); }
    // A point beside the dough, away from the pin's home, where the probe cannot reach the dough.
    Vec2 beside() const { return {stage()->rollArea->boundingBox().maxX() + 60, 200}; }

    void grab() { down(pin()); }
    // n qualifying moves back and forth over the dough.
    void roll(int n) {
        // The moves alternate 20 points right and left of the dough's centre, so each one really
        // changes the finger's place and stays over the dough.
        for (int i = 0; i < n; ++i) move(dough() + Vec2{static_cast<float>(i % 2 ? -20 : 20), 0});
    }
    int counter() const { return stage()->rollArea->opacity(); }
};

TEST_F(RollingTest, LayoutAsBuilt) {
    Level_Screen_2* s = stage();
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_EQ(s->bunSprite->position(), (Vec2{380, 502}));
    EXPECT_EQ(s->rollArea->zOrder(), -1);
    EXPECT_EQ(s->pinProbe->zOrder(), -1);
    EXPECT_EQ(counter(), 255);
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_TRUE(s->hintUp->isVisible());
    run(0.5f);
    EXPECT_EQ(s->hintUp->position(), (Vec2{384, 731}));
}

TEST_F(RollingTest, TouchElsewhereChangesNothing) {
    // The touch starts away from the pin, so passing over the dough later neither takes the pin
    // nor counts.
    down(beside());
    move(dough());
    up(dough());
    EXPECT_EQ(stage()->selectedTool, 0);
    EXPECT_EQ(counter(), 255);
    EXPECT_TRUE(stage()->hintUp->isVisible());
}

TEST_F(RollingTest, MovesBesideTheDoughMoveThePinWithoutCounting) {
    grab();
    move(beside());
    EXPECT_EQ(stage()->rollingPin->position(), beside());
    EXPECT_EQ(counter(), 255);
    // The down hint stays through moves beside the dough and goes with the first one that counts.
    EXPECT_TRUE(stage()->hintDown->isVisible());
    move(dough());
    EXPECT_EQ(counter(), 254);
    EXPECT_FALSE(stage()->hintDown->isVisible());
}

TEST_F(RollingTest, PicturesChangeAfterExactMoveCounts) {
    grab();
    struct Step {
        int moves;  // qualifying moves so far
        const char* picture;
    };
    // The pictures change at 63, 127 and 191 moves, where the counter reaches 192, 128 and 64.
    // Each change is checked one move before and on the move itself.
    for (const Step& st : {Step{62, "bun_01.png"}, Step{63, "bun_02.png"}, Step{126, "bun_02.png"},
                           Step{127, "bun_03.png"}, Step{190, "bun_03.png"}, Step{191, "bun_04.png"},
                           Step{254, "bun_04.png"}}) {
        // 255 - counter() is the number of moves made so far, so only the missing ones are added:
        // 62 first, then 1 and 63 by turns.
        roll(st.moves - (255 - counter()));
        EXPECT_EQ(stage()->bunSprite->file(), st.picture) << "after " << st.moves;
        EXPECT_EQ(stage()->currentStep, 1);
    }
    roll(1);
    EXPECT_EQ(stage()->bunSprite->file(), "bun_05.png");
    EXPECT_EQ(stage()->currentStep, 2);
    EXPECT_EQ(log.effects().back(), "Complete.mp3");
}

TEST_F(RollingTest, FinishInMidDragSendsThePinHomeAndTheRestOfTheTouchDoesNothing) {
    grab();
    roll(255);
    Level_Screen_2* s = stage();
    // The slide home is over after 0.25 s, although the finger is still down.
    run(0.25f);
    EXPECT_EQ(s->rollingPin->position(), (Vec2{384, 820}));
    move(dough());
    EXPECT_EQ(s->rollingPin->position(), (Vec2{384, 820}));
    EXPECT_EQ(counter(), 0);
    up(dough());
    EXPECT_EQ(s->currentStep, 2);
    run(1.0f);  // the panel drops in
    run(1.0f);
    EXPECT_EQ(s->completionButton->position(), (Vec2{384, 410}));
    tapNode(s->completionButton);
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_3"), 1);
}

// Grabbed again while it slides home, the pin stays with the finger.
TEST_F(RollingTest, GrabbingThePinStopsItsMoveHome) {
    grab();
    move(beside());
    up(beside());
    // Stops in the middle of the slide. The two asserts make sure the pin has left the finger's
    // point and is not yet home, otherwise the grab would prove nothing.
    run(0.05f);
    ASSERT_NE(stage()->rollingPin->position(), beside());
    ASSERT_NE(stage()->rollingPin->position(), (Vec2{384, 820}));
    grab();
    EXPECT_EQ(stage()->rollingPin->runningActionCount(), 0u);
    const Vec2 finger = beside() + Vec2{0, 100};
    move(finger);
    // Longer than the slide takes, so a move that had not been stopped would have pulled the pin
    // away from the finger by now.
    run(0.3f);
    EXPECT_EQ(stage()->rollingPin->position(), finger);
}

TEST_F(RollingTest, HintUpGoneForGoodAtTheFirstGrab) {
    tap(pin());
    run(1.0f);
    EXPECT_FALSE(stage()->hintUp->isVisible());
    // The hint's motion is stopped as well, not just hidden.
    EXPECT_EQ(stage()->hintUp->runningActionCount(), 0u);
    EXPECT_FALSE(stage()->hintDown->isVisible());
    EXPECT_EQ(stage()->selectedTool, 0);
}

TEST_F(RollingTest, CounterKeptBetweenStrokesAndFreshAfterRestart) {
    grab();
    roll(40);
    up(dough());
    run(0.3f);
    EXPECT_EQ(stage()->rollingPin->position(), (Vec2{384, 820}));
    grab();
    roll(10);
    // 255 - 40 - 10: the lift and the slide home in between cost nothing and reset nothing.
    EXPECT_EQ(counter(), 205);
    up(dough());
    tapNode(stage()->settingsButton);
    run(0.5f);
    tapNode(stage()->restartButton);
    // Enough for the change of scene, after which stage() returns the new stage with a full
    // counter.
    run(0.6f);
    EXPECT_EQ(counter(), 255);
    EXPECT_EQ(stage()->bunSprite->file(), "bun_01.png");
}
