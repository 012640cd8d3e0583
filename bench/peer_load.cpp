// The LÖVE peer's load, ours: 255 emitters of 40 particles and 5 nodes of 400 spins, ticked at
// 1/60 s for 600 frames; prints the median milliseconds of a tick, update only and update + draw
// into a 768x1024 target, in the peer's own line format so the two can be set side by side.
//
//   peer_load [update|gl|software] [--frames N]
//
// update: no drawing at all (also what callgrind counts: measuredTick is the update of one frame).
// gl: an OpenGL SDL renderer (a window, so a display or Xvfb), drawing into a target texture,
// presented without vsync. software: SDL's software renderer over a surface, no display needed.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "gl_window.h"
#include "action/action.h"
#include "assets/assets.h"
#include "runtime/runtime.h"
#include "scene/particles.h"
#include "scene/sprite.h"
#include "headless/offscreen.h"
#include "sdl/sdl_renderer.h"

namespace {

using namespace engine;

constexpr int kEmitters = 255;
constexpr int kPerEmitter = 40;
constexpr int kSpinNodes = 5;
constexpr int kSpinsPerNode = 400;
constexpr float kFrame = 1.0f / 60;
constexpr float kDesignHeight = 1024;

// The peer's 16x16 picture of one colour (1, 0.9, 0.3).
std::shared_ptr<const Texture> peerPicture() {
    auto t = std::make_shared<Texture>();
    t->name = "peer_16x16";
    t->width = t->height = 16;
    t->pixels.resize(16 * 16 * 4);
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) {
        t->pixels[i] = 255;
        t->pixels[i + 1] = 230;
        t->pixels[i + 2] = 77;
        t->pixels[i + 3] = 255;
    }
    return t;
}

// The peer's emitter in our terms. LÖVE's y runs down: its direction -pi/2 is our 90 degrees,
// its acceleration +300 our gravity -300; a spread of 1.2 rad is +-0.6 rad around the direction;
// sizes are factors of the 16-point picture; uniform ranges become base +- variance.
ParticleConfig peerConfig() {
    ParticleConfig c;
    c.maxParticles = kPerEmitter;
    c.duration = -1;
    c.lifespan = 0.65f;  // 0.5 .. 0.8 s; maxParticles / lifespan is the peer's rate, 40 / 0.65
    c.lifespanVariance = 0.15f;
    c.speed = 80;  // 40 .. 120
    c.speedVariance = 40;
    c.angle = 90;
    c.angleVariance = 0.6f * 180 / std::numbers::pi_v<float>;
    c.gravity = {0, -300};
    c.startSize = 16;
    c.finishSize = 16 * 0.3f;
    c.startColor = {1, 1, 1, 1};
    c.finishColor = {1, 1, 1, 0};
    c.texture = peerPicture();
    return c;
}

std::unique_ptr<Scene> peerScene() {
    auto scene = Scene::create();
    Layer* layer = scene->addChild(Layer::create());
    const ParticleConfig config = peerConfig();
    for (int i = 1; i <= kEmitters; ++i) {
        Node* emitter = layer->addChild(ParticleEmitter::createWithConfig(config));
        emitter->setPosition(static_cast<float>(100 + (i % 16) * 35), kDesignHeight - static_cast<float>(200 + (i / 16) * 40));
    }
    // The peer's spins add 100/60 degrees a frame to a number; ours turn nodes at 100 degrees a second.
    for (int s = 0; s < kSpinNodes; ++s) {
        Node* spun = layer->addChild(Node::create());
        for (int k = 0; k < kSpinsPerNode; ++k) spun->runAction(repeatForever(rotateBy(1.0f, 100)));
    }
    return scene;
}

int particlesAlive(const Scene& scene) {
    int alive = 0;
    for (const auto& c : scene.children().front()->children()) {
        if (const auto* e = dynamic_cast<const ParticleEmitter*>(c.get())) alive += static_cast<int>(e->particleCount());
    }
    return alive;
}

// One frame's update, kept out of line so callgrind can count it alone (--toggle-collect).
[[gnu::noinline]] void measuredTick() { runtime().tick(kFrame); }

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Where the frames are drawn; nothing in update mode.
struct Target {
    std::function<void()> drawFrame;
    std::function<void()> close;
};

bool openGl(Target& target, std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (!bench::startVideoOnADisplay(error)) return false;
    SDL_Window* window = SDL_CreateWindow("peer_load", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768, 1024, 0);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    SDL_Texture* canvas =
        sdl ? SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 768, 1024) : nullptr;
    if (canvas == nullptr) {
        error = std::string("cannot make the GL window, renderer or 768x1024 target: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);
    std::fprintf(stderr, "renderer: %s\n", info.name);
    auto renderer = std::make_shared<platform::SdlRenderer>(sdl);
    target.drawFrame = [sdl, canvas, renderer] {
        SDL_SetRenderTarget(sdl, canvas);
        runtime().draw(*renderer);
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_RenderPresent(sdl);
    };
    target.close = [window, sdl, canvas, renderer]() mutable {
        renderer.reset();
        SDL_DestroyTexture(canvas);
        SDL_DestroyRenderer(sdl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    };
    return true;
}

bool openSoftware(Target& target, std::string& error) {
    std::shared_ptr<platform::Offscreen> offscreen = platform::Offscreen::create(768, 1024, error);
    if (!offscreen) return false;
    target.drawFrame = [offscreen] { runtime().draw(offscreen->renderer()); };
    target.close = [offscreen]() mutable { offscreen.reset(); };
    return true;
}

int usage(const char* why) {
    std::fprintf(stderr, "peer_load: %s\nusage: peer_load [update|gl|software] [--frames N]\n", why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = "update";
    int frames = 600;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
            if (frames <= 0) return usage("--frames wants a positive number");
        } else if (arg == "update" || arg == "gl" || arg == "software") {
            mode = arg;
        } else {
            return usage(("unknown argument '" + arg + "'").c_str());
        }
    }

    Target target;
    std::string error;
    if ((mode == "gl" && !openGl(target, error)) || (mode == "software" && !openSoftware(target, error))) {
        std::fprintf(stderr, "peer_load: %s\n", error.c_str());
        return 1;
    }

    Runtime& rt = setup({});
    rt.runWithScene(peerScene());
    for (int i = 0; i < 60; ++i) rt.tick(kFrame);  // 1 s: every emitter at its steady state
    if (target.drawFrame) target.drawFrame();           // uploads out of the way

    std::vector<double> update, full;
    update.reserve(static_cast<std::size_t>(frames));
    full.reserve(static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; ++frame) {
        const auto t0 = std::chrono::steady_clock::now();
        measuredTick();
        update.push_back(msSince(t0));
        if (target.drawFrame) target.drawFrame();
        full.push_back(msSince(t0));
    }
    const int alive = particlesAlive(*rt.runningScene());
    std::printf("ours mode=%s particles=%d spins=%d tick_update_ms=%.3f tick_update_draw_ms=%.3f\n", mode.c_str(),
                alive, kSpinNodes * kSpinsPerNode, median(update), target.drawFrame ? median(full) : 0.0);
    shutdown();
    if (target.close) target.close();
    return 0;
}
