// A monkey at the screen: a seeded stream of random touches over every scene of the game, driving
// the runtime as the platform does (touches queued, then a tick of 1/60 s). Nothing may crash,
// trip a sanitizer or report an error event.
//
//   TINY_OVEN_MONKEY_SEED     the seed (default below); a failure prints the one that replays it
//   TINY_OVEN_MONKEY_TOUCHES  how many touches (default 200000)
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "shell/game_state.h"
#include "shell/scenes.h"
#include "monkey_support.h"

namespace {

constexpr unsigned long long kDefaultSeed = 20240611;
constexpr long kDefaultTouches = 200000;
// Every segment starts one scene afresh and plays this many touches on whatever follows.
constexpr long kTouchesPerSegment = 1000;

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

// Plays the touches of one segment.
class Player {
public:
    Player(unsigned long long seed, const engine::RuntimeDesc& services) : rng_(seed), services_(services) {}

    // One segment: a scene made fresh, then `touches` touches on whatever runs.
    void playSegment(const SceneEntry& scene, long touches) {
        const engine::Size view = kViews[std::uniform_int_distribution<std::size_t>(0, kViews.size() - 1)(rng_)];
        monkey::RandomFinger finger(rng_, view);
        engine::RuntimeDesc services = services_;
        services.audio = &audio_;
        services.viewPixels = view;
        engine::Runtime& d = engine::setup(services);
        d.setDesignResolution({768, 1024});
        SELECTED_PIZZA = 1 + static_cast<int>(finger.pick(4));
        MUSIC = finger.chance(0.8) ? 1 : 0;
        d.runWithScene(scene.factory());
        for (long made = 0; made < touches;) made += finger.gesture();
        engine::shutdown();
    }

private:
    std::mt19937_64 rng_;
    engine::RuntimeDesc services_;
    engine::RecordingAudio audio_;
};

}  // namespace

// One test per scene the segments start from, so that they run side by side; together they play
// the whole stream. Segment k plays with seed + k from scene (seed + k) % 7, so a failing segment
// replays alone as the first segment of a run with that seed.
class Monkey : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Monkey, RandomTouches) {
    const unsigned long long seed = monkey::envNumber("TINY_OVEN_MONKEY_SEED", kDefaultSeed);
    const long touches = static_cast<long>(monkey::envNumber("TINY_OVEN_MONKEY_TOUCHES", kDefaultTouches));
    const std::size_t sceneIndex = GetParam();
    std::printf("monkey: seed %llu, %ld touches in all (TINY_OVEN_MONKEY_SEED, TINY_OVEN_MONKEY_TOUCHES), "
                "the segments that start from %s\n",
                seed, touches, kScenes[sceneIndex].name);

    engine::Assets assets(TINY_OVEN_TEST_RESOURCES);
    monkey::ErrorWatch watch;
    monkey::printReplayLineOnDeath();

    long played = 0;
    for (long k = 0, left = touches; left > 0; ++k, left -= kTouchesPerSegment) {
        const unsigned long long segmentSeed = seed + static_cast<unsigned long long>(k);
        if (segmentSeed % kScenes.size() != sceneIndex) continue;
        const SceneEntry& scene = kScenes[sceneIndex];
        const long count = std::min(left, kTouchesPerSegment);
        std::snprintf(monkey::gReplayLine, sizeof monkey::gReplayLine,
                      "monkey: failed in segment %ld from %s; replay it with TINY_OVEN_MONKEY_SEED=%llu "
                      "TINY_OVEN_MONKEY_TOUCHES=%ld\n",
                      k, scene.name, segmentSeed, count);
        watch.where = "segment " + std::to_string(k) + " from " + scene.name + " (seed " + std::to_string(segmentSeed) + ")";
        Player(segmentSeed, {.assets = &assets, .events = &watch}).playSegment(scene, count);
        played += count;
        if (!watch.errors.empty()) break;
    }
    monkey::gReplayLine[0] = '\0';
    std::printf("monkey: %ld touches; %s\n", played, watch.summary().c_str());

    resetGameState();
    EXPECT_TRUE(watch.errors.empty()) << watch.errors.size() << " error event(s), the first: " << watch.errors.front();
}

INSTANTIATE_TEST_SUITE_P(FromEveryScene, Monkey, ::testing::Range<std::size_t>(0, kScenes.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) { return std::string(kScenes[param.param].name); });
