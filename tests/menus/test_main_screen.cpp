// The title scene: its set-up, the play button's entrance and the way to the pizza choice.
#include "menu_fixture.h"

namespace {

// Every test here begins with start(), which puts up a fresh title scene. The tests then move its
// clock by hand with run(), so each time they name counts from that start.
class MainScreenTest : public MenuTest {
protected:
    // Looks the layer up again at each call, so after a restart or a scene change it must be
    // called anew rather than keeping the old pointer. Apart from the first test, callers use the
    // result unchecked, so the title has to be running.
    MainScreen* title() { return layer<MainScreen>(); }
};

TEST_F(MainScreenTest, BuildsItsNodesInDrawingOrder) {
    start(createMainScreenScene);
    MainScreen* s = title();
    ASSERT_NE(s, nullptr);
    std::vector<std::string> order;
    for (const engine::Node* n : s->sortedChildren()) order.push_back(n->name());
    // The particles lie over the background and under the cook; the title is over everything.
    EXPECT_EQ(order, (std::vector<std::string>{"bgSprite", "bgCheeseParticles", "characterSprite", "playButton",
                                               "titleSprite"}));
    EXPECT_EQ(s->bgSprite->file(), "mainscreen_bg.png");
    EXPECT_EQ(s->characterSprite->file(), "mainscreen_charector.png");
    EXPECT_EQ(s->titleSprite->file(), "mainscreen_title.png");
    EXPECT_EQ(s->playButton->file(), "mainscreen_play_btn.png");
    EXPECT_EQ(s->bgCheeseParticles->file(), "BG_Cheese_Part.plist");
    EXPECT_TRUE(hostMessages().empty()) << "the title sends nothing to the host";
}

// At 9:16 the scene is narrower than the design: x positions and scaleX follow the visible width.
TEST_F(MainScreenTest, PlacesAndScalesByTheVisibleSize) {
    start(createMainScreenScene, {1080, 1920});
    MainScreen* s = title();
    EXPECT_EQ(s->visibleSize, engine::Size(576, 1024));
    // 1080x1920 shown at a height of 1024 is 1080 * 1024 / 1920 = 576 wide, and 576 / 768 = 0.75.
    // The height is the design's own, so scaleY stays 1.
    EXPECT_FLOAT_EQ(s->scaleX, 0.75f);
    EXPECT_FLOAT_EQ(s->scaleY, 1.0f);
    EXPECT_EQ(s->bgSprite->position(), design(384, 512));
    EXPECT_EQ(s->characterSprite->position(), design(384, 366));
    // Both moving nodes start off screen: the title 1024 above its landing place at 742, the
    // button 1200 to the right of its resting place at 655.
    EXPECT_EQ(s->titleSprite->position(), design(384, 1766));
    EXPECT_EQ(s->playButton->position(), design(1855, 127));
    EXPECT_FLOAT_EQ(s->characterSprite->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(s->characterSprite->scaleY(), 1.0f);
}

TEST_F(MainScreenTest, TitleDropsInAndCheeseAppearsWhenItHasLanded) {
    start(createMainScreenScene);
    MainScreen* s = title();
    EXPECT_FALSE(s->bgCheeseParticles->isVisible());
    // The two checks bracket the landing between 1.45 s and 1.55 s instead of naming one frame, so
    // rounding of the frame time cannot upset them.
    run(1.45f);
    EXPECT_FALSE(s->bgCheeseParticles->isVisible());
    run(0.1f);
    EXPECT_TRUE(s->bgCheeseParticles->isVisible());
    EXPECT_EQ(s->titleSprite->position(), design(384, 742));
    // It keeps swaying: within the scale and rotation bounds, and moving.
    const float rotation = s->titleSprite->rotation();
    run(0.25f);
    EXPECT_NE(s->titleSprite->rotation(), rotation);
    EXPECT_LE(std::abs(s->titleSprite->rotation()), 2.0f + 1e-4f);
    EXPECT_GE(s->titleSprite->scaleX(), 0.9f - 1e-4f);
    EXPECT_LE(s->titleSprite->scaleX(), 1.0f + 1e-4f);
}

TEST_F(MainScreenTest, PlayButtonIsOutOfReachDuringTheFirstSecond) {
    start(createMainScreenScene);
    run(0.5f);
    tap(design(655, 127));  // where it will rest
    // At 0.5 s the button still waits far to the right. A hit test against the resting place
    // instead of the present one would start the fade here.
    EXPECT_FALSE(fading());
    EXPECT_TRUE(audio.calls().empty());
    EXPECT_EQ(touchLines(), 1) << "a touch elsewhere only logs its end";
}

TEST_F(MainScreenTest, HitTestFollowsTheButtonWhileItSlides) {
    start(createMainScreenScene);
    MainScreen* s = title();
    run(1.9f);  // 0.9 s into the slide
    const engine::Rect box = s->playButton->boundingBox();
    ASSERT_NE(s->playButton->position(), design(655, 127)) << "still sliding";
    // The left edge has to be inside the view, or the touch below would land where no finger can
    // reach.
    ASSERT_LT(box.minX(), s->visibleSize.width) << "already on screen";
    // A point of the button now that the resting button will not cover.
    const engine::Vec2 onButton{box.minX() + 2, box.centre().y};
    engine::Rect resting = box;
    // Shifts today's box by the distance still to go, which gives the area the button will cover
    // at rest.
    resting.origin.x += design(655, 127).x - s->playButton->position().x;
    // Without this the test would prove nothing: a point inside both boxes would also be hit by a
    // test against the resting place.
    ASSERT_FALSE(resting.containsPoint(onButton));
    // The finger is put down and not lifted, because play acts on the press.
    down(onButton);
    EXPECT_TRUE(fading());
    EXPECT_EQ(incomingClass(), "Level_Screen");
    EXPECT_EQ(log.effects(), (std::vector<std::string>{"Button.mp3"}));
}

TEST_F(MainScreenTest, PlayLeadsToThePizzaChoiceThroughTheFade) {
    for (const SoundCase& c : buttonSoundCases()) {
        SCOPED_TRACE(c.music);
        // Set before start(), so that the scene is made with the setting under test.
        MUSIC = c.music;
        start(createMainScreenScene);
        // Whatever the launch itself logged or played is dropped, so that the checks below see the
        // tap's sound alone.
        log.events.clear();
        audio.clear();
        run(2.1f);
        tapNode(title()->playButton);
        EXPECT_EQ(log.effects(), c.effects);
        // Some settings may expect no sound, and front() on an empty list is undefined.
        if (!audio.calls().empty()) {
            const auto& call = audio.calls().front();
            EXPECT_FALSE(call.loop);
            EXPECT_FLOAT_EQ(call.pitch, 1.0f);
            EXPECT_FLOAT_EQ(call.pan, 0.0f);
            EXPECT_FLOAT_EQ(call.gain, 1.0f);
        }
        EXPECT_EQ(incomingClass(), "Level_Screen");
        run(0.25f);
        EXPECT_NE(layer<MainScreen>(), nullptr) << "the title stays until the fade is over";
        // 0.25 + 0.3 = 0.55 s, just past the half-second fade, so the choice must have replaced
        // the title by now.
        run(0.3f);
        EXPECT_NE(layer<Level_Screen>(), nullptr);
        EXPECT_FALSE(fading());
    }
}

TEST_F(MainScreenTest, PlayButtonPulsesAboutItsRestingScale) {
    start(createMainScreenScene);
    MainScreen* s = title();
    // The pulse already runs while the button waits off screen: one second up to 1.1, one second
    // back to 1.
    run(1.0f);
    EXPECT_NEAR(s->playButton->scaleX(), 1.1f, 1e-3f);
    run(1.0f);
    EXPECT_NEAR(s->playButton->scaleX(), 1.0f, 1e-3f);
}

// At 9:16 the visible width is 576 points: the resting button must still be whole on screen.
TEST_F(MainScreenTest, PlayButtonRestsInsideTheVisibleAreaAtNineBySixteen) {
    start(createMainScreenScene, {1080, 1920});
    MainScreen* s = title();
    run(2.5f);
    // The resting x becomes 655 * 0.75 = 491.25, which leaves 84.75 points up to the right edge at
    // 576.
    EXPECT_EQ(s->playButton->position(), design(655, 127));
    const engine::Rect box = s->playButton->boundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), s->visibleSize.width);
    EXPECT_GE(box.minY(), 0);
    tapNode(s->playButton);
    EXPECT_EQ(incomingClass(), "Level_Screen");
}

}  // namespace
