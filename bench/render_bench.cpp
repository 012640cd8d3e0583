// Drawing the game's heaviest frame: a full-screen background, 40 sprites and 255 emitters of 40
// particles (stage 4's cheese at its worst). The walk is measured against a counting renderer
// (the CPU cost of what is submitted, target under 1 ms); the software renderer's and the GL
// renderer's times at 768x1024 (GL needs a display: run under xvfb-run) are for information.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "assets/assets.h"
#include "audio/audio.h"
#include "runtime/runtime.h"
#include "render/recording_renderer.h"
#include "scene/particles.h"
#include "scene/sprite.h"
#include "gl_window.h"
#include "screens_of_pixels.h"
#include "headless/offscreen.h"

namespace {

using namespace engine;

std::string resourceRoot() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string();
}

// The toppings of stage 4: five of each picture, laid out in groups as the stage adds them.
void addSprites(Node& layer) {
    const char* pictures[] = {"L4_tomato.png", "L4_corn.png", "L4_onion.png", "L4_paneer.png",
                              "L4_mushrooms.png", "L4_black_olives.png", "L4_green_peppers.png", "L4_red_peppers.png"};
    int i = 0;
    for (const char* picture : pictures) {
        for (int k = 0; k < 5; ++k, ++i) {
            Sprite* s = layer.addChild(Sprite::create(picture));
            s->setPosition(static_cast<float>(120 + (i % 8) * 70), static_cast<float>(300 + (i / 8) * 90));
            s->setRotation(static_cast<float>(i * 9));
        }
    }
}

// Showers that stay full: 40 particles alive in each once they have run for their lifespan.
void addEmitters(Node& layer, Assets& assets) {
    ParticleConfig config;
    config.maxParticles = 40;
    config.duration = -1;
    config.lifespan = 2.0f;
    config.angle = 270;
    config.angleVariance = 30;
    config.speed = 60;
    config.gravity = {0, -20};
    config.startSize = 14;
    config.finishSize = 6;
    config.rotationEnd = 180;
    config.startColor = {1, 0.9f, 0.4f, 1};
    config.finishColor = {1, 0.9f, 0.4f, 0.2f};
    config.blendDestination = 1;  // additive, the costlier blend
    config.textureFileName = "particle_cheese.png";
    config.texture = assets.texture(config.textureFileName);
    for (int i = 0; i < 255; ++i) {
        Node* emitter = layer.addChild(ParticleEmitter::createWithConfig(config));
        emitter->setPosition(static_cast<float>(60 + (i % 17) * 40), static_cast<float>(420 + (i / 17) * 35));
    }
}

// Runs the heaviest frame in the runtime, warmed up until every shower is full.
struct HeaviestFrame {
    Assets assets{resourceRoot()};
    RecordingAudio audio;

    HeaviestFrame() {
        Runtime& rt = setup({.assets = &assets, .audio = &audio});
        auto scene = Scene::create();
        Layer* layer = scene->addChild(Layer::create());
        Sprite* background = layer->addChild(Sprite::create("L4_bg.png"));
        background->setPosition(384, 512);
        addSprites(*layer);
        addEmitters(*layer, assets);
        rt.runWithScene(std::move(scene));
        for (int i = 0; i < 180; ++i) rt.tick(1.0f / 60);
    }
    ~HeaviestFrame() { shutdown(); }
    double particles() const {
        double n = 0;
        for (const auto& c : runtime().runningScene()->children().front()->children()) {
            if (const auto* e = dynamic_cast<const ParticleEmitter*>(c.get())) n += static_cast<double>(e->particleCount());
        }
        return n;
    }
};

void BM_HeaviestFrameWalk(benchmark::State& state) {
    HeaviestFrame frame;
    RecordingRenderer counter;
    for (auto _ : state) {
        runtime().draw(counter);
        benchmark::DoNotOptimize(counter.calls().data());
    }
    state.counters["submitted_calls"] = static_cast<double>(counter.drawCallCount());
    state.counters["vertices"] = static_cast<double>(counter.vertexCount());
    state.counters["screens_of_pixels"] = bench::screensOfPixels(counter);
    state.counters["screens_in_view"] = bench::screensOfPixels(counter, true);
    state.counters["particles"] = frame.particles();
}

void BM_HeaviestFrameSoftware768x1024(benchmark::State& state) {
    HeaviestFrame frame;
    std::string error;
    std::unique_ptr<platform::Offscreen> offscreen = platform::Offscreen::create(768, 1024, error);
    if (!offscreen) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        runtime().draw(offscreen->renderer());
    }
    // After batching: consecutive sprites of one picture go out together.
    state.counters["sdl_geometry_calls"] = offscreen->renderer().drawCalls();
    state.counters["particles"] = frame.particles();
}

void BM_HeaviestFrameGl768x1024(benchmark::State& state) {
    HeaviestFrame frame;
    std::string error;
    const std::unique_ptr<bench::GlWindow> window = bench::GlWindow::open(768, 1024, error);
    if (!window) return state.SkipWithError(error.c_str());
    window->drawFrame();  // uploads out of the way
    for (auto _ : state) window->drawFrame();
    state.counters["sdl_geometry_calls"] = window->renderer().drawCalls();
    state.counters["unblended_calls"] = window->renderer().unblendedDraws();
    state.counters["particles"] = frame.particles();
}

// The floor of a GL frame: cleared and shown, nothing drawn.
void BM_GlEmptyFrame768x1024(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<bench::GlWindow> window = bench::GlWindow::open(768, 1024, error);
    if (!window) return state.SkipWithError(error.c_str());
    window->drawEmptyFrame();
    for (auto _ : state) window->drawEmptyFrame();
}

// Four screens of the opaque background over the floor, drawn as they cover (full alpha: no
// blending) and blended (alpha 254/255, as near the same pixels as blending gets): what a
// screen of pixels costs each way.
void BM_GlFourScreens768x1024(benchmark::State& state) {
    const bool blended = state.range(0) != 0;
    Assets assets{resourceRoot()};
    RuntimeScope engine({.assets = &assets});
    std::string error;
    const std::unique_ptr<bench::GlWindow> window = bench::GlWindow::open(768, 1024, error);
    if (!window) return state.SkipWithError(error.c_str());
    const auto background = assets.texture("L4_bg.png");
    const Color4F tint{1, 1, 1, blended ? 254.0f / 255 : 1.0f};
    window->drawScreens(*background, 4, tint);  // the upload out of the way
    for (auto _ : state) window->drawScreens(*background, 4, tint);
    state.counters["unblended_calls"] = window->renderer().unblendedDraws();
}

BENCHMARK(BM_HeaviestFrameWalk)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_HeaviestFrameSoftware768x1024)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_HeaviestFrameGl768x1024)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_GlEmptyFrame768x1024)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_GlFourScreens768x1024)->ArgName("blended")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

}  // namespace
