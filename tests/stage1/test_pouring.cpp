/*
 * Follows each ingredient from its desk item to the bowl. dragToBowl() returns just after the pour
 * has started, so the run() times that follow are measured from there, while pour() also waits for
 * the end. During a pour the stage's own touch listener is paused; currentStep moves on and
 * selectedTool returns to 0 only when the sequence is over. Tools and streams that are not in use
 * are parked at design(5000, 5000).
 */
#include "dough_test.h"

using engine::Vec2;

TEST_F(DoughTest, AnotherStepsDeskItemOrTheButtonEarlyDoesNothing) {
    Level_Screen_1* s = stage();
    // The panel's button is above the screen during play; bring it down to where a finger can be.
    s->completionButton->setPosition(design(384, 200));
    for (const engine::Node* n : std::initializer_list<const engine::Node*>{s->waterDesk, s->oilDesk, s->sugarDesk,
                                  s->saltDesk, s->spoonDesk, s->completionButton}) {
        down(centreOf(n));
        move(bowl());
        up(bowl());
        EXPECT_EQ(s->selectedTool, 0) << n->name();
        EXPECT_TRUE(s->hintUp->isVisible()) << n->name();
    }
    // Time for a wrongly started pour or scene change to show itself before the checks below.
    run(1.0f);
    EXPECT_EQ(s->currentStep, 1);
    EXPECT_EQ(engine::runtime().runningScene()->children().front().get(), s);
    EXPECT_FALSE(engine::runtime().inTransition());
    EXPECT_TRUE(log.effects().empty());
}

TEST_F(DoughTest, TouchAndLiftWithoutMovingLeavesNoHintUntilThePour) {
    Level_Screen_1* s = stage();
    // The touch alone plays the sound and ends the up hint for this step. The desk item gives way
    // to the tool only at the first move, so here it stays visible.
    tap(centreOf(s->flourDesk));
    EXPECT_EQ(log.effects(), std::vector<std::string>{"Pimple Burst.mp3"});
    run(1.0f);
    EXPECT_FALSE(s->hintUp->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(s->hintUp->runningActionCount(), 0u);
    EXPECT_TRUE(s->flourDesk->isVisible());
    EXPECT_EQ(s->selectedTool, 0);
    pour(1);
    EXPECT_TRUE(s->hintUp->isVisible());
    // The hint that was stopped above is moving again, now under the item of step 2 at x = 233.
    EXPECT_TRUE(bobsBetween(s->hintUp, design(233, 680), design(233, 670)));
}

TEST_F(DoughTest, DragReleasedAwayFromTheBowlPutsTheToolBack) {
    Level_Screen_1* s = stage();
    down(centreOf(s->flourDesk));
    EXPECT_TRUE(s->hintDown->isVisible());
    const Vec2 aside = design(700, 950);
    move(aside);
    EXPECT_FALSE(s->flourDesk->isVisible());
    EXPECT_EQ(s->flourTool->position(), aside);
    EXPECT_EQ(s->selectedTool, 1);
    up(aside);
    EXPECT_TRUE(s->flourDesk->isVisible());
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(s->flourTool->position(), design(5000, 5000));
    EXPECT_EQ(s->selectedTool, 0);
    EXPECT_EQ(s->currentStep, 1);
    // It can be picked up again at once.
    pour(1);
    EXPECT_EQ(s->currentStep, 2);
}

TEST_F(DoughTest, DuringAPourTheStageIgnoresTouchesButTheMenuAnswers) {
    Level_Screen_1* s = stage();
    dragToBowl(1);
    const Vec2 pouring = s->flourTool->position();
    EXPECT_EQ(pouring, design(456, 528));
    // Still 1 although dragToBowl() has lifted the finger: a lift during the pour does not put the
    // tool back.
    EXPECT_EQ(s->selectedTool, 1);
    down(centreOf(s->flourDesk));
    move(design(700, 950));
    up(design(700, 950));
    tap(centreOf(s->waterDesk));
    EXPECT_EQ(s->flourTool->position(), pouring);
    EXPECT_EQ(s->selectedTool, 1);
    // The menu takes its touches apart from the stage's paused listener, so it opens in the middle
    // of the pour.
    tapButton(s->settingsButton);
    EXPECT_FALSE(s->settingsClosed);
    run(3.5f);
    EXPECT_EQ(s->currentStep, 2);
    EXPECT_EQ(s->selectedTool, 0);
    tap(centreOf(s->waterDesk));  // the stage answers again, and this touch closes the menu
    EXPECT_TRUE(s->settingsClosed);
}

TEST_F(DoughTest, AFlourPourStepByStep) {
    Level_Screen_1* s = stage();
    dragToBowl(1);
    EXPECT_FALSE(s->hintDown->isVisible());
    EXPECT_EQ(s->powderParticles->position(), design(388, 539));
    // The particles are already placed at the start but stay hidden until the powder flows.
    EXPECT_FALSE(s->powderParticles->isVisible());
    run(1.0f);
    EXPECT_FLOAT_EQ(s->flourTool->rotation(), -50);
    EXPECT_TRUE(s->powderStream->isVisible());
    EXPECT_EQ(s->powderStream->position(), design(382, 474));
    EXPECT_TRUE(s->powderParticles->isVisible());
    // At 3.4 s the flour is fully shown but the step has not changed; by 3.6 s it has. That is why
    // pour() waits 3.6 s for this ingredient.
    run(2.4f);
    EXPECT_EQ(s->flourInBowl->opacity(), 255);
    EXPECT_EQ(s->currentStep, 1);
    run(0.2f);
    EXPECT_EQ(s->currentStep, 2);
    EXPECT_FALSE(s->powderStream->isVisible());
    EXPECT_EQ(s->powderStream->position(), design(5000, 5000));
    EXPECT_FALSE(s->powderParticles->isVisible());
    EXPECT_EQ(s->flourTool->position(), design(5000, 5000));
    EXPECT_FLOAT_EQ(s->flourTool->rotation(), 0);
    EXPECT_EQ(log.effects().back(), "Complete.mp3");
}

TEST_F(DoughTest, BowlContentsAfterEachStep) {
    Level_Screen_1* s = stage();
    struct After {
        int flour, dough, wet, oil, sugar, salt;  // opacities
    };
    // One row for each pour, so step n reads expected[n - 1]. Water is the only step that takes
    // something away: the plain flour goes to 0 as the dough and the wet flour come to 255. The
    // later steps each add one layer and leave the others as they are.
    const After expected[] = {
        {255, 0, 0, 0, 0, 0},         // flour
        {0, 255, 255, 0, 0, 0},       // water
        {0, 255, 255, 255, 0, 0},     // oil
        {0, 255, 255, 255, 255, 0},   // sugar
        {0, 255, 255, 255, 255, 255}, // salt
    };
    for (int n = 1; n <= 5; ++n) {
        pour(n);
        const After& e = expected[n - 1];
        EXPECT_EQ(s->currentStep, n + 1);
        EXPECT_EQ(s->flourInBowl->opacity(), e.flour) << "after step " << n;
        EXPECT_EQ(s->doughSprite->opacity(), e.dough) << "after step " << n;
        EXPECT_EQ(s->wetFlourInBowl->opacity(), e.wet) << "after step " << n;
        EXPECT_EQ(s->oilInBowl->opacity(), e.oil) << "after step " << n;
        EXPECT_EQ(s->sugarInBowl->opacity(), e.sugar) << "after step " << n;
        EXPECT_EQ(s->saltInBowl->opacity(), e.salt) << "after step " << n;
        // Each stream is seen only in its own pour.
        for (const engine::Sprite* stream : {s->waterStream, s->oilStream, s->powderStream}) {
            EXPECT_EQ(stream->position(), design(5000, 5000)) << stream->name() << " after step " << n;
        }
        EXPECT_TRUE(s->deskOf(n)->isVisible());
        EXPECT_EQ(s->toolOf(n)->position(), design(5000, 5000));
    }
    // Step 6 puts the hint at the spoon. It bobs upwards from 320 to 330 here, where the earlier
    // ones go down; bobsBetween() takes the ends in either order.
    EXPECT_TRUE(bobsBetween(s->hintUp, design(698, 320), design(698, 330)));
    EXPECT_EQ(s->doughSprite->file(), "flour_mix_04.png");
    // The bottle changes its picture while it pours, so this shows that it is back to the first
    // one.
    EXPECT_EQ(s->oilTool->file(), "oil_01.png");
}

TEST_F(DoughTest, WaterAndOilStreamsAnimateWhilePouring) {
    Level_Screen_1* s = stage();
    pour(1);
    dragToBowl(2);
    run(1.05f);
    EXPECT_EQ(s->waterStream->position(), design(403, 475));
    EXPECT_TRUE(s->waterStream->isVisible());  // from set-up; only the first resume hides streams
    run(0.1f);
    EXPECT_EQ(s->waterStream->file(), "water_03.png");
    // 1.05 + 0.1 + 2.5 = 3.65 s, enough for the water to finish. If the listener were still
    // paused, dragToBowl(3) would make no move at all and the oil would never be picked up.
    run(2.5f);
    dragToBowl(3);
    EXPECT_EQ(s->oilTool->file(), "oil_02.png");
    run(1.05f);
    EXPECT_EQ(s->oilTool->file(), "oil_03.png");
    EXPECT_EQ(s->oilTool->position(), design(485, 545));
    EXPECT_EQ(s->oilStream->position(), design(410, 480));
    run(0.1f);
    EXPECT_EQ(s->oilStream->file(), "oil_animation_02.png");
}

TEST_F(DoughTest, SaltShakerShakesTwiceAndLeavesBothBursts) {
    Level_Screen_1* s = stage();
    for (int n = 1; n <= 4; ++n) pour(n);
    dragToBowl(5);
    EXPECT_EQ(s->saltTool->position(), design(458, 548));
    run(0.25f);
    // The shaker rests at -50, so a smaller angle means that the first shake is under way.
    EXPECT_LT(s->saltTool->rotation(), -50);
    run(1.0f);
    EXPECT_EQ(nodesFrom("Solt_Part.plist"), 1);
    run(0.8f);  // 2.05 s: both shakes done
    // Compared exactly: the turns of both shakes must cancel out, with no small error left over.
    EXPECT_DOUBLE_EQ(s->saltTool->rotationExact(), -50);
    EXPECT_EQ(nodesFrom("Solt_Part.plist"), 2);
    engine::Node* newest = nullptr;
    for (const auto& child : s->children()) {
        if (child->pictureName() == "Solt_Part.plist") newest = child.get();
    }
    // The loop keeps the last match, so the member must point to the second burst and not to the
    // first.
    EXPECT_EQ(s->saltParticles, newest);
    EXPECT_EQ(s->saltParticles->position(), design(389, 507));
    EXPECT_FLOAT_EQ(s->saltParticles->scale(), 1.0f);
    run(0.5f);
    EXPECT_EQ(s->currentStep, 6);
    // The salt keeps its tilt after the pour, whereas the flour's tool goes back to 0.
    EXPECT_DOUBLE_EQ(s->saltTool->rotationExact(), -50);
    run(5.0f);
    EXPECT_EQ(nodesFrom("Solt_Part.plist"), 2);  // nothing removes them
}

TEST_F(DoughTest, ReplacedDuringAPourNoLeftOverStepRuns) {
    Level_Screen_1* s = stage();
    dragToBowl(1);
    tapButton(s->settingsButton);
    run(0.5f);
    tapButton(s->restartButton);
    // Longer than the 3.6 s of a whole pour, so a step left over from the replaced stage would
    // have run by now. The stage is fetched again below because s belonged to the old scene.
    run(4.0f);
    Level_Screen_1* fresh = stage();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->currentStep, 1);
    EXPECT_EQ(fresh->flourInBowl->opacity(), 0);
}
