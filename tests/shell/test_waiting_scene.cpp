// A scene whose files are still on their way waits behind the turning pizza, then starts.
#include "menus/main_screen.h"
#include "shell/scenes.h"
#include "stages/stage1/level_screen_1.h"
#include "support/game_test.h"

namespace {

class WaitingSceneTest : public GameTest {
protected:
    void SetUp() override {
        prepare({768, 1024});
        engine::assets().arrivals().expect("Level_Screen_1", {"L1_bg.png"});
    }
    static std::string runningName() {
        engine::Scene* s = engine::runtime().runningScene();
        return s && !s->children().empty() ? s->children().front()->typeName() : "";
    }
};

}  // namespace

TEST_F(WaitingSceneTest, WaitsAsLongAsItTakesThenStartsTheScene) {
    engine::runtime().runWithScene(createScene(SceneId::Level_Screen_1));
    EXPECT_EQ(runningName(), "Waiting");
    run(5);
    EXPECT_EQ(runningName(), "Waiting");
    EXPECT_EQ(log.count("scene", "name", "Level_Screen_1"), 0);

    engine::assets().arrivals().arrived("Level_Screen_1");
    run(0.7f);  // a look every 0.1 s, then the game's 0.5 s fade
    EXPECT_NE(layer<Level_Screen_1>(), nullptr);
    EXPECT_EQ(log.count("scene", "name", "Level_Screen_1"), 1);
    EXPECT_TRUE(log.count("error") == 0) << log.events.back().dump();
}

// Files that arrive while the fade into the waiting scene still runs: the scene follows that fade.
TEST_F(WaitingSceneTest, FilesThatArriveDuringTheFadeStartTheSceneAfterIt) {
    engine::runtime().runWithScene(createMainScreenScene());
    fadeTo(createScene(SceneId::Level_Screen_1));
    run(0.2f);
    engine::assets().arrivals().arrived("Level_Screen_1");
    run(0.4f);
    EXPECT_EQ(runningName(), "Waiting");
    run(1);
    EXPECT_NE(layer<Level_Screen_1>(), nullptr);
}

// Scenes whose files are there never wait: the window and headless runs expect none.
TEST_F(WaitingSceneTest, AnArrivedSceneIsMadeAtOnce) {
    engine::runtime().runWithScene(createScene(SceneId::MainScreen));
    EXPECT_NE(layer<MainScreen>(), nullptr);
}
