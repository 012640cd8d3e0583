// Launch, background and foreground of GameApp, and the native initialisation hook.
#include "shell/game_app.h"
#include "shell/native_init.h"
#include "menus/main_screen.h"
#include "support/game_test.h"

namespace {

class GameAppTest : public GameTest {
protected:
    // A fresh runtime as the phone's glue leaves it before launch: the view it has (none when
    // the name is empty), statistics on, whatever design it had.
    void launchGame(engine::Size view = {768, 1024}, const char* existingView = "") {
        prepare(view);
        engine::Runtime& d = engine::runtime();
        d.setViewName(existingView);
        d.setDisplayStats(true);
        d.setDesignResolution({480, 320});
        ASSERT_TRUE(app.launch());
    }
    // The audio calls of one kind, in order.
    std::vector<std::string> audioCalls() const {
        std::vector<std::string> out;
        for (const auto& c : audio.calls()) out.push_back(c.what);
        return out;
    }

    GameApp app;
};

TEST_F(GameAppTest, AsksForTheSurfaceBits) {
    const engine::SurfaceAttributes bits = app.surfaceAttributes();
    EXPECT_EQ(bits.red, 8);
    EXPECT_EQ(bits.green, 8);
    EXPECT_EQ(bits.blue, 8);
    EXPECT_EQ(bits.alpha, 8);
    EXPECT_EQ(bits.depth, 24);
    EXPECT_EQ(bits.stencil, 8);
}

TEST_F(GameAppTest, LaunchSetsUpTheViewAndRunsTheTitleAtOnce) {
    launchGame({1080, 1920});
    engine::Runtime& d = engine::runtime();
    EXPECT_EQ(d.viewName(), "My Game");
    EXPECT_FALSE(d.displayStats());
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    EXPECT_EQ(d.viewPolicy().design, engine::Size(768, 1024));
    // Fixed height: the whole 1024 points fill the view, the width follows.
    EXPECT_EQ(d.visibleSize(), engine::Size(576, 1024));
    EXPECT_FALSE(d.inTransition());
    ASSERT_NE(layer<MainScreen>(), nullptr);
}

TEST_F(GameAppTest, LaunchKeepsAViewTheEngineAlreadyHas) {
    launchGame({768, 1024}, "phone surface");
    EXPECT_EQ(engine::runtime().viewName(), "phone surface");
}

TEST_F(GameAppTest, LaunchStartsTheLoopingMusicOnlyWithSoundOn) {
    struct Case {
        int music;
        bool plays;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.music);
        MUSIC = c.music;
        audio.clear();
        launchGame();
        const auto& calls = audio.calls();
        if (c.plays) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].what, "music_play");
            EXPECT_EQ(calls[0].file, "BG.mp3");
            EXPECT_TRUE(calls[0].loop);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        ASSERT_NE(layer<MainScreen>(), nullptr);
    }
}

TEST_F(GameAppTest, BackgroundWithSoundOnPausesEverythingAndForegroundResumesWhereItStopped) {
    launchGame();
    run(0.5f);
    MainScreen* title = layer<MainScreen>();
    audio.clear();

    app.enterBackground();
    EXPECT_FALSE(engine::runtime().isAnimating());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"music_pause", "pause_all"}));
    const engine::Vec2 stoppedAt = title->titleSprite->position();
    run(2.0f);  // frames keep coming from the platform, but nothing moves
    EXPECT_EQ(title->titleSprite->position(), stoppedAt);
    EXPECT_FALSE(title->bgCheeseParticles->isVisible());

    audio.clear();
    app.enterForeground();
    EXPECT_TRUE(engine::runtime().isAnimating());
    EXPECT_EQ(audioCalls(), (std::vector<std::string>{"music_resume", "resume_all"}));
    run(1.0f / 60);
    const engine::Vec2 next = title->titleSprite->position();
    EXPECT_NE(next, stoppedAt);
    EXPECT_NEAR(next.y, stoppedAt.y, 40) << "the drop goes on from where it stopped, not from a jump";
    // The particles were due 1.5 s after set-up: 0.5 s before the background, 1.0 s after it.
    run(0.9f);
    EXPECT_FALSE(title->bgCheeseParticles->isVisible());
    run(0.2f);
    EXPECT_TRUE(title->bgCheeseParticles->isVisible());
}

TEST_F(GameAppTest, BackgroundWithSoundOffPausesAndResumesNoSound) {
    launchGame();
    MUSIC = 0;
    audio.clear();
    app.enterBackground();
    EXPECT_FALSE(engine::runtime().isAnimating());
    app.enterForeground();
    EXPECT_TRUE(engine::runtime().isAnimating());
    EXPECT_TRUE(audio.calls().empty());
}

// The phone's glue calls the hook once, before the game has anything else.
TEST(NativeInit, LogsUnderMainThenCreatesTheOneGameApp) {
    EventLog log;
    engine::RuntimeScope engine({.events = &log});
    ASSERT_EQ(engine.runtime().application(), nullptr);
    tiny_oven_native_init(nullptr);
    engine::Application* const app = engine.runtime().application();
    EXPECT_NE(dynamic_cast<GameApp*>(app), nullptr);
    ASSERT_EQ(log.count("syslog"), 1);
    const auto line = std::find_if(log.events.begin(), log.events.end(),
                                   [](const nlohmann::json& e) { return e.value("type", "") == "syslog"; });
    EXPECT_EQ(line->value("tag", ""), "main");
    EXPECT_NE(line->value("text", "").find("tiny_oven_native_init"), std::string::npos);

    tiny_oven_native_init(nullptr);  // a second call would be the glue's fault: still one app
    EXPECT_EQ(engine.runtime().application(), app);
}

}  // namespace
