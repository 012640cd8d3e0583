#pragma once

// The menus' tests: the shared game fixture plus a desktop host that keeps the messages sent.
#include "app/config.h"
#include "app/scenes.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tests/support/game_test.h"

// A button's effects with sound on and off.
struct SoundCase {
    int music;
    std::vector<std::string> effects;
};
inline std::vector<SoundCase> buttonSoundCases() { return {{1, {"Button.mp3"}}, {0, {}}}; }

class MenuTest : public GameTest {
protected:
    void SetUp() override {
        host.add(kHostClass, "openURL", "(Ljava/lang/String;)V",
                 [this](const std::string& m) { hostMessages.push_back(m); });
        engine::setHostCalls(&host);
    }
    void TearDown() override {
        engine::setHostCalls(nullptr);
        GameTest::TearDown();
    }

    // Design point -> scene point of the running view.
    static engine::Vec2 design(float x, float y) {
        const engine::Size v = engine::Director::instance().visibleSize();
        return {x * v.width / 768, y * v.height / 1024};
    }
    // The class of the scene fading in, or "" when none (or an empty stand-in).
    static std::string incomingClass() {
        engine::Scene* s = engine::Director::instance().incomingScene();
        return s && !s->children().empty() ? s->children().front()->typeName() : "";
    }
    static bool fading() { return engine::Director::instance().inTransition(); }
    // Touch-ended log lines.
    int touchLines() const {
        int n = 0;
        for (const auto& e : log.events) {
            n += e.value("type", "") == "log" && e.value("text", "").rfind("x==>", 0) == 0;
        }
        return n;
    }

    engine::TableHost host;
    std::vector<std::string> hostMessages;
};
