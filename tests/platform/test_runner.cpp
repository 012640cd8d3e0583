/*
 * Drives HeadlessRunner with short scripts against a small application and checks frame counts,
 * touch positions, times, traced events and pictures. start sets up the engine and launches the
 * app; run parses a script, plays it and keeps the frame count. The results come back by two
 * routes: touches and hooks are recorded in the app itself, while engine events go through the
 * trace writer into a string that traceEvents parses again. start has to come before run, since it
 * sets the runtime up for the script.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <sstream>

#include "runtime/application.h"
#include "assets/assets.h"
#include "audio/audio.h"
#include "base/log.h"
#include "runtime/runtime.h"
#include "event/touch.h"
#include "scene/sprite.h"
#include "headless/runner.h"
#include "common/trace_writer.h"
#include "picture_stats.h"

namespace {

struct Touched {
    engine::TouchPhase phase;
    engine::Vec2 at;  // drawing space
    double time;
};

// A stand-in for the game: one layer with a full-screen picture that records every touch.
class StandInLayer : public engine::Layer {
public:
    const char* typeName() const override { return "StandIn_Layer"; }
};

class StandInApp : public engine::Application {
public:
    // Builds scene, layer and picture from the top down. addChild takes ownership and returns a
    // plain pointer, which stays usable after the scene is moved into the runtime.
    bool launch() override {
        auto scene = engine::Scene::create();
        auto* layer = scene->addChild(std::make_unique<StandInLayer>());
        auto* bg = layer->addChild(engine::Sprite::create("L1_bg.png"));
        const engine::Size visible = engine::runtime().visibleSize();
        bg->setPosition(visible.width / 2, visible.height / 2);
        auto listener = std::make_unique<engine::TouchListener>();
        // The callbacks capture this, so the app has to be alive while touches are delivered.
        listener->onBegan = [this](engine::Touch& t) { return record(engine::TouchPhase::Began, t); };
        listener->onMoved = [this](engine::Touch& t) { record(engine::TouchPhase::Moved, t); };
        listener->onEnded = [this](engine::Touch& t) { record(engine::TouchPhase::Ended, t); };
        layer->addTouchListener(std::move(listener));
        engine::runtime().runWithScene(std::move(scene));
        return true;
    }
    void enterBackground() override { hooks.push_back("background"); }
    void enterForeground() override { hooks.push_back("foreground"); }

    // Stamps a touch with the runtime's time at the moment of the callback. The true is the answer
    // onBegan needs; the moved and ended callbacks discard it.
    bool record(engine::TouchPhase phase, const engine::Touch& t) {
        touches.push_back({phase, t.location(), engine::runtime().time()});
        return true;
    }

    std::vector<Touched> touches;
    std::vector<std::string> hooks;
};

class RunnerTest : public ::testing::Test {
protected:
    // The runtime must exist before launch, which asks it for the visible size. The plain pointer
    // is taken before the app is moved away, because app is empty afterwards.
    void start(engine::Size view) {
        engine::Runtime& rt = engine::setup({.assets = &assets_, .audio = &audio_, .events = &trace_, .viewPixels = view});
        auto app = std::make_unique<StandInApp>();
        app_ = app.get();
        rt.adoptApplication(std::move(app));
        app_->launch();
    }
    void TearDown() override {
        // The runtime holds pointers to assets_, audio_ and trace_, so it is shut down before the
        // fixture's members are destroyed.
        engine::shutdown();
        std::filesystem::remove_all(shots_);
    }
    // A failed ASSERT leaves this helper but not the test that called it, which then goes on with
    // the old frames_. An empty shots means there is no folder for pictures.
    void run(const std::string& text, const std::string& shots = {}) {
        const platform::ScriptParse parsed = platform::parseScript(text, "test");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        platform::HeadlessRunner runner(shots);
        std::string error;
        ASSERT_TRUE(runner.run(parsed.script, error)) << error;
        frames_ = runner.frames();
    }
    // The trace is one JSON object to a line. It holds events since the fixture was built,
    // including those from launch, and a malformed line throws and fails the test.
    std::vector<nlohmann::json> traceEvents() const {
        std::vector<nlohmann::json> out;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    engine::Assets assets_{TINY_OVEN_TEST_RESOURCES};
    engine::RecordingAudio audio_;
    // Declared before trace_, which is built on it and so must also be destroyed first.
    std::ostringstream out_;
    platform::TraceWriter trace_{out_};
    StandInApp* app_ = nullptr;  // the runtime's
    long frames_ = 0;
    std::filesystem::path shots_ = std::filesystem::temp_directory_path() / ("runner-shots-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(RunnerTest, WaitAdvancesRoundedFramesOfASixtiethEach) {
    start({768, 1024});
    run("wait 1\nwait 0.51\nwait 0.001");
    // The waits round one by one: 0.51 s is 30.6 frames and becomes 31, 0.001 s is 0.06 and
    // becomes none. The 91 frames set the clock, not the 1.511 s asked for.
    EXPECT_EQ(frames_, 60 + 31 + 0);
    EXPECT_NEAR(engine::runtime().time(), 91.0 / 60, 1e-4);
}

// A timer due at t is traced at t; a touch at the start of the frame it is handled in.
TEST_F(RunnerTest, EventsAreStampedWithTheGameTimeAtWhichTheyHappen) {
    start({768, 1024});
    engine::Node* layer = engine::runtime().runningScene()->children().front().get();
    layer->scheduleOnce([](float) { engine::emitEvent({{"type", "log"}, {"text", "due"}}); }, 0.5f);
    run("wait 1\ntap 384 512");
    double due = -1;
    for (const auto& e : traceEvents()) {
        if (e["type"] == "log" && e["text"] == "due") due = e["t"].get<double>();
    }
    EXPECT_DOUBLE_EQ(due, 0.5);
    ASSERT_EQ(app_->touches.size(), 2u);
    // The wait takes 60 frames, so the finger goes down at 1.0. The tap lifts it one frame later,
    // at 61/60.
    EXPECT_NEAR(app_->touches[0].time, 1.0, 1e-5);
    EXPECT_NEAR(app_->touches[1].time, 61.0 / 60, 1e-5);
}

TEST_F(RunnerTest, TouchesArriveAtTheScriptPointsAtEverySize) {
    for (const engine::Size view : {engine::Size{768, 1024}, engine::Size{1080, 1920}}) {
        start(view);  // a new app each time
        // Script points lie in a space 768 wide. x is scaled to the visible width while y is
        // expected unchanged, so at the first size sx is 1.
        const float sx = engine::runtime().visibleSize().width / 768;
        run("down 100 200\nmove 300 400\nup");
        ASSERT_EQ(app_->touches.size(), 3u);
        EXPECT_EQ(app_->touches[0].phase, engine::TouchPhase::Began);
        EXPECT_NEAR(app_->touches[0].at.x, 100 * sx, 0.01);
        EXPECT_NEAR(app_->touches[0].at.y, 200, 0.01);
        EXPECT_NEAR(app_->touches[1].at.x, 300 * sx, 0.01);
        // up lifts the finger where it last was, and each event is followed by one frame
        EXPECT_EQ(app_->touches[2].phase, engine::TouchPhase::Ended);
        EXPECT_NEAR(app_->touches[2].at.y, 400, 0.01);
        EXPECT_EQ(frames_, 3);
    }
}

TEST_F(RunnerTest, GlideMovesOncePerFrameInAStraightLine) {
    start({768, 1024});
    // Half a second is 30 frames, so a move covers 2 across and 4 up. Move 15 is at y 60, halfway,
    // and move 30 reaches x 60; the lift stays at the end point.
    run("drag 0 0 60 120 0.5");
    // down, 30 moves, up
    ASSERT_EQ(app_->touches.size(), 32u);
    EXPECT_EQ(frames_, 32);
    EXPECT_NEAR(app_->touches[1].at.x, 2, 1e-3);
    EXPECT_NEAR(app_->touches[15].at.y, 60, 1e-3);
    EXPECT_NEAR(app_->touches[30].at.x, 60, 1e-3);
    EXPECT_NEAR(app_->touches[31].at.y, 120, 1e-3);
}

TEST_F(RunnerTest, CircleGoesRoundOnceASecond) {
    start({768, 1024});
    // The finger goes down at the centre and jumps to the circle's start at angle 0, (484, 512).
    // Sixty moves then turn it 6 degrees a frame, so touch 16, fifteen steps on, is at 90 degrees.
    run("down 384 512\ncircle 384 512 100 1\nup");
    // down, the move to the start, 60 moves, up
    ASSERT_EQ(app_->touches.size(), 63u);
    EXPECT_NEAR(app_->touches[1].at.x, 484, 1e-2);
    EXPECT_NEAR(app_->touches[16].at.y, 612, 1e-2);  // a quarter turn later, at the top
    EXPECT_NEAR(app_->touches[61].at.x, 484, 1e-2);  // back where it started
    // Touch 0 is left out because it lies at the centre, and touch 62 because it is the lift.
    for (std::size_t i = 1; i < 62; ++i) {
        const engine::Vec2 d = app_->touches[i].at - engine::Vec2{384, 512};
        EXPECT_NEAR(std::hypot(d.x, d.y), 100, 1e-2);
    }
}

TEST_F(RunnerTest, BackgroundForegroundAndDumpAreTraced) {
    start({768, 1024});
    run("wait 0.5\nbackground\nforeground\ndump");
    EXPECT_EQ(app_->hooks, (std::vector<std::string>{"background", "foreground"}));
    const std::vector<nlohmann::json> events = traceEvents();
    std::vector<std::string> types;
    for (const auto& e : events) types.push_back(e["type"]);
    // The running event comes from launch, before the script starts.
    EXPECT_EQ(types, (std::vector<std::string>{"running", "background", "foreground", "tree"}));
    const nlohmann::json& tree = events.back();
    // Thirty frames give 0.5, so background, foreground and dump add no game time.
    EXPECT_DOUBLE_EQ(tree["t"].get<double>(), 0.5);
    EXPECT_EQ(tree["scene"], "StandIn_Layer");
    // nodes is the scene itself, its first child the layer and that one's first child the picture.
    EXPECT_EQ(tree["nodes"]["children"][0]["children"][0]["picture"], "L1_bg.png");
}

TEST_F(RunnerTest, AShotIsAPictureOfTheFrame) {
    start({540, 720});
    std::filesystem::create_directories(shots_);
    run("wait 0.1\nshot frame", shots_.string());
    const PictureStats shot = pictureStats((shots_ / "frame.png").string());
    ASSERT_TRUE(shot.loaded);
    // The picture has the view's pixels, not the 768 by 1024 of the script's points.
    EXPECT_EQ(shot.width, 540);
    EXPECT_EQ(shot.height, 720);
    // Not blank: the background covers the frame with more than one colour.
    EXPECT_LT(shot.blackPixels, 540 * 720 / 10);
    EXPECT_GT(shot.colours, 16u);
}

TEST_F(RunnerTest, AShotWithoutAFolderIsAnErrorLineAndTheRunGoesOn) {
    start({768, 1024});
    run("shot nowhere\nwait 0.1");
    // A wait of 0.1 s is 6 frames, so the failed shot used none. run has already checked that the
    // runner still returned success.
    EXPECT_EQ(frames_, 6);
    bool saw = false;
    for (const auto& e : traceEvents()) saw |= e["type"] == "error";
    EXPECT_TRUE(saw);
}
