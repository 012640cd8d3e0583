#include "runtime/director.h"

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "audio/audio.h"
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

// --- Director

Director::Director() = default;
Director::~Director() = default;

Director& Director::instance() {
    static Director director;
    return director;
}

void Director::reset() {
    dispatcher_.dropAll();
    queued_.clear();
    processing_.clear();
    incoming_.reset();
    running_.reset();
    retired_.clear();
    backdropWall_.clear();
    backdropBorder_.clear();
    backdrop_.reset();
    assets().releaseUnusedTextures();
    viewName_.clear();
    policy_ = ViewPolicy{};

    displayStats_ = true;
    animationInterval_ = 1.0 / 60;
    fadeDuration_ = 0;
    fadeElapsed_ = 0;
    animating_ = true;
    resumed_ = false;
    time_ = 0;
    audio_ = nullptr;
    ownAudio_.reset();
}

// --- scenes

void Director::installScene(std::unique_ptr<Scene> scene) {
    if (running_) {
        retired_.push_back(std::move(running_));
    }
    running_ = std::move(scene);
    announceRunning(*running_);
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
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

void Director::replaceScene(std::unique_ptr<Scene> scene, float seconds) {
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

void Director::stepTransition(float dt) {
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

void Director::finishTransition() {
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

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    if (!animating_) {
        animating_ = true;
        resumed_ = true;
    }
}

void Director::tick(float dt) {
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

ViewFit Director::fitFor(const Scene* scene) const {
    return fitView(scene ? scene->layout() : visibleSize(), policy_.viewPixels);
}

void Director::processInput() {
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

void Director::draw(Renderer& renderer) const {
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

void Director::setBackdrop(std::string wall, std::string border) {
    backdropWall_ = std::move(wall);
    backdropBorder_ = std::move(border);
    backdrop_.reset();
}

const Backdrop& Director::backdrop() const {
    if (!backdrop_) {
        backdrop_.emplace();
        if (!backdropWall_.empty()) backdrop_->wall = assets().texture(backdropWall_);
        if (!backdropBorder_.empty()) backdrop_->border = assets().texture(backdropBorder_);
    }
    return *backdrop_;
}

// --- services

Audio& Director::audio() {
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
