/*
 * Checks how stage 1 stands before anything is poured: what is seen or parked off screen, how the
 * hints move, and in which layer each node lies. DoughViews replaces the fixture's start with one
 * at the parameter's view size. Expected points go through design(), which scales 768x1024
 * coordinates to the visible size, so the same numbers serve both views. The plain DoughTest cases
 * run at the default size.
 */
#include "dough_test.h"

using engine::Rect;
using engine::Vec2;

class DoughViews : public DoughTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override { startAt(GetParam()); }
};

TEST_P(DoughViews, OnlyTheHintUnderTheFlourIsSeenAndTheBowlIsEmpty) {
    Level_Screen_1* s = stage();
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_TRUE(s->hintUp->isVisible());
    EXPECT_EQ(s->hintUp->position(), design(65, 680));
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_FALSE(s->powderParticles->isVisible());
    for (const engine::Sprite* layer :
         {s->flourInBowl, s->wetFlourInBowl, s->doughSprite, s->oilInBowl, s->sugarInBowl, s->saltInBowl}) {
        EXPECT_EQ(layer->opacity(), 0) << layer->name();
    }
    const Rect screen{0, 0, s->visibleSize.width, s->visibleSize.height};
    // These nodes are out of sight because of where they stand, so the test compares their boxes
    // with the screen and does not rely on their visible flags.
    for (const engine::Node* away : std::initializer_list<const engine::Node*>{s->waterStream, s->oilStream, s->powderStream,
                                     s->powderParticles, s->flourTool, s->waterTool, s->oilTool, s->sugarTool,
                                     s->saltTool, s->spoonTool}) {
        EXPECT_FALSE(away->boundingBox().intersectsRect(screen)) << away->name();
    }
    // The scene is scaled to the view: the bowl stays where it is on the design screen.
    EXPECT_EQ(s->bowlSprite->position(), design(384, 357));
    EXPECT_FLOAT_EQ(s->bowlSprite->boundingBox().size.width, 440 * s->scaleX);
}

TEST_P(DoughViews, HintsBobBetweenTheirPoints) {
    // The checks fall at 0.3, 0.5, 0.6 and 1.0 s. The down hint takes 0.3 s for each way (625,
    // then 615) and the up hint 0.5 s (670, then 680), so the two drift in and out of step. The
    // down hint moves even while it is hidden.
    run(0.3f);
    EXPECT_TRUE(near(stage()->hintDown->position(), design(384, 625)));
    run(0.2f);
    EXPECT_TRUE(near(stage()->hintUp->position(), design(65, 670)));
    run(0.1f);
    EXPECT_TRUE(near(stage()->hintDown->position(), design(384, 615)));
    run(0.4f);
    EXPECT_TRUE(near(stage()->hintUp->position(), design(65, 680)));
}

INSTANTIATE_TEST_SUITE_P(Dough, DoughViews, ::testing::Values(engine::Size{768, 1024}, engine::Size{1080, 1920}),
                         viewName);

TEST_F(DoughTest, NodesAreNamedAfterTheirMembersInTheirLayers) {
    Level_Screen_1* s = stage();
    struct Row {
        const engine::Node* node;
        const char* name;
        int z;
    };
    for (const Row& r : {Row{s->bgSprite, "bgSprite", 0}, Row{s->bowlRimSprite, "bowlRimSprite", 2},
                         Row{s->mixArea, "mixArea", -1}, Row{s->spoonTip, "spoonTip", -1},
                         Row{s->flourTool, "flourTool", 0}, Row{s->oilTool, "oilTool", 0},
                         Row{s->waterTool, "waterTool", 3}, Row{s->spoonTool, "spoonTool", 3},
                         Row{s->waterStream, "waterStream", 100}, Row{s->powderParticles, "powderParticles", 100},
                         Row{s->hintUp, "hintUp", 9}}) {
        EXPECT_EQ(r.node->name(), r.name);
        EXPECT_EQ(r.node->zOrder(), r.z) << r.name;
        // The lookup has to return this very node, so a second node with the same name found
        // earlier would fail here.
        EXPECT_EQ(s->findByName(r.name), r.node);
    }
    // Under the opaque background: never seen, only their boxes count.
    EXPECT_EQ(s->mixArea->opacity(), 255);
    EXPECT_FLOAT_EQ(s->mixArea->scaleX(), 1.2f * s->scaleX);
    // The stream's horizontal scale follows the stage's vertical factor, unlike mixArea above,
    // which uses the horizontal one.
    EXPECT_FLOAT_EQ(s->waterStream->scaleX(), s->scaleY);
    EXPECT_FLOAT_EQ(s->saltTool->rotation(), -50);
    EXPECT_EQ(s->saltTool->anchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_EQ(s->spoonTool->anchorPoint(), (Vec2{1, 1}));
}

TEST_F(DoughTest, ToolsComeToTheFrontWhenPickedUpAndStayThere) {
    Level_Screen_1* s = stage();
    down(centreOf(s->flourDesk));
    EXPECT_EQ(s->flourTool->zOrder(), 50);
    EXPECT_EQ(s->sortedChildren().back()->zOrder(), 100);  // streams and the panel stay over it
    up(centreOf(s->flourDesk));
    // Lifting the finger parks the tool again but does not give it back its old order of 0.
    EXPECT_EQ(s->flourTool->zOrder(), 50);
}
