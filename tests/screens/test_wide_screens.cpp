// Screens wider than the game's 3:4 (a tablet and a phone held sideways, a laptop): every scene
// laid out at the design size in the middle column, nothing squeezed, the wall beside it.
#include "screen_test.h"

namespace {

struct Screen {
    engine::Size pixels;
    int pizza;
};

// Fractions are cut off, and the result holds only letters and digits because it also becomes part
// of the test names.
std::string sizeName(const engine::Size& s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}
// GoogleTest finds this by argument-dependent lookup, so it must stay in Screen's namespace;
// without it a failure would show the parameter as raw bytes.
void PrintTo(const Screen& s, std::ostream* out) { *out << "pizza " << s.pizza << " at " << sizeName(s.pixels); }

// ScreenTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring a second base.
class WideScreenTest : public ScreenTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(WideScreenTest, AWholeGameIsLaidOutUnsqueezedInTheColumnWithTheWallBeside) {
    const Screen screen = GetParam();
    launch(screen.pixels);
    const BackdropPictures backdrop;
    ASSERT_TRUE(backdrop.loaded());
    engine::Runtime& d = engine::runtime();
    // At 1180x820 this is 0.8008, which makes the column 615 pixels wide and leaves 282.5 on
    // either side.
    const float scale = screen.pixels.height / 1024;

    std::set<std::string> scenes, unequal, stretched, badLayouts;
    int shots = 0;
    engine::RecordingRenderer frame;
    play(demo(screen.pizza), [&](const platform::ScriptCommand& command) {
        const std::string where = "line " + std::to_string(command.line) + " " + sceneClass(d.runningScene());
        scenes.insert(sceneClass(d.runningScene()));
        for (const engine::Scene* s : {d.runningScene(), d.incomingScene()}) {
            if (s == nullptr) continue;
            if (s->contentSize() != engine::Size(768, 1024) || s->children().front()->contentSize() != engine::Size(768, 1024)) {
                badLayouts.insert(where + ": " + sceneClass(s) + " laid out at " + sizeName(s->contentSize()));
            }
            unequalScales(*s, where, unequal);
        }
        const engine::ViewFit fit = d.viewFit();
        // The left edge gets half a pixel of tolerance because the exact middle can fall between
        // pixels, as 282.5 does.
        if (fit.layout != engine::Size(768, 1024) || std::fabs(fit.scale - scale) > 1e-5f ||
            std::fabs(fit.origin.x - (screen.pixels.width - 768 * scale) / 2) > 0.5f || fit.origin.y != screen.pixels.height) {
            badLayouts.insert(where + ": the column is not the view's full height in its middle");
        }
        // Drawn after every command, transitions included, so a picture stretched only in passing
        // is caught as well.
        d.draw(frame);
        stretchedQuads(frame, where, stretched);

        // Leaves the lambda, not the test: the margins are read from real pixels only at shots.
        if (command.op != platform::ScriptCommand::Op::Shot) return;
        ++shots;
        const MarginReport margins = backdrop.check(drawnPixels(), fit);
        // Without this, a check that looked at no pixels would pass the three zero counts.
        EXPECT_GT(margins.checked, 1000) << command.name;
        EXPECT_EQ(margins.black, 0) << command.name;
        EXPECT_EQ(margins.edgeBlack, 0) << command.name << ": black at the column's edge";
        EXPECT_EQ(margins.unlike, 0) << command.name << ": " << margins.firstUnlike;
    });

    // Only running scenes are entered, so a game that stops partway or skips a stage fails here.
    EXPECT_EQ(scenes, (std::set<std::string>{"MainScreen", "Level_Screen", "Level_Screen_1", "Level_Screen_2",
                                              "Level_Screen_3", "Level_Screen_4", "Level_Screen_5"}));
    EXPECT_EQ(d.viewFit().layout, engine::Size(768, 1024));
    // Shows that the margin checks really ran; they sit behind the shots and would otherwise be
    // skipped silently.
    EXPECT_GT(shots, 30);
    EXPECT_TRUE(badLayouts.empty()) << joined(badLayouts);
    EXPECT_TRUE(unequal.empty()) << joined(unequal);
    EXPECT_TRUE(stretched.empty()) << joined(stretched);
    EXPECT_EQ(log.count("running", "name", "MainScreen"), 2);  // back at the title: the game went through
}

// Each of the four demos is played once. 1180x820 appears twice, so the pizza number is what keeps
// those two test names apart, and GoogleTest requires unique names.
INSTANTIATE_TEST_SUITE_P(Sideways, WideScreenTest,
                         ::testing::Values(Screen{{1180, 820}, 3}, Screen{{844, 390}, 2}, Screen{{1920, 1080}, 1},
                                           Screen{{1180, 820}, 4}),
                         [](const ::testing::TestParamInfo<Screen>& p) {
                             return "Pizza" + std::to_string(p.param.pizza) + "At" + sizeName(p.param.pixels);
                         });

}  // namespace
