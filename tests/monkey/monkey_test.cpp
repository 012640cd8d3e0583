// A monkey at the screen: a seeded stream of random touches over every scene of the game, driving
// the director as the platform does (touches queued, then a tick of 1/60 s). Nothing may crash,
// trip a sanitizer or report an error event.
//
//   TINY_OVEN_MONKEY_SEED     the seed (default below); a failure prints the one that replays it
//   TINY_OVEN_MONKEY_TOUCHES  how many touches (default 200000)
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game_state.h"
#include "app/scenes.h"
#include "engine/engine.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
#include <sanitizer/common_interface_defs.h>
#define TINY_OVEN_MONKEY_SANITIZED 1
#endif

namespace {

constexpr unsigned long long kDefaultSeed = 20240611;
constexpr long kDefaultTouches = 200000;
// Every segment starts one scene afresh and plays this many touches on whatever follows.
constexpr long kTouchesPerSegment = 1000;
constexpr float kFrame = 1.0f / 60;

using SceneFactory = std::unique_ptr<engine::Scene> (*)();
struct SceneEntry {
    const char* name;
    SceneFactory factory;
};
constexpr std::array<SceneEntry, 7> kScenes{{
    {"MainScreen", createMainScreenScene},
    {"Level_Screen", createLevelScreenScene},
    {"Level_Screen_1", createLevelScreen1Scene},
    {"Level_Screen_2", createLevelScreen2Scene},
    {"Level_Screen_3", createLevelScreen3Scene},
    {"Level_Screen_4", createLevelScreen4Scene},
    {"Level_Screen_5", createLevelScreen5Scene},
}};
constexpr std::array<engine::Size, 5> kViews{{{768, 1024}, {1080, 1920}, {1170, 2532}, {1536, 2048}, {2048, 1536}}};

unsigned long long envNumber(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' ? value : fallback;
}

// What a crash or a sanitizer report prints last, so that the failing segment replays alone.
char gReplayLine[256] = "";
void printReplayLine() {
    if (gReplayLine[0]) {
        const ssize_t written = write(STDERR_FILENO, gReplayLine, std::strlen(gReplayLine));
        (void)written;
    }
}
void onFatalSignal(int sig) {
    printReplayLine();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Counts what matters and keeps the errors; the run makes millions of events.
struct ErrorWatch : engine::EventSink {
    std::vector<std::string> errors;
    std::string where;
    std::map<std::string, long> reached;  // scenes that became the running one, and how often
    std::map<std::string, long> sounds;
    void event(nlohmann::json ev) override {
        const std::string type = ev.value("type", "");
        if (type == "error") errors.push_back(where + ": " + ev.value("text", ""));
        if (type == "running") ++reached[ev.value("name", "")];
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

// Plays the touches of one segment.
class Player {
public:
    explicit Player(unsigned long long seed) : rng_(seed) {}

    // One segment: a scene made fresh, then `touches` touches on whatever runs.
    void playSegment(const SceneEntry& scene, long touches) {
        engine::Director& d = engine::Director::instance();
        d.reset();
        d.setAudio(&audio_);
        view_ = kViews[pick(kViews.size())];
        d.setViewPixels(view_);
        d.setDesignResolution({768, 1024});
        SELECTED_PIZZA = 1 + static_cast<int>(pick(4));
        MUSIC = chance(0.8) ? 1 : 0;
        d.runWithScene(scene.factory());
        for (long made = 0; made < touches;) made += gesture();
        d.reset();
    }

private:
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    static void tick(int frames) {
        for (int i = 0; i < frames; ++i) engine::Director::instance().tick(kFrame);
    }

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
        engine::Director& d = engine::Director::instance();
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
        engine::Director::instance().queueTouch({id, phase, viewPoint});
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

    // Mostly no time between touches (so they land in fades and sequences), sometimes enough for
    // a sequence or a fade to end, now and then a trip to the background.
    void pause() {
        engine::Director& d = engine::Director::instance();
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

    std::mt19937_64 rng_;
    engine::RecordingAudio audio_;
    engine::Size view_;
};

}  // namespace

// One test per scene the segments start from, so that they run side by side; together they play
// the whole stream. Segment k plays with seed + k from scene (seed + k) % 7, so a failing segment
// replays alone as the first segment of a run with that seed.
class Monkey : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Monkey, RandomTouches) {
    const unsigned long long seed = envNumber("TINY_OVEN_MONKEY_SEED", kDefaultSeed);
    const long touches = static_cast<long>(envNumber("TINY_OVEN_MONKEY_TOUCHES", kDefaultTouches));
    const std::size_t sceneIndex = GetParam();
    std::printf("monkey: seed %llu, %ld touches in all (TINY_OVEN_MONKEY_SEED, TINY_OVEN_MONKEY_TOUCHES), "
                "the segments that start from %s\n",
                seed, touches, kScenes[sceneIndex].name);

    engine::Assets assets(TINY_OVEN_TEST_RESOURCES);
    engine::setAssets(&assets);
    ErrorWatch watch;
    engine::setEventSink(&watch);
#ifdef TINY_OVEN_MONKEY_SANITIZED
    __sanitizer_set_death_callback(printReplayLine);
#endif
    std::signal(SIGSEGV, onFatalSignal);
    std::signal(SIGABRT, onFatalSignal);
    std::signal(SIGFPE, onFatalSignal);

    long played = 0;
    for (long k = 0, left = touches; left > 0; ++k, left -= kTouchesPerSegment) {
        const unsigned long long segmentSeed = seed + static_cast<unsigned long long>(k);
        if (segmentSeed % kScenes.size() != sceneIndex) continue;
        const SceneEntry& scene = kScenes[sceneIndex];
        const long count = std::min(left, kTouchesPerSegment);
        std::snprintf(gReplayLine, sizeof gReplayLine,
                      "monkey: failed in segment %ld from %s; replay it with TINY_OVEN_MONKEY_SEED=%llu "
                      "TINY_OVEN_MONKEY_TOUCHES=%ld\n",
                      k, scene.name, segmentSeed, count);
        watch.where = "segment " + std::to_string(k) + " from " + scene.name + " (seed " + std::to_string(segmentSeed) + ")";
        Player(segmentSeed).playSegment(scene, count);
        played += count;
        if (!watch.errors.empty()) break;
    }
    gReplayLine[0] = '\0';
    std::printf("monkey: %ld touches; %s\n", played, watch.summary().c_str());

    engine::setEventSink(nullptr);
    engine::setAssets(nullptr);
    resetGameState();
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.size() << " error event(s), the first: " << watch.errors.front();
}

INSTANTIATE_TEST_SUITE_P(FromEveryScene, Monkey, ::testing::Range<std::size_t>(0, kScenes.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) { return std::string(kScenes[param.param].name); });
