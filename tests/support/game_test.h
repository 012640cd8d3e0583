#pragma once

// What the game's tests share: a runtime with the committed resources, a recording audio and
// an event log; time and touches driven frame by frame as the platform would.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/game_state.h"
#include "shell/scene_factory.h"
#include "engine.h"

// Records every event the engine and the game emit.
struct EventLog : engine::EventSink {
    std::vector<nlohmann::json> events;
    void event(nlohmann::json ev) override { events.push_back(std::move(ev)); }
    // Files of the effects played, in order.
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
    int count(const std::string& type) const {
        int n = 0;
        for (const auto& e : events) n += e.value("type", "") == type;
        return n;
    }
};

class GameTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::shutdown();
        resetGameState();
    }

    // A fresh runtime at a view size running `scene`.
    void start(std::unique_ptr<engine::Scene> (*factory)(), engine::Size view = {768, 1024}) {
        prepare(view);
        engine::runtime().runWithScene(factory());
    }
    // A fresh runtime at a view size with the committed resources, recording audio and the log.
    void prepare(engine::Size view) {
        host.add(kHostClass, "openURL", "(Ljava/lang/String;)V", [](const std::string&) {});
        prepareWith(view, &log, &host);
    }
    // The same with other events and host calls (nullptr: none).
    void prepareWith(engine::Size view, engine::EventSink* events, engine::HostCalls* hostCalls) {
        engine::shutdown();  // the scenes of the last runtime go before its assets
        assets_ = std::make_unique<engine::Assets>(TINY_OVEN_TEST_RESOURCES);
        engine::setup({assets_.get(), &audio, hostCalls, events, view}).setDesignResolution({768, 1024});
    }

    // The running scene's layer as its class.
    template <class T>
    static T* layer() {
        engine::Scene* s = engine::runtime().runningScene();
        return s && !s->children().empty() ? dynamic_cast<T*>(s->children().front().get()) : nullptr;
    }
    static void run(float seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int i = 0; i < frames; ++i) engine::runtime().tick(1.0f / 60);
    }
    // Touch events at scene points, one frame each.
    static void down(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Began, p, id); }
    static void move(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Moved, p, id); }
    static void up(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Ended, p, id); }
    static void tap(engine::Vec2 p) {
        down(p);
        up(p);
    }
    // A node's box in the scene's space (menu items sit in the menu's space).
    static engine::Rect sceneBox(const engine::Node* n) {
        return n->parent() ? n->parent()->nodeToWorldTransform().applyToRect(n->boundingBox()) : n->boundingBox();
    }
    static void tapNode(const engine::Node* n) { tap(sceneBox(n).centre()); }
    static void send(engine::TouchPhase phase, engine::Vec2 p, int id) {
        engine::Runtime& d = engine::runtime();
        d.queueTouch({id, phase, d.viewPolicy().drawingToView(p)});
        d.tick(1.0f / 60);
    }

    EventLog log;
    engine::RecordingAudio audio;
    engine::TableHost host;
    std::unique_ptr<engine::Assets> assets_;
};
