#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/scene_factory.h"
#include "engine/engine.h"
#include "stages/frame/stage_frame.h"

// A stage of the tests' own: one desk item to pick, a timed sequence, and a finish.
class TestStage : public StageFrame {
public:
    const char* typeName() const override { return "TestStage"; }

    engine::Sprite* deskItem = nullptr;
    int picked = 0;
    int sequenceEnds = 0;

    // Pauses the stage's touch for 3 s, like a pour.
    void startSequence() {
        pauseStageTouch();
        scheduleStep(&TestStage::endSequence, 3.0f);
    }
    void endSequence(float) {
        resumeStageTouch();
        ++sequenceEnds;
        engine::logDebug("sequence ended");
    }
    // The last step: finished value, panel after 1.0 s.
    void finish() {
        currentStep = 2;
        scheduleStep(&TestStage::final_screen, 1.0f);
    }

protected:
    StageTraits traits() const override { return {false, 2, false}; }
    void assignStartingValues() override { currentStep = 1; }
    void buildStage() override { deskItem = addSprite("deskItem", "dott_sprite.png", {600, 600}, 0); }
    std::unique_ptr<engine::Scene> createNextScene() const override;
    std::unique_ptr<engine::Scene> createSameScene() const override { return createSceneOf<TestStage>(); }
    void stageTouchBegan() override {
        if (currentStep == 1 && deskItem->boundingBox().containsPoint(touchLocation)) {
            ++picked;
        }
    }
    void stageTouchMoved() override {}
    void stageTouchEnded() override {}
};

class NextStage : public TestStage {
public:
    const char* typeName() const override { return "NextStage"; }
};

inline std::unique_ptr<engine::Scene> TestStage::createNextScene() const { return createSceneOf<NextStage>(); }

// Records every event the engine and the game emit.
struct EventLog : engine::EventSink {
    std::vector<nlohmann::json> events;
    void event(nlohmann::json ev) override { events.push_back(std::move(ev)); }
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e.value("type", "") == "effect") out.push_back(e.value("file", ""));
        }
        return out;
    }
    int count(const std::string& type, const std::string& key, const std::string& value) const {
        int n = 0;
        for (const auto& e : events) {
            if (e.value("type", "") == type && e.value(key, "") == value) ++n;
        }
        return n;
    }
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { start({768, 1024}); }

    void start(engine::Size view) {
        engine::Director& d = engine::Director::instance();
        d.reset();
        resetGameState();
        assets_ = std::make_unique<engine::Assets>(TINY_OVEN_TEST_RESOURCES);
        engine::setAssets(assets_.get());
        engine::setEventSink(&log);
        d.setAudio(&audio);
        d.setViewPixels(view);
        d.setDesignResolution({768, 1024});
        d.runWithScene(createSceneOf<TestStage>());
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::setEventSink(nullptr);
        engine::setAssets(nullptr);
        resetGameState();
    }

    TestStage* stage() const {
        return dynamic_cast<TestStage*>(engine::Director::instance().runningScene()->children().front().get());
    }
    static void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine::Director::instance().tick(1.0f / 60);
    }
    // A touch at a scene point, one frame per event.
    static void down(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Began, p, id); }
    static void up(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Ended, p, id); }
    static void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    static void tapNode(const engine::Node* n) { tap(n->boundingBox().centre()); }
    static void send(engine::TouchPhase phase, engine::Vec2 p, int id) {
        engine::Director& d = engine::Director::instance();
        d.queueTouch({id, phase, d.viewPolicy().drawingToView(p)});
        d.tick(1.0f / 60);
    }

    EventLog log;
    engine::RecordingAudio audio;
    std::unique_ptr<engine::Assets> assets_;
};
