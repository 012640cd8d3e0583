// The pizza choice: the host message, the home button's entrance, the pizzas and SELECTED_PIZZA.
#include "menu_fixture.h"

namespace {

// Both helpers look up the running scene anew, so they follow a restart within a test. pizza()
// takes 1 to 4 and needs the pizza choice on screen, as it reads the buttons through choice().
class LevelScreenTest : public MenuTest {
protected:
    Level_Screen* choice() { return layer<Level_Screen>(); }
    engine::Sprite* pizza(int n) {
        engine::Sprite* const buttons[] = {choice()->pizzaButton1, choice()->pizzaButton2, choice()->pizzaButton3,
                                           choice()->pizzaButton4};
        return buttons[n - 1];
    }
};

TEST_F(LevelScreenTest, SendsTheAdUnitOnceThenBuildsInOrder) {
    start(createLevelScreenScene);
    EXPECT_EQ(hostMessages(), (std::vector<std::string>{kAdUnitId}));
    // Whatever the host lookup took has been given back by the time the scene is built.
    EXPECT_EQ(host.heldReferences(), 0);
    std::vector<std::string> order;
    for (const engine::Node* n : choice()->sortedChildren()) order.push_back(n->name());
    // Comparing the whole list catches a missing, extra or misplaced child in one check.
    EXPECT_EQ(order, (std::vector<std::string>{"bgSprite", "backStarsParticles", "homeSprite", "pizzaTitle",
                                               "pizzaButton1", "pizzaButton2", "pizzaButton3", "pizzaButton4"}));
    EXPECT_EQ(choice()->backStarsParticles->file(), "Back_Stars.plist");
    // Home starts beyond the left edge, 512 design units from its resting x of 65.
    EXPECT_EQ(choice()->homeSprite->position(), design(-447, 830));
}

// Numbering: 1 top left, 2 top right, 3 bottom left, 4 bottom right; pictures may not overlap,
// since every pizza whose box holds the touch would act.
TEST_F(LevelScreenTest, PizzasAreNumberedByPlaceAndDoNotOverlap) {
    for (const engine::Size view : {engine::Size(768, 1024), engine::Size(1080, 1920), engine::Size(1536, 1024)}) {
        SCOPED_TRACE(view.width);
        start(createLevelScreenScene, view);
        const engine::Vec2 places[] = {{190, 590}, {578, 590}, {190, 275}, {578, 275}};
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(pizza(n)->file(), "levelscreen_level_" + std::to_string(n) + ".png");
            // design() reads the running view, so the places are converted after start(). At 1080
            // x 1920 the first pizza's (190, 590) becomes (267.1875, 1106.25).
            EXPECT_EQ(pizza(n)->position(), design(places[n - 1].x, places[n - 1].y));
            // Starting at n + 1 compares each pair once, six pairs per view.
            for (int m = n + 1; m <= 4; ++m) {
                EXPECT_FALSE(pizza(n)->boundingBox().intersectsRect(pizza(m)->boundingBox())) << n << " and " << m;
            }
        }
    }
}

TEST_F(LevelScreenTest, HomeIsOutOfReachForSixTenthsOfASecondThenSlidesIn) {
    start(createLevelScreenScene);
    // Just inside the 0.6 s wait. The tap finds no button but is still logged as a touch; the next
    // run brings the clock to 1.7 s, when home is at rest.
    run(0.5f);
    tap(design(65, 830));  // where it will rest
    EXPECT_FALSE(fading());
    EXPECT_EQ(touchLines(), 1);
    run(1.2f);
    EXPECT_EQ(choice()->homeSprite->position(), design(65, 830));
}

TEST_F(LevelScreenTest, HomeLeadsBackToTheTitleWithButtonSoundOnlyWithSoundOn) {
    for (const SoundCase& c : buttonSoundCases()) {
        SCOPED_TRACE(c.music);
        MUSIC = c.music;
        start(createLevelScreenScene);
        run(1.7f);
        tapNode(choice()->homeSprite);
        EXPECT_EQ(log.effects(), c.effects);
        // Read before the clock runs on, because the incoming scene is known just while the fade
        // lasts.
        EXPECT_EQ(incomingClass(), "MainScreen");
        run(0.6f);
        EXPECT_NE(layer<MainScreen>(), nullptr);
        // The rounds share one log, so the effects of this round must not count in the next.
        log.events.clear();
    }
}

// SELECTED_PIZZA is set before the fade starts; Tap_Sound plays with sound on only.
TEST_F(LevelScreenTest, APizzaSetsTheChoiceThenFadesToStageOne) {
    struct Case {
        int pizza;
        int music;
    };
    // Pizza 3 is tapped with sound off, which shows that the choice does not depend on the sound
    // being played.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 0}, Case{4, 1}}) {
        SCOPED_TRACE(c.pizza);
        MUSIC = c.music;
        start(createLevelScreenScene);
        // Unlike home, the pizzas have no entrance to wait for and answer after 0.1 s.
        run(0.1f);
        log.events.clear();
        tapNode(pizza(c.pizza));
        EXPECT_EQ(SELECTED_PIZZA, c.pizza);
        EXPECT_TRUE(fading());
        EXPECT_EQ(log.effects(), c.music == 1 ? std::vector<std::string>{"Tap_Sound.mp3"} : std::vector<std::string>{});
        run(0.6f);
        EXPECT_EQ(layer<Level_Screen>(), nullptr) << "on to stage 1";
    }
}

// What stage 1 sees when its set-up runs: the choice is already made.
TEST_F(LevelScreenTest, ChoiceIsInPlaceBeforeTheNextSceneIsBuilt) {
    struct PizzaAtSound : engine::EventSink {
        // Reads the choice at the moment the tap sound is reported, which a check after the tap
        // could not tell. -1 would mean the sound never came, as distinct from 0, no pizza chosen.
        int pizzaAtTapSound = -1;
        void event(nlohmann::json ev) override {
            if (ev.value("type", "") == "effect" && ev.value("file", "") == "Tap_Sound.mp3") {
                pizzaAtTapSound = SELECTED_PIZZA;
            }
        }
    } sink;
    // This sink takes the place of the fixture's log, so log receives nothing from this scene.
    prepareWith({768, 1024}, &sink, &host);
    engine::runtime().runWithScene(createLevelScreenScene());
    tapNode(pizza(3));
    EXPECT_EQ(sink.pizzaAtTapSound, 3);
}

TEST_F(LevelScreenTest, ASecondVisitOverwritesTheChoice) {
    start(createLevelScreenScene);
    tapNode(pizza(2));
    ASSERT_EQ(SELECTED_PIZZA, 2);
    // start() leaves SELECTED_PIZZA and the log alone, so the earlier choice and both host
    // messages can be checked below.
    start(createLevelScreenScene);
    EXPECT_EQ(SELECTED_PIZZA, 2) << "kept until the next choice";
    tapNode(pizza(4));
    EXPECT_EQ(SELECTED_PIZZA, 4);
    EXPECT_EQ(hostMessages().size(), 2u) << "the ad unit goes out once per set-up";
}

TEST_F(LevelScreenTest, TouchesBesideTheButtonsOnlyLog) {
    start(createLevelScreenScene);
    // Home has finished its slide by now, so it too is on screen and could be hit by a stray
    // touch.
    run(2.0f);
    tap(design(384, 960));
    // Midway between the pizza columns, (190 + 578) / 2 = 384, and close to midway between the
    // rows at 590 and 275.
    tap(design(384, 430));
    EXPECT_FALSE(fading());
    EXPECT_EQ(SELECTED_PIZZA, 0);
    EXPECT_TRUE(log.effects().empty());
    EXPECT_EQ(touchLines(), 2);
}

TEST_F(LevelScreenTest, BuildsNormallyWhenTheHostLookupFails) {
    engine::TableHost withoutOpenUrl;
    // Two ways to fail: a host that does not know openURL, and no host at all.
    engine::HostCalls* const hosts[] = {&withoutOpenUrl, nullptr};
    for (engine::HostCalls* h : hosts) {
        prepareWith({768, 1024}, &log, h);
        engine::runtime().runWithScene(createLevelScreenScene());
        ASSERT_NE(choice(), nullptr);
        // The same eight children as in the build order test, so the failed message costs the
        // screen nothing.
        EXPECT_EQ(choice()->children().size(), 8u);
        EXPECT_TRUE(hostMessages().empty());
        tapNode(pizza(1));
        EXPECT_EQ(SELECTED_PIZZA, 1);
    }
}

}  // namespace
