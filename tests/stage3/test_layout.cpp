/*
 * Checks how the sauce stage looks before anything is touched: what is hidden and by which means,
 * where the tools are parked, and how positions and scales follow the view size. It also restarts
 * the stage from the menu to see that a new one begins afresh.
 */
#include "sauce_test.h"

using engine::Vec2;

TEST_F(SauceTest, StartsWithAnEmptyBowlAndTheHintUnderTheSalt) {
    Level_Screen_3* s = stage();
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_EQ(s->sauceFull, 0);
    for (const engine::Sprite* n : {s->sauceSprite, s->mixArea, s->pepperInBowl, s->marjoramInBowl, s->saltInBowl}) {
        EXPECT_EQ(n->opacity(), 0) << n->name();
    }
    // The tomato is hidden by its zero scale, not by opacity like the others, because the pour
    // makes it grow.
    EXPECT_EQ(s->tomatoInBowl->opacity(), 255);
    EXPECT_EQ(s->tomatoInBowl->scaleX(), 0);
    EXPECT_EQ(s->tomatoInBowl->scaleY(), 0);
    // mixArea's opacity serves as the stirring counter, so it must lie under the background, where
    // a rising value is not seen.
    EXPECT_EQ(s->mixArea->zOrder(), -1);
    EXPECT_EQ(s->spoonTip->zOrder(), -1);

    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_TRUE(s->hintUp->isVisible());
    EXPECT_EQ(s->hintUp->position(), design(150, 675));
    // One bob is ten design units up in half a second and the same back, so a full second returns
    // to the start.
    run(0.5f);
    EXPECT_EQ(s->hintUp->position(), design(150, 685));
    run(0.5f);
    EXPECT_EQ(s->hintUp->position(), design(150, 675));

    EXPECT_EQ(s->sauceStream->position(), design(5000, 5000));
    EXPECT_EQ(s->sauceStream->color(), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(log.count("host", "message", "LoadingChartboost"), 1);
}

TEST_F(SauceTest, ToolsHangAsTheyAreHeld) {
    Level_Screen_3* s = stage();
    // The anchor is the point that sits at the tool's position: the middle of the left edge for
    // the salt, the top right corner for the spoon.
    EXPECT_EQ(s->saltTool->anchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_FLOAT_EQ(s->saltTool->rotation(), -50);
    EXPECT_EQ(s->spoonTool->anchorPoint(), (Vec2{1, 1}));
    struct ToolZ {
        int step;
        int z;
    };
    for (const ToolZ& t : {ToolZ{1, 0}, ToolZ{2, 3}, ToolZ{3, 0}, ToolZ{4, 3}, ToolZ{5, 3}}) {
        EXPECT_EQ(tool(t.step)->zOrder(), t.z) << "tool " << t.step;
        EXPECT_GT(tool(t.step)->boundingBox().minX(), s->visibleSize.width) << "tool " << t.step;
    }
}

// On a tall phone the view is narrower than the design: positions follow the design points and
// sprites take (scaleX, scaleY), the stream one uniform scaleY.
TEST_F(SauceTest, LayoutFollowsTheViewOnATallPhone) {
    // Replaces the stage that SetUp started. The view keeps its height of 1024, so its width is
    // 1024 * 1080 / 1920 = 576 and scaleX is 576 / 768 = 0.75; the bowl's 384 becomes 288.
    start(&createLevelScreen3Scene, {1080, 1920});
    Level_Screen_3* s = stage();
    ASSERT_FLOAT_EQ(s->visibleSize.width, 576);
    EXPECT_FLOAT_EQ(s->scaleX, 0.75f);
    EXPECT_FLOAT_EQ(s->scaleY, 1.0f);
    EXPECT_EQ(s->bowlSprite->position(), design(384, 350));
    EXPECT_EQ(s->marjoramDesk->position(), design(630, 790));
    EXPECT_FLOAT_EQ(s->bowlSprite->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(s->bowlSprite->scaleY(), 1.0f);
    EXPECT_FLOAT_EQ(s->sauceStream->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(s->sauceStream->scaleY(), 1.0f);
    // The button waits above the top edge until the stage is finished.
    EXPECT_GT(s->completionButton->boundingBox().minY(), s->visibleSize.height);
}

TEST_F(SauceTest, EveryCreationSendsLoadingChartboostOnceRestartsToo) {
    tapButton(stage()->settingsButton);
    run(0.5f);
    tapButton(stage()->restartButton);
    run(0.6f);
    // One message from the first stage and one from the restarted one.
    EXPECT_EQ(log.count("host", "message", "LoadingChartboost"), 2);
    EXPECT_EQ(log.count("running", "name", "Level_Screen_3"), 2);
    EXPECT_EQ(stage()->currentStep, 1);
}
