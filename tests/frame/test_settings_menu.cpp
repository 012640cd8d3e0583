/*
 * Checks the settings menu: its first slide, opening and closing, the sound switch, and leaving by
 * home or restart. The three smaller buttons are disabled while the menu is closed, so a test that
 * needs one lets the first slide finish, taps the settings button and runs 0.5 s before tapping
 * it. MUSIC and SELECTED_PIZZA outlive a scene, which is what the tests of later and restarted
 * stages rely on.
 */
#include "frame_fixture.h"

using engine::Vec2;

namespace {

// Where the other three buttons rest when the menu is closed. Positions are in the menu's own
// space, so they compare directly without conversion.
Vec2 tucked(const TestStage& s) { return s.settingsButton->position(); }

}  // namespace

TEST_F(FrameTest, ThreeButtonsDisabledAtOnceAndTuckedWithinHalfASecond) {
    TestStage* s = stage();
    // No time has run yet: the buttons are refused from the start, while their slide towards the
    // settings button is still to come.
    for (engine::MenuItem* b : {s->homeButton, s->soundButton, s->restartButton}) {
        EXPECT_FALSE(b->isEnabled()) << b->name();
        EXPECT_NE(b->position(), tucked(*s)) << b->name() << " starts spread out";
    }
    EXPECT_TRUE(s->settingsButton->isEnabled());
    EXPECT_TRUE(s->settingsClosed);
    run(0.5f);
    for (engine::MenuItem* b : {s->homeButton, s->soundButton, s->restartButton}) {
        EXPECT_EQ(b->position(), tucked(*s)) << b->name();
    }
}

TEST_F(FrameTest, MenuSitsAtDesignOffsetsWithTagsAndUniformScale) {
    TestStage* s = stage();
    struct Case {
        engine::MenuItem* button;
        int tag;
        Vec2 design;
    };
    for (const Case& c : {Case{s->settingsButton, 1001, {54, 62}}, Case{s->homeButton, 1002, {154, 62}},
                          Case{s->soundButton, 1003, {254, 62}}, Case{s->restartButton, 1004, {354, 62}}}) {
        EXPECT_EQ(c.button->tag(), c.tag);
        // The mean of the two screen factors keeps the button's shape when the view stretches
        // unevenly: factors of 1.0 and 1.5 would give 1.25.
        EXPECT_FLOAT_EQ(c.button->scaleX(), (s->scaleX + s->scaleY) / 2);
        const Vec2 world = s->settingsMenu->convertToWorldSpace(c.button->position());
        // The other three are about to slide away from their design places, so their x is checked
        // in the tests that open the menu.
        if (c.button == s->settingsButton) {
            EXPECT_NEAR(world.x, c.design.x, 0.01);
            EXPECT_NEAR(world.y, c.design.y, 0.01);
        }
    }
    EXPECT_EQ(s->settingsMenu->zOrder(), 9);
}

TEST_F(FrameTest, SettingsButtonOpensAndClosesWithClick) {
    run(0.6f);
    TestStage* s = stage();
    tapNode(s->settingsButton);
    EXPECT_FALSE(s->settingsClosed);
    run(0.5f);
    EXPECT_TRUE(s->homeButton->isEnabled());
    // 154 is the home button's design x, so the opening slide has ended in the right place.
    EXPECT_EQ(s->settingsMenu->convertToWorldSpace(s->homeButton->position()).x, 154.0f);
    tapNode(s->settingsButton);
    EXPECT_TRUE(s->settingsClosed);
    // Closing disables the button at once, before any time runs for the slide back.
    EXPECT_FALSE(s->homeButton->isEnabled());
    EXPECT_EQ(log.effects(), (std::vector<std::string>{"Button.mp3", "Button.mp3"}));
    EXPECT_EQ(log.count("log", "text", "tag=1"), 1);
    EXPECT_EQ(log.count("log", "text", "tag=0"), 1);
}

TEST_F(FrameTest, TouchOutsideClosesMenuSilentlyAndStillActsOnTheStage) {
    run(0.6f);
    TestStage* s = stage();
    tapNode(s->settingsButton);
    run(0.5f);
    // Drops the click of the opening press, so the empty effects list below speaks for the outside
    // touch alone.
    log.events.clear();
    tapNode(s->deskItem);
    EXPECT_TRUE(s->settingsClosed);
    EXPECT_FALSE(s->restartButton->isEnabled());
    // The same touch both closes the menu and reaches the desk item; closing does not swallow it.
    EXPECT_EQ(s->picked, 1);
    EXPECT_TRUE(log.effects().empty());
}

TEST_F(FrameTest, PressWhileSlidingLetsTheLaterMoveDecide) {
    TestStage* s = stage();
    run(0.1f);  // still sliding under the settings button
    tapNode(s->settingsButton);
    run(0.6f);
    // The opening slide began while the closing one was still running. Ending at 354, the restart
    // button's design x, shows that the older move did not pull it back.
    EXPECT_EQ(s->settingsMenu->convertToWorldSpace(s->restartButton->position()).x, 354.0f);
}

TEST_F(FrameTest, SoundOffClicksFirstSoundOnIsSilent) {
    run(0.6f);
    TestStage* s = stage();
    tapNode(s->settingsButton);
    run(0.5f);
    log.events.clear();
    tapNode(s->soundButton);
    EXPECT_EQ(MUSIC, 0);
    // The click is heard although the same press ends with MUSIC at 0 and the effects volume at 0.
    EXPECT_EQ(log.effects(), std::vector<std::string>{"Tap_Sound.mp3"});
    // The two pictures swap roles: the normal one shows the present state, the pressed one the
    // state a press leads to.
    EXPECT_EQ(s->soundButton->normalImage()->file(), "music_off.png");
    EXPECT_EQ(s->soundButton->pressedImage()->file(), "music_on.png");
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    log.events.clear();
    tapNode(s->soundButton);
    EXPECT_EQ(MUSIC, 1);
    EXPECT_TRUE(log.effects().empty());
    EXPECT_EQ(log.count("music", "action", "resume"), 1);
}

TEST_F(FrameTest, LaterStageStartsWithSoundOffAfterSwitchingOff) {
    MUSIC = 0;
    // SetUp's stage has already logged and set volumes with sound on; clearing both records leaves
    // what the new stage does.
    log.events.clear();
    audio.clear();
    engine::runtime().replaceScene(createSceneOf<NextStage>(), 0.5f);
    run(0.6f);
    TestStage* s = stage();
    // Wrapping one side in std::string compares the text instead of two pointers.
    EXPECT_EQ(s->typeName(), std::string("NextStage"));
    EXPECT_EQ(s->soundButton->normalImage()->file(), "music_off.png");
    EXPECT_EQ(log.count("music", "action", "pause"), 1);
    ASSERT_FALSE(audio.calls().empty());
    EXPECT_EQ(audio.calls().back().what, "volume");
    EXPECT_EQ(audio.calls().back().value, 0.0f);
}

TEST_F(FrameTest, SoundOnSetsEffectsVolumeFive) {
    const auto& calls = audio.calls();
    // The first volume call comes from the stage SetUp started, with sound on.
    auto it = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.what == "volume"; });
    ASSERT_NE(it, calls.end());
    EXPECT_EQ(it->value, 5.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);  // the backend clamps
}

// Home and restart answer while the stage's own listener is paused; the old scene's timers die.
struct LeaveCase {
    const char* name;
    bool home;
    const char* arrives;
};

class LeaveDuringSequence : public FrameTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveDuringSequence, MenuWorksAndOldTimersNeverRun) {
    run(0.6f);
    TestStage* s = stage();
    // endSequence is due 3 s from here. The runs below add up to 4.5 s, so a timer that outlived
    // its scene would have logged by then.
    s->startSequence();
    tapNode(s->settingsButton);
    run(0.5f);
    tapNode(GetParam().home ? static_cast<engine::Node*>(s->homeButton) : s->restartButton);
    EXPECT_EQ(log.effects().back(), "Tap_Sound.mp3");
    run(4.0f);
    EXPECT_EQ(log.count("log", "text", "sequence ended"), 0);
    // Restart expects two because SetUp's start already logged TestStage once; MainScreen appears
    // first when home is pressed.
    EXPECT_EQ(log.count("running", "name", GetParam().arrives), GetParam().home ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Frame, LeaveDuringSequence,
                         ::testing::Values(LeaveCase{"home", true, "MainScreen"},
                                           LeaveCase{"restart", false, "TestStage"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FrameTest, RestartKeepsPizzaAndSound) {
    SELECTED_PIZZA = 3;
    MUSIC = 0;
    run(0.6f);
    TestStage* s = stage();
    tapNode(s->settingsButton);
    run(0.5f);
    tapNode(s->restartButton);
    run(0.6f);
    // A different object proves the stage was rebuilt. The old pointer is compared, not followed,
    // since its scene may be gone.
    EXPECT_NE(stage(), s);
    EXPECT_EQ(SELECTED_PIZZA, 3);
    EXPECT_EQ(MUSIC, 0);
    EXPECT_EQ(stage()->currentStep, 1);
}
