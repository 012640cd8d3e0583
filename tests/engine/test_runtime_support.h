#pragma once

// What the touch, menu, runtime and drawing tests share: a fresh runtime over the committed
// pictures, scenes with a named layer, listeners that write down what reaches them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "runtime/runtime.h"
#include "event/touch.h"
#include "scene/sprite.h"
#include "engine_fixture.h"

// A layer that calls itself what the test says (the runtime announces scenes by it).
class NamedLayer : public engine::Layer {
public:
    explicit NamedLayer(std::string type) : type_(std::move(type)) {}
    const char* typeName() const override { return type_.c_str(); }

private:
    std::string type_;
};

struct TestScene {
    std::unique_ptr<engine::Scene> scene;
    NamedLayer* layer = nullptr;
};

inline TestScene makeScene(const std::string& type) {
    TestScene t{engine::Scene::create(), nullptr};
    t.layer = t.scene->addChild(std::make_unique<NamedLayer>(type));
    return t;
}

// A listener that appends "name:began", "name:moved", "name:ended" to a shared journal.
inline engine::TouchListener* addProbe(engine::Node& node, std::vector<std::string>& journal, const std::string& name,
                                       bool claims = true, bool swallow = false) {
    auto l = std::make_unique<engine::TouchListener>();
    l->swallow = swallow;
    l->onBegan = [&journal, name, claims](engine::Touch&) {
        journal.push_back(name + ":began");
        return claims;
    };
    l->onMoved = [&journal, name](engine::Touch&) { journal.push_back(name + ":moved"); };
    l->onEnded = [&journal, name](engine::Touch&) { journal.push_back(name + ":ended"); };
    return node.addTouchListener(std::move(l));
}

class RuntimeTest : public ::testing::Test {
protected:
    // Set up before the fixtures' own members are made (they may build scenes).
    RuntimeTest() { restart(); }
    ~RuntimeTest() override { engine::shutdown(); }

    // A fresh runtime over the committed pictures, this test's events and `audio` (none: its own).
    void restart(engine::Audio* audio = nullptr) { engine::setup({&assets_, audio, nullptr, &events}); }

    static engine::Runtime& rt() { return engine::runtime(); }
    static void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) rt().tick(dt);
    }
    // One touch event at a scene point, handled on the next frame.
    static void send(engine::TouchPhase phase, engine::Vec2 scenePoint, int id = 1) {
        rt().queueTouch({id, phase, rt().viewFit().drawingToView(scenePoint)});
        rt().tick(1.0f / 60);
    }
    static void down(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Began, p, id); }
    static void move(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Moved, p, id); }
    static void up(engine::Vec2 p, int id = 1) { send(engine::TouchPhase::Ended, p, id); }

    // Runs a fresh scene with a named layer and returns that layer.
    NamedLayer* runScene(const std::string& type) {
        TestScene t = makeScene(type);
        rt().runWithScene(std::move(t.scene));
        return t.layer;
    }

    EventCapture events;
    engine::Assets assets_{TINY_OVEN_TEST_RESOURCES};
};
