#pragma once

// What the monkeys share: seeds from the environment, the line that replays a failure, the
// watch over error events, and a finger that makes random gestures over whatever scene runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define TINY_OVEN_MONKEY_SANITIZED 1
#endif

namespace monkey {

constexpr float kFrame = 1.0f / 60;

inline unsigned long long envNumber(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

// What a crash or a sanitizer report prints last, so that the failing segment replays alone.
inline char gReplayLine[256] = "";
inline void printReplayLine() {
    if (gReplayLine[0]) {
        const ssize_t written = write(STDERR_FILENO, gReplayLine, std::strlen(gReplayLine));
        (void)written;
    }
}
inline void onFatalSignal(int sig) {
    printReplayLine();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
inline void printReplayLineOnDeath() {
#ifdef TINY_OVEN_MONKEY_SANITIZED
    __sanitizer_set_death_callback(printReplayLine);
#endif
    std::signal(SIGSEGV, onFatalSignal);
    std::signal(SIGABRT, onFatalSignal);
    std::signal(SIGFPE, onFatalSignal);
}

// Counts what matters and keeps the errors; the run makes millions of events.
struct ErrorWatch : engine::EventSink {
    std::vector<std::string> errors;
    std::string where;
    std::map<std::string, long> reached;  // scenes that became the running one, and how often
    std::map<std::string, long> sounds;
    long runningEvents = 0;
    void event(nlohmann::json ev) override {
        const std::string type = ev.value("type", "");
        if (type == "error") errors.push_back(where + ": " + ev.value("text", ""));
        if (type == "running") {
            ++reached[ev.value("name", "")];
            ++runningEvents;
        }
        if (type == "effect") ++sounds[ev.value("file", "")];
    }
    std::string summary() const {
        std::string text = "scenes reached:";
        for (const auto& [name, n] : reached) text += " " + name + " " + std::to_string(n);
        text += "; sounds:";
        for (const auto& [file, n] : sounds) text += " " + file + " " + std::to_string(n);
        return text;
    }
};

// Random gestures at the screen, driving the runtime as the platform does (touches queued,
// then a tick of 1/60 s).
class RandomFinger {
public:
    RandomFinger(std::mt19937_64& rng, engine::Size view) : rng_(rng), view_(view) {}

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    static void tick(int frames) {
        for (int i = 0; i < frames; ++i) engine::runtime().tick(kFrame);
    }

    // One gesture; returns how many touches (fingers) it used.
    int gesture() {
        const int kind = between(0, 99);
        const int id = between(0, 9);
        const engine::Vec2 a = target();
        int fingers = 1;
        send(id, engine::TouchPhase::Began, a);
        if (kind < 35) {  // tap
            tick(between(0, 2));
        } else if (kind < 65) {  // drag, from one thing to another
            slide(id, a, target(), between(2, 40));
        } else if (kind < 73) {  // long press, perhaps trembling
            for (int f = between(15, 60); f > 0; --f) {
                if (chance(0.2)) send(id, engine::TouchPhase::Moved, a + engine::Vec2{real(-3, 3), real(-3, 3)});
                tick(1);
            }
        } else if (kind < 90) {  // two fingers at once
            const int other = (id + 1 + between(0, 8)) % 10;
            const engine::Vec2 b = target();
            send(other, engine::TouchPhase::Began, b);
            const engine::Vec2 a2 = target(), b2 = target();
            const int moves = between(1, 12);
            for (int k = 1; k <= moves; ++k) {
                const float f = static_cast<float>(k) / moves;
                send(id, engine::TouchPhase::Moved, a + (a2 - a) * f);
                send(other, engine::TouchPhase::Moved, b + (b2 - b) * f);
                tick(1);
            }
            send(other, lift(), b2);
            fingers = 2;
        } else {  // stirring round something
            const engine::Vec2 c = target();
            const float r = real(5, 80);
            const int moves = between(10, 90);
            for (int k = 0; k < moves; ++k) {
                const float angle = 0.2f * k;
                send(id, engine::TouchPhase::Moved, c + engine::Vec2{r * std::cos(angle), r * std::sin(angle)});
                if (k % 3 == 0) tick(1);
            }
        }
        send(id, lift(), target());
        tick(1);
        pause();
        return fingers;
    }

private:
    // Where a node's box centre is in the scene, and whether it is shown there.
    struct Spot {
        engine::Vec2 centre;
        engine::Size size;
        bool shown;
    };
    static void collect(const engine::Node& node, bool shown, const engine::Size& visible, std::vector<Spot>& out) {
        for (const auto& child : node.children()) {
            const engine::Rect box = child->boundingBox();
            const engine::Vec2 centre = node.convertToWorldSpace(box.centre());
            const bool onScreen = centre.x >= 0 && centre.y >= 0 && centre.x <= visible.width && centre.y <= visible.height;
            const bool childShown = shown && child->isVisible();
            out.push_back({centre, box.size, childShown && onScreen});
            collect(*child, childShown, visible, out);
        }
    }

    // Most touches aim at something the scene shows (a desk item, a bowl, a button), some at a
    // hidden or parked node, the rest land anywhere, a little past the edges too.
    engine::Vec2 target() {
        engine::Runtime& d = engine::runtime();
        const engine::Scene* scene = d.runningScene();
        if (scene && chance(0.7)) {
            std::vector<Spot> spots;
            collect(*scene, true, d.visibleSize(), spots);
            const bool wantShown = chance(0.9);
            std::erase_if(spots, [&](const Spot& s) { return s.shown != wantShown; });
            if (!spots.empty()) {
                const Spot& s = spots[pick(spots.size())];
                const engine::Vec2 jitter{real(-0.4f, 0.4f) * s.size.width, real(-0.4f, 0.4f) * s.size.height};
                return d.viewPolicy().drawingToView(s.centre + jitter);
            }
        }
        return {real(-40, view_.width + 40), real(-40, view_.height + 40)};
    }

    static void send(int id, engine::TouchPhase phase, engine::Vec2 viewPoint) {
        engine::runtime().queueTouch({id, phase, viewPoint});
    }
    engine::TouchPhase lift() { return chance(0.1) ? engine::TouchPhase::Cancelled : engine::TouchPhase::Ended; }

    // A straight run of moves from `from` to `to`, a few to a frame as a fast finger gives them.
    void slide(int id, engine::Vec2 from, engine::Vec2 to, int moves) {
        const int perFrame = between(1, 4);
        for (int k = 1; k <= moves; ++k) {
            send(id, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(k) / moves));
            if (k % perFrame == 0) tick(1);
        }
    }

    // Mostly no time between touches (so they land in fades and sequences), sometimes enough for
    // a sequence or a fade to end, now and then a trip to the background.
    void pause() {
        engine::Runtime& d = engine::runtime();
        if (chance(0.01)) {
            d.stopAnimation();
            tick(between(1, 30));
            d.startAnimation();
        }
        if (chance(0.03)) {
            tick(between(30, 150));
        } else {
            tick(between(0, 2));
        }
    }

    std::mt19937_64& rng_;
    engine::Size view_;
};

}  // namespace monkey
