/*
 * Follows the completion panel from its hiding place above the view, through its fall, to its
 * landing, and checks which buttons answer on the way. The tests call finish() and then run the
 * clock to chosen moments around its 1.0 s delay. The remaining tests cover the star emitters, a
 * finish with sound off and the touch log.
 */
#include "frame_fixture.h"

using engine::Vec2;

class PanelShapes : public FrameTest, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(PanelShapes, OutOfSightDuringPlay) {
    start(GetParam());
    TestStage* s = stage();
    run(2.0f);
    // y grows upwards, so a box whose lower edge lies above this height is wholly out of view.
    const float top = s->visibleSize.height;
    for (const engine::Node* n : {static_cast<const engine::Node*>(s->completionFrame),
                                  static_cast<const engine::Node*>(s->completionButton)}) {
        EXPECT_GT(n->boundingBox().minY(), top) << n->name();
        EXPECT_EQ(n->zOrder(), 100);
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, PanelShapes,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{768, 1024},
                                           engine::Size{2048, 1536}));

TEST_F(FrameTest, PanelStartsFallingAfterOneSecondAndLandsAfterTwo) {
    TestStage* s = stage();
    run(0.6f);
    s->finish();
    const Vec2 parked = s->completionFrame->position();
    // The two runs bracket the delay: 0.95 s after finish() nothing has moved, at 1.05 s the panel
    // step has run. The last run reaches 2.05 s, when the fall is over.
    run(0.95f);
    EXPECT_EQ(s->completionFrame->position(), parked);
    EXPECT_TRUE(s->settingsButton->isEnabled());
    run(0.1f);
    EXPECT_FALSE(s->settingsButton->isEnabled());
    EXPECT_EQ(log.effects().back(), "level_complete.mp3");
    run(1.0f);
    EXPECT_EQ(s->completionFrame->position(), (Vec2{384, 512}));
    EXPECT_EQ(s->completionButton->position(), (Vec2{384, 410}));
}

TEST_F(FrameTest, NoSettingsButtonAnswersOnceThePanelIsShown) {
    TestStage* s = stage();
    run(0.6f);
    s->finish();
    run(1.1f);
    log.events.clear();
    for (engine::MenuItem* b : {s->settingsButton, s->homeButton, s->soundButton, s->restartButton}) {
        EXPECT_FALSE(b->isEnabled()) << b->name();
    }
    tapNode(s->settingsButton);
    EXPECT_TRUE(s->settingsClosed);
    EXPECT_EQ(log.count("log", "text", "tag=1"), 0);
}

TEST_F(FrameTest, CompletionButtonCountsWhileItFalls) {
    TestStage* s = stage();
    run(0.6f);
    s->finish();
    run(1.6f);  // most of the way down, still moving
    const Vec2 at = s->completionButton->boundingBox().centre();
    // At 1.6 s the button must be inside the view but still above its landing height of 410, or
    // the tap would not prove that a moving button answers.
    ASSERT_LT(at.y, s->visibleSize.height);
    ASSERT_GT(at.y, 410.0f);
    tap(at);
    EXPECT_EQ(log.effects().back(), "Pimple Burst.mp3");
    EXPECT_TRUE(engine::runtime().inTransition());
    run(0.6f);
    EXPECT_EQ(log.count("running", "name", "NextStage"), 1);
}

TEST_F(FrameTest, CompletionButtonIgnoredBeforeTheFinish) {
    TestStage* s = stage();
    run(0.6f);
    // With the button under the tap, a miss cannot explain the result: the press is refused
    // because the stage is unfinished.
    s->completionButton->setPosition(384, 410);  // even where the panel will land
    tap({384, 410});
    EXPECT_FALSE(engine::runtime().inTransition());
}

TEST_F(FrameTest, StarsAddANewEmitterEachCall) {
    TestStage* s = stage();
    s->ParticalCleanStars();
    engine::ParticleEmitter* first = s->starParticles;
    s->ParticalCleanStars();
    EXPECT_NE(first, s->starParticles);
    // The earlier emitter stays a child of the stage; starParticles just points to the newest one.
    EXPECT_EQ(first->parent(), s);
    EXPECT_EQ(s->starParticles->zOrder(), 100);
    EXPECT_FLOAT_EQ(s->starParticles->scale(), s->scaleY);
    EXPECT_EQ(log.effects(), (std::vector<std::string>{"Complete.mp3", "Complete.mp3"}));
}

TEST_F(FrameTest, SilentFinishWithSoundOff) {
    // The stage was already built with sound on, so this shows that the flag is read when an
    // effect is due. The empty list below covers the stars, the panel and the button.
    MUSIC = 0;
    TestStage* s = stage();
    run(0.6f);
    s->ParticalCleanStars();
    s->finish();
    run(2.1f);
    tapNode(s->completionButton);
    EXPECT_TRUE(log.effects().empty());
    EXPECT_TRUE(engine::runtime().inTransition());
}

TEST_F(FrameTest, TouchEndedLogsItsPoint) {
    run(0.6f);
    // Both values are exact in binary, so the six printed decimals show no rounding.
    tap({100.5f, 200.25f});
    EXPECT_EQ(log.count("log", "text", "x==>100.500000,y==>200.250000"), 1);
}
