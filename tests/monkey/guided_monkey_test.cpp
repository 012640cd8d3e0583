// The guided monkey: the demo scripts' purposeful gestures, mixed with random ones, so that every
// scene is reached and fought over (the plain monkey seldom gets past the dough). The demo keeps
// the game moving on; the random gestures open menus, restart stages, pick other pizzas, drag the
// wrong things and press during fades. Whenever the game lands somewhere the script did not
// expect, the guide picks the script up at the start of that scene (the chosen pizza's script).
//
//   TINY_OVEN_GUIDED_SEED     the seed (default below); a failure prints the one that replays it
//   TINY_OVEN_GUIDED_TOUCHES  how many touches in all (default below)
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "shell/game_state.h"
#include "shell/scenes.h"
#include "monkey_support.h"
#include "headless/runner.h"
#include "headless/script.h"

namespace {

using Op = platform::ScriptCommand::Op;

constexpr unsigned long long kDefaultSeed = 20261224;
constexpr long kDefaultTouches = 4000;
// Every segment starts the game afresh at the title and plays this many touches.
constexpr long kTouchesPerSegment = 1000;
// After a script command with the finger up, the chance of a burst of random gestures.
constexpr double kRandomBurst = 0.5;
constexpr int kPizzas = 4;
constexpr std::array<engine::Size, 5> kViews{{{768, 1024}, {1080, 1920}, {1170, 2532}, {1536, 2048}, {2048, 1536}}};

std::string runningSceneName() {
    const engine::Scene* scene = engine::runtime().runningScene();
    if (scene == nullptr) return {};
    return scene->children().empty() ? scene->typeName() : scene->children().front()->typeName();
}

// A demo script and the scene that runs before each of its commands when it plays undisturbed.
struct Demo {
    std::vector<platform::ScriptCommand> commands;
    std::vector<std::string> sceneBefore;

    // The first command played in `scene`; nothing when the script never visits it.
    std::optional<std::size_t> start(const std::string& scene) const {
        for (std::size_t i = 0; i < sceneBefore.size(); ++i) {
            if (sceneBefore[i] == scene) return i;
        }
        return std::nullopt;
    }
};

bool playable(const platform::ScriptCommand& c) { return c.op != Op::Shot && c.op != Op::Dump; }

// A runtime of its own for each segment: the services given, this audio and view.
void freshGame(engine::RuntimeDesc services, engine::RecordingAudio& audio, engine::Size view) {
    services.audio = &audio;
    services.viewPixels = view;
    engine::Runtime& d = engine::setup(services);
    d.setDesignResolution({768, 1024});
    resetGameState();
    d.runWithScene(createMainScreenScene());
}

Demo learnDemo(int pizza) {
    Demo demo;
    const std::string file = std::string(TINY_OVEN_TEST_RESOURCES) + "/demo/pizza" + std::to_string(pizza) + ".txt";
    const platform::ScriptFile read = platform::readScriptFile(file);
    EXPECT_TRUE(read.error.empty()) << read.error;
    engine::Assets assets(TINY_OVEN_TEST_RESOURCES);
    engine::RecordingAudio audio;
    freshGame({.assets = &assets}, audio, {768, 1024});
    platform::HeadlessRunner runner("");
    std::string error;
    for (const platform::ScriptCommand& c : read.parse.script.commands) {
        if (!playable(c)) continue;
        demo.commands.push_back(c);
        demo.sceneBefore.push_back(runningSceneName());
        EXPECT_TRUE(runner.runCommand(c, error)) << error;
    }
    engine::shutdown();
    return demo;
}

const Demo& demo(int pizza) {
    static const std::array<Demo, kPizzas> demos = [] {
        std::array<Demo, kPizzas> d;
        for (int p = 1; p <= kPizzas; ++p) d[p - 1] = learnDemo(p);
        return d;
    }();
    return demos[static_cast<std::size_t>(pizza - 1)];
}

// Touches (fingers put down) by the scene they landed in.
using TouchCount = std::map<std::string, long>;

class GuidedPlayer {
public:
    GuidedPlayer(unsigned long long seed, int pizza, engine::Assets& assets, monkey::ErrorWatch& watch,
                 TouchCount& touches)
        : rng_(seed), pizza_(pizza), assets_(assets), watch_(watch), touches_(touches) {}

    void playSegment(long touches) {
        const engine::Size view = kViews[std::uniform_int_distribution<std::size_t>(0, kViews.size() - 1)(rng_)];
        monkey::RandomFinger finger(rng_, view);
        freshGame({.assets = &assets_, .events = &watch_}, audio_, view);
        MUSIC = finger.chance(0.8) ? 1 : 0;
        platform::HeadlessRunner runner("");
        seenRunning_ = watch_.runningEvents;
        for (long made = 0; made < touches;) {
            const Demo& d = currentDemo();
            if (cursor_ >= d.commands.size()) cursor_ = d.start(runningSceneName()).value_or(0);
            const platform::ScriptCommand& c = d.commands[cursor_++];
            const std::string scene = runningSceneName();
            std::string error;
            EXPECT_TRUE(runner.runCommand(c, error)) << error;
            if (c.op == Op::Down || c.op == Op::Tap || c.op == Op::Drag) {
                ++touches_[scene];
                ++made;
            }
            fingerDown_ = c.op == Op::Down || (fingerDown_ && c.op != Op::Up);
            follow(false);
            if (fingerDown_ || !finger.chance(kRandomBurst)) continue;
            for (int n = finger.between(1, 4); n > 0; --n) {
                const int fingers = finger.gesture();
                touches_[runningSceneName()] += fingers;  // the scene after the gesture, near enough
                made += fingers;
            }
            follow(true);
        }
        engine::shutdown();
    }

private:
    // The chosen pizza's script once one is chosen; before that, this segment's.
    const Demo& currentDemo() const {
        return demo(SELECTED_PIZZA >= 1 && SELECTED_PIZZA <= kPizzas ? SELECTED_PIZZA : pizza_);
    }

    // Picks the script up where the game is: after a scene change the script did not make, or when
    // the script ran past a scene the game is still in (the random gestures spoiled its steps).
    void follow(bool afterRandom) {
        const bool changed = watch_.runningEvents != seenRunning_;
        seenRunning_ = watch_.runningEvents;
        const Demo& d = currentDemo();
        const std::string scene = runningSceneName();
        const bool expected = cursor_ < d.commands.size() && d.sceneBefore[cursor_] == scene;
        if (expected && !(changed && afterRandom)) return;
        if (!changed && cursor_ > 0 && d.sceneBefore[cursor_ - 1] != scene) return;  // a fade still runs
        cursor_ = d.start(scene).value_or(0);
        fingerDown_ = false;
        monkey::RandomFinger::tick(60);  // the fade in, as the script's own wait gives it
    }

    std::mt19937_64 rng_;
    int pizza_;
    engine::Assets& assets_;
    monkey::ErrorWatch& watch_;
    TouchCount& touches_;
    engine::RecordingAudio audio_;
    std::size_t cursor_ = 0;
    long seenRunning_ = 0;
    bool fingerDown_ = false;
};

// A line of /proc/self/status in MB: VmHWM (the peak) or VmRSS (now).
long memoryMb(const char* key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key))) / 1024;
    }
    return -1;
}

}  // namespace

// One test per pizza, so that they run side by side; together they play the whole stream.
// Segment k plays with seed + k and follows pizza (seed + k) % 4 + 1, so a failing segment
// replays alone as the first segment of a run with that seed.
class GuidedMonkey : public ::testing::TestWithParam<int> {};

TEST_P(GuidedMonkey, ScriptAndRandomTouches) {
    const unsigned long long seed = monkey::envNumber("TINY_OVEN_GUIDED_SEED", kDefaultSeed);
    const long touches = static_cast<long>(monkey::envNumber("TINY_OVEN_GUIDED_TOUCHES", kDefaultTouches));
    const int pizza = GetParam();
    engine::Assets assets(TINY_OVEN_TEST_RESOURCES);
    demo(1);  // learnt before the watch looks
    monkey::ErrorWatch watch;
    monkey::printReplayLineOnDeath();

    TouchCount perScene;
    long played = 0;
    const auto started = std::chrono::steady_clock::now();
    for (long k = 0, left = touches; left > 0; ++k, left -= kTouchesPerSegment) {
        const unsigned long long segmentSeed = seed + static_cast<unsigned long long>(k);
        if (static_cast<int>(segmentSeed % kPizzas) + 1 != pizza) continue;
        const long count = std::min(left, kTouchesPerSegment);
        std::snprintf(monkey::gReplayLine, sizeof monkey::gReplayLine,
                      "guided monkey: failed in segment %ld (pizza %d); replay it with TINY_OVEN_GUIDED_SEED=%llu "
                      "TINY_OVEN_GUIDED_TOUCHES=%ld\n",
                      k, pizza, segmentSeed, count);
        watch.where = "segment " + std::to_string(k) + " (seed " + std::to_string(segmentSeed) + ")";
        GuidedPlayer(segmentSeed, pizza, assets, watch, perScene).playSegment(count);
        played = 0;
        for (const auto& [scene, n] : perScene) played += n;
        if (!watch.errors.empty()) break;
        if ((k / kPizzas) % 25 == 24) {  // a long run shows how it goes, and whether memory stays flat
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            std::printf("guided monkey: pizza %d, %ld touches so far in %.0f s, memory %ld MB (peak %ld MB)\n", pizza,
                        played, seconds, memoryMb("VmRSS:"), memoryMb("VmHWM:"));
            std::fflush(stdout);
        }
    }
    monkey::gReplayLine[0] = '\0';
    std::string counts;
    for (const auto& [scene, n] : perScene) counts += " " + scene + " " + std::to_string(n);
    std::printf("guided monkey: pizza %d, seed %llu, %ld touches; touches per scene:%s; %s; peak memory %ld MB\n",
                pizza, seed, played, counts.c_str(), watch.summary().c_str(), memoryMb("VmHWM:"));

    resetGameState();
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.size() << " error event(s), the first: " << watch.errors.front();
    // Every scene of the game is fought over, not only the first ones.
    for (const char* scene : {"MainScreen", "Level_Screen", "Level_Screen_1", "Level_Screen_2", "Level_Screen_3",
                              "Level_Screen_4", "Level_Screen_5"}) {
        EXPECT_GT(perScene[scene], 0) << scene;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPizza, GuidedMonkey, ::testing::Range(1, kPizzas + 1),
                         [](const ::testing::TestParamInfo<int>& param) { return "pizza" + std::to_string(param.param); });
