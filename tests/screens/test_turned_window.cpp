// A window turned landscape while the pizza choice shows: the choice keeps the layout it was
// built with, fitted with the wall in its bars, and every scene after it is built for the wide
// view at the game's 3:4.
#include "shell/game_state.h"
#include "screen_test.h"

namespace {

using TurnedWindowTest = ScreenTest;

// Plays pizza 2's demo in a 9:16 view, turns the view at the shot named choice, then checks the
// state after each later command. Findings are collected as lines in sets, so one run reports them
// together.
TEST_F(TurnedWindowTest, LaterScenesAreLaidOutAtThreeByFourWhileTheChoiceKeepsItsLayout) {
    launch({540, 960});
    const BackdropPictures backdrop;
    ASSERT_TRUE(backdrop.loaded());
    engine::Runtime& d = engine::runtime();
    const engine::Size wide{1920, 1080};
    // 1080 / 1024 = 1.0547. Both layouts are 1024 high, so the height alone sets the scale and
    // they share it.
    const float wideScale = wide.height / 1024;

    bool turned = false;
    std::set<std::string> problems, unequal, stretched, later;
    engine::RecordingRenderer frame;
    play(demo(2), [&](const platform::ScriptCommand& command) {
        const std::string where = "line " + std::to_string(command.line) + " " + sceneClass(d.runningScene());
        if (command.op == platform::ScriptCommand::Op::Shot && command.name == "choice") {
            // A failed ASSERT leaves only this lambda: the play goes on with turned still false,
            // and the ASSERT_TRUE(turned) after it ends the test.
            ASSERT_EQ(sceneClass(d.runningScene()), "Level_Screen");
            ASSERT_EQ(d.runningScene()->contentSize(), engine::Size(576, 1024));
            d.setViewPixels(wide);  // what the window does when it is resized
            turned = true;
            const engine::ViewFit fit = d.viewFit();
            EXPECT_EQ(fit.layout, engine::Size(576, 1024));
            EXPECT_FLOAT_EQ(fit.scale, wideScale);
            // The choice is 576 * 1.0547 = 607.5 pixels wide, so its left edge is at (1920 -
            // 607.5) / 2 = 656.25; half a pixel is allowed for rounding.
            EXPECT_NEAR(fit.origin.x, (wide.width - 576 * wideScale) / 2, 0.5f);
            EXPECT_FLOAT_EQ(fit.origin.y, wide.height);
            const MarginReport bars = backdrop.check(drawnPixels(), fit);
            // Keeps the zero counts below from passing merely because no margin pixel was looked
            // at.
            EXPECT_GT(bars.checked, 1000);
            EXPECT_EQ(bars.black, 0);
            EXPECT_EQ(bars.edgeBlack, 0);
            EXPECT_EQ(bars.unlike, 0) << bars.firstUnlike;
            return;
        }
        if (!turned) return;
        // The incoming scene is checked too, so a wrong layout shows before that scene becomes the
        // running one.
        for (const engine::Scene* s : {d.runningScene(), d.incomingScene()}) {
            if (s == nullptr) continue;
            const std::string name = sceneClass(s);
            const engine::Size expected = name == "Level_Screen" ? engine::Size(576, 1024) : engine::Size(768, 1024);
            if (s->contentSize() != expected) problems.insert(where + ": " + name + " changed its layout");
            if (name == "Level_Screen") continue;
            later.insert(name);
            unequalScales(*s, where, unequal);
        }
        const engine::ViewFit fit = d.viewFit();
        // The expected fit follows the running scene: 576 wide while the choice runs, 768
        // afterwards, which moves the left edge from 656.25 to 555.
        const float width = d.runningScene()->contentSize().width;
        if (fit.layout.width != width || fit.scale != wideScale ||
            std::fabs(fit.origin.x - (wide.width - width * wideScale) / 2) > 0.5f) {
            problems.insert(where + ": not fitted to the view's height in its middle");
        }
        if (sceneClass(d.runningScene()) != "Level_Screen" && !d.inTransition()) {
            d.draw(frame);
            stretchedQuads(frame, where, stretched);
        }
    });

    ASSERT_TRUE(turned);
    EXPECT_EQ(SELECTED_PIZZA, 2);  // the choice's touches land where it is drawn in the wide view
    // Recording starts after the turn and skips the choice, so MainScreen here is the title
    // reached again at the end.
    EXPECT_EQ(later, (std::set<std::string>{"MainScreen", "Level_Screen_1", "Level_Screen_2", "Level_Screen_3",
                                             "Level_Screen_4", "Level_Screen_5"}));
    EXPECT_EQ(log.count("running", "name", "Level_Screen_5"), 1);
    EXPECT_EQ(log.count("running", "name", "MainScreen"), 2);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_TRUE(unequal.empty()) << joined(unequal);
    EXPECT_TRUE(stretched.empty()) << joined(stretched);
    EXPECT_EQ(d.viewFit().layout, engine::Size(768, 1024));
}

}  // namespace
