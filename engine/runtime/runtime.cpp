#include "runtime/runtime.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "assets/assets.h"
#include "audio/audio.h"
#include "runtime/application.h"
#include "base/log.h"
#include "render/renderer.h"

namespace engine {

namespace {

constexpr float kMaxFrameTime = 0.25f;

// The class of the scene's layer, which is what the game calls its scenes.
const char* sceneClassName(const Scene& scene) {
    return scene.children().empty() ? scene.typeName() : scene.children().front()->typeName();
}

void announceRunning(const Scene& scene) { emitEvent({{"type", "running"}, {"name", sceneClassName(scene)}}); }

}  // namespace

// --- ViewPolicy

Size ViewPolicy::visibleSize() const {
    if (!(viewPixels.width > 0 && viewPixels.height > 0)) {
        return design;
    }
    // The game is played upright: a screen wider than the design's shape shows its largest
    // column of that shape, which is laid out at exactly the design size.
    if (static_cast<double>(viewPixels.width) * design.height >= static_cast<double>(viewPixels.height) * design.width) {
        return design;
    }
    // In double, and forgiving the last bits, so that an exact fit is not rounded up a point.
    const double width = static_cast<double>(viewPixels.width) * design.height / viewPixels.height;
    return {static_cast<float>(std::ceil(width - 1e-6)), design.height};
}

// --- Runtime

namespace {

std::optional<Runtime> current;

}  // namespace

Runtime::Runtime(const RuntimeDesc& desc)
    : assets_(desc.assets), audio_(desc.audio), hostCalls_(desc.hostCalls), events_(desc.events) {
    policy_.viewPixels = desc.viewPixels;
}

Runtime::~Runtime() = default;

void Runtime::closeScenes() {
    dispatcher_.dropAll();
    queued_.clear();
    incoming_.reset();
    running_.reset();
    retired_.clear();
    backdrop_.reset();
    application_.reset();
    assets().releaseUnusedTextures();
}

Runtime& setup(const RuntimeDesc& desc) {
    shutdown();
    return current.emplace(desc);
}

void shutdown() {
    if (!current) return;
    current->closeScenes();
    current.reset();
}

bool isSetUp() { return current.has_value(); }

Runtime& runtime() {
    if (!current) {
        std::fprintf(stderr, "tiny-oven: the engine runtime was used before setup() or after shutdown()\n");
        std::abort();
    }
    return *current;
}

// --- scenes

void Runtime::installScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        retired_.push_back(std::move(running_));
    }
    running_ = std::move(scene);
    announceRunning(*running_);
}

void Runtime::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        logError("runWithScene: no scene to run");
        return;
    }
    dispatcher_.dropAll();
    if (incoming_) {
        retired_.push_back(std::move(incoming_));
        fadeDuration_ = fadeElapsed_ = 0;
    }
    installScene(std::move(scene));
}

void Runtime::replaceScene(std::unique_ptr<Scene> scene, float seconds) {
    if (!scene) {
        logError("replaceScene: no scene to replace with");
        return;
    }
    if (inTransition()) {
        logDebug("replaceScene refused: a scene transition is running");
        return;
    }
    if (running_) {
        running_->freeze();
    }
    if (!running_ || !(seconds > 0)) {
        dispatcher_.dropAll();
        installScene(std::move(scene));
        return;
    }
    // From here the outgoing scene takes no input and runs no timers, until it is destroyed; its
    // actions and particles go on, so a press pulse or a shower of stars shows as it fades out.
    dispatcher_.dropAll();
    incoming_ = std::move(scene);
    fadeDuration_ = seconds;
    fadeElapsed_ = 0;
}

void Runtime::stepTransition(float dt) {
    if (running_) {
        running_->tick(dt);  // frozen: actions and particles only
    }
    // The incoming scene's time runs with the fade's.
    incoming_->tick(dt);
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_ - 1e-6f) {
        finishTransition();
    }
}

void Runtime::finishTransition() {
    // Nothing of the outgoing scene is on the stack: it runs no handlers or timers during the fade.
    // No claim may outlive the listeners it points to.
    dispatcher_.dropAll();
    running_ = std::move(incoming_);
    assets().releaseUnusedTextures();  // what only the outgoing scene showed
    fadeDuration_ = 0;
    fadeElapsed_ = 0;
    announceRunning(*running_);
}

// --- loop

void Runtime::stopAnimation() { animating_ = false; }

void Runtime::startAnimation() {
    if (!animating_) {
        animating_ = true;
        resumed_ = true;
    }
}

void Runtime::tick(float dt) {
    if (!animating_) {
        return;
    }
    if (!retired_.empty()) {
        retired_.clear();
        assets().releaseUnusedTextures();
    }
    dt = dt > 0 ? std::min(dt, kMaxFrameTime) : 0.0f;  // NaN and negative count as none
    if (resumed_) {
        // The platform's clock ran on while stopped; that time never reaches the game.
        dt = std::min(dt, static_cast<float>(animationInterval_));
        resumed_ = false;
    }
    processInput();
    // Input is handled at the frame's start; what the frame then does (actions, due timers,
    // particles, a fade ending) happens at its end, and is stamped so: a timer due at t shows at t.
    time_ += dt;
    if (inTransition()) {
        stepTransition(dt);
    } else if (running_) {
        running_->tick(dt);
    }
}

ViewFit Runtime::fitFor(const Scene* scene) const {
    return fitView(scene ? scene->layout() : visibleSize(), policy_.viewPixels);
}

void Runtime::processInput() {
    processing_.swap(queued_);
    queued_.clear();
    // However fast the platform reports them, a finger moves at most once a frame.
    coalesceMoves(processing_);
    for (TouchEvent event : processing_) {
        // During a fade (even one a handler just asked for) every touch is dropped.
        if (!running_ || inTransition()) {
            break;
        }
        const ViewFit fit = viewFit();
        if (event.phase == TouchPhase::Began && fit.onBars(event.viewPoint)) {
            // A touch on the bars goes nowhere; it only closes a touch of that finger whose end was lost.
            event.phase = TouchPhase::Cancelled;
        }
        dispatcher_.dispatch(*running_, event, fit.viewToDrawing(event.viewPoint));
    }
    processing_.clear();
}

void Runtime::draw(Renderer& renderer) const {
    // To black over the first half on the outgoing scene, from black over the second.
    const float half = fadeDuration_ / 2;
    const bool firstHalf = !inTransition() || fadeElapsed_ < half;
    const Scene* shown = firstHalf ? running_.get() : incoming_.get();
    const ViewFit fit = fitFor(shown);
    renderer.begin(fit);
    if (fit.hasBars()) drawBackdrop(backdrop(), fit, renderer);
    renderer.clipToScene();
    if (shown) {
        drawScene(*shown, renderer);
    }
    if (inTransition()) {
        const float progress = std::clamp(firstHalf ? fadeElapsed_ / half : (fadeElapsed_ - half) / half, 0.0f, 1.0f);
        renderer.drawFade(firstHalf ? progress : 1.0f - progress);
    }
    renderer.end();
}

void Runtime::setBackdrop(std::string wall, std::string border) {
    backdropWall_ = std::move(wall);
    backdropBorder_ = std::move(border);
    backdrop_.reset();
}

const Backdrop& Runtime::backdrop() const {
    if (!backdrop_) {
        backdrop_.emplace();
        if (!backdropWall_.empty()) backdrop_->wall = engine::assets().texture(backdropWall_);
        if (!backdropBorder_.empty()) backdrop_->border = engine::assets().texture(backdropBorder_);
    }
    return *backdrop_;
}

// --- services

Assets& Runtime::ownAssets() {
    if (!ownAssets_) ownAssets_ = std::make_unique<Assets>("resources");
    return *ownAssets_;
}

Audio& Runtime::audio() {
    if (audio_) {
        return *audio_;
    }
    if (!ownAudio_) {
        ownAudio_ = std::make_unique<RecordingAudio>();
    }
    return *ownAudio_;
}

void announceScene(const char* className) { emitEvent({{"type", "scene"}, {"name", className ? className : ""}}); }

}  // namespace engine
