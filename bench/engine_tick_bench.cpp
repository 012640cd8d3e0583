// Cost of one scene tick (actions, timers, particles; no drawing) in the game's heaviest cases.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "action/action.h"
#include "assets/assets.h"
#include "runtime/runtime.h"
#include "base/log.h"
#include "scene/particles.h"
#include "scene/sprite.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

// Two parent steps from the source path compiled in as __FILE__ lead out of bench/, so the source
// tree must still be in place at run time.
std::string resourceRoot() { return (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string(); }

// Built on the first call and kept until the process exits, so every benchmark shares it and it
// outlives each tickScene's runtime.
Assets& benchAssets() {
    static Assets assets(resourceRoot());
    return assets;
}

// The stage 3 stirring at its worst: 400 spins added to each of five sprites.
void addSpins(Node& layer) {
    for (int s = 0; s < 5; ++s) {
        Sprite* sprite = layer.addChild(Sprite::create("L3_mix_01.png"));
        sprite->setPosition(384, 512);
        for (int i = 0; i < 400; ++i) {
            // One turn lasts 0.1 s, six frames, so the loops keep restarting while being timed; 5
            // x 400 makes 2000 spins.
            sprite->runAction(repeatForever(rotateBy(0.1f, 10)));
        }
    }
}

// Cheese grating at its worst: 255 showers of 40 particles each.
void addShowers(Node& layer) {
    ParticleConfig config;
    config.maxParticles = 40;
    config.duration = -1;
    config.lifespan = 1.0f;
    // Lives run from 0.8 to 1.2 s, well inside the 3 s of warm-up ticks.
    config.lifespanVariance = 0.2f;
    config.angle = 270;
    config.angleVariance = 20;
    config.speed = 120;
    config.speedVariance = 30;
    config.gravity = {0, -400};
    config.startSize = 12;
    config.finishSize = 4;
    config.startColor = {1, 0.9f, 0.4f, 1};
    config.finishColor = {1, 0.9f, 0.4f, 0};
    config.textureFileName = "particle_cheese.png";
    config.texture = benchAssets().texture(config.textureFileName);
    for (int i = 0; i < 255; ++i) {
        Node* emitter = layer.addChild(ParticleEmitter::createWithConfig(config));
        emitter->setPosition(static_cast<float>(100 + i * 2), 700);
    }
}

// Hint hands and the like: 60 sprites bobbing between two points for ever.
void addBobbers(Node& layer) {
    for (int i = 0; i < 60; ++i) {
        Sprite* hint = layer.addChild(Sprite::create("hint_up.png"));
        const Vec2 low{static_cast<float>(10 * i), 300};
        hint->setPosition(low);
        // Both moves have absolute targets, so the second ends exactly on `low` and the one-second
        // loop repeats without drifting.
        hint->runAction(repeatForever(sequence(moveTo(0.5f, low + Vec2{0, 10}), moveTo(0.5f, low))));
    }
}

struct Load {
    double actions = 0;
    double particles = 0;
};

// Sums the node's own running actions and those of its whole subtree, depth first; nodes that are
// not emitters add no particles.
Load loadOf(const Node& node) {
    Load load{static_cast<double>(node.runningActionCount()), 0};
    if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(&node)) {
        load.particles = static_cast<double>(emitter->particleCount());
    }
    for (const auto& c : node.children()) {
        const Load sub = loadOf(*c);
        load.actions += sub.actions;
        load.particles += sub.particles;
    }
    return load;
}

// The runtime is set up before `build` makes any nodes, and being declared first it is torn down
// after the scene. The scene is ticked directly, so the timed loop holds nothing but its own tick.
void tickScene(benchmark::State& state, void (*build)(Node&)) {
    RuntimeScope engine({.assets = &benchAssets()});
    auto scene = Scene::create();
    build(*scene->addChild(Layer::create()));
    for (int i = 0; i < 180; ++i) {
        scene->tick(kFrame);  // 3 s: every shower full, every loop well under way
    }
    for (auto _ : state) {
        scene->tick(kFrame);
    }
    // Counted after the timed loop, so the walk costs no measured time and the figures show the
    // load as the last tick left it.
    const Load load = loadOf(*scene);
    state.counters["actions"] = load.actions;
    state.counters["particles"] = load.particles;
}

// All three loads share one layer: 2000 spins, up to 255 x 40 = 10200 particles and 60 bobbing
// sprites.
void everything(Node& layer) {
    addSpins(layer);
    addShowers(layer);
    addBobbers(layer);
}

void BM_TickSpins(benchmark::State& state) { tickScene(state, addSpins); }
void BM_TickShowers(benchmark::State& state) { tickScene(state, addShowers); }
void BM_TickBobbers(benchmark::State& state) { tickScene(state, addBobbers); }
void BM_TickAllTogether(benchmark::State& state) { tickScene(state, everything); }

BENCHMARK(BM_TickSpins)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TickShowers)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TickBobbers)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_TickAllTogether)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

