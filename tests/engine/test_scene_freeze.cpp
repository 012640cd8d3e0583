#include "action/action.h"
#include "test_runtime_support.h"

// A timer that replaces its scene stops that scene at once: timers due in the same frame after
// it do not run (its actions and particles go on while it fades out).
TEST_F(RuntimeTest, TimersDueWithTheOneThatReplacesTheSceneDoNotRun) {
    NamedLayer* old = runScene("Old");
    std::vector<std::string> ran;
    old->scheduleOnce([&](float) {
        ran.push_back("first");
        rt().replaceScene(makeScene("New").scene, 0.5f);
    }, 1.0f);
    old->scheduleOnce([&](float) { ran.push_back("second"); }, 1.0f);
    old->runAction(engine::moveTo(2.0f, {100, 0}));
    frames(80);
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_NEAR(old->position().x, 100 * (80 / 60.0) / 2, 1e-3) << "its actions go on through the fade";
    EXPECT_TRUE(rt().inTransition());
}

TEST_F(RuntimeTest, ReplacedWithoutAFadeTheOldSceneRunsNothingMore) {
    NamedLayer* old = runScene("Old");
    int later = 0;
    old->scheduleOnce([&](float) { rt().replaceScene(makeScene("New").scene, 0); }, 0.5f);
    old->scheduleOnce([&](float) { ++later; }, 0.5f);
    frames(40);
    EXPECT_EQ(later, 0);
}
