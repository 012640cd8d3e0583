#pragma once

// The menus' tests: the shared game fixture plus a desktop host that keeps the messages sent.
#include "shell/config.h"
#include "shell/scenes.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "support/game_test.h"

// A button's effects with sound on and off.
struct SoundCase {
    int music;
    std::vector<std::string> effects;
};
inline std::vector<SoundCase> buttonSoundCases() { return {{1, {"Button.mp3"}}, {0, {}}}; }

class MenuTest : public GameTest {
protected:
    // Design point -> scene point of the running view.
    static engine::Vec2 design(float x, float y) {
        const engine::Size v = engine::runtime().visibleSize();
        return {x * v.width / 768, y * v.height / 1024};
    }
    // The class of the scene fading in, or "" when none (or an empty stand-in).
    static std::string incomingClass() {
        engine::Scene* s = engine::runtime().incomingScene();
        return s && !s->children().empty() ? s->children().front()->typeName() : "";
    }
    static bool fading() { return engine::runtime().inTransition(); }
    // Touch-ended log lines.
    int touchLines() const {
        int n = 0;
        for (const auto& e : log.events) {
            n += e.value("type", "") == "log" && e.value("text", "").rfind("x==>", 0) == 0;
        }
        return n;
    }
    // What reached the desktop host's openURL, in order.
    std::vector<std::string> hostMessages() const {
        std::vector<std::string> out;
        for (const auto& e : log.events) {
            if (e.value("type", "") == "host" && e.value("method", "") == "openURL") {
                out.push_back(e.value("message", ""));
            }
        }
        return out;
    }
};
