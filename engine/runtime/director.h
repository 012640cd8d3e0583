#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "event/touch.h"
#include "render/backdrop.h"
#include "render/view_fit.h"
#include "scene/sprite.h"

namespace engine {

class Audio;
class Renderer;

// Fixed-height view policy over the game's column: scale = view height / design height on both
// axes; visible size = (ceil(view width / scale), design height), at most the design's width (a
// wider view shows the design-shaped column, centred, with the backdrop beside it).
struct ViewPolicy {
    Size viewPixels{768, 1024};
    Size design{768, 1024};

    // 1 while there is no view yet (a zero height), so nothing divides by zero.
    float scale() const { return viewPixels.height > 0 && design.height > 0 ? viewPixels.height / design.height : 1.0f; }
    Size visibleSize() const;
    // The fit of a scene built for this view: it fills the view.
    ViewFit fit() const { return fitView(visibleSize(), viewPixels); }
    // View pixels (origin top-left, y down) -> drawing space (origin bottom-left, y up).
    Vec2 viewToDrawing(Vec2 viewPoint) const { return fit().viewToDrawing(viewPoint); }
    Vec2 drawingToView(Vec2 drawingPoint) const { return fit().drawingToView(drawingPoint); }
};

// Runs one scene at a time. The platform owns the loop and calls tick(dt) and draw() per frame.
class Director {
public:
    Director();
    ~Director();

    // The process' director; created on first use.
    static Director& instance();
    // Destroys the running scene and everything pending (tests, shutdown).
    void reset();

    // --- view
    void setViewName(std::string name) { viewName_ = std::move(name); }
    const std::string& viewName() const { return viewName_; }
    bool hasView() const { return !viewName_.empty(); }
    // A new view shape: the running scene keeps its layout, fitted and centred with bars; the
    // next scene is built for the new shape.
    void setViewPixels(Size pixels) { policy_.viewPixels = pixels; }
    void setDesignResolution(Size design) { policy_.design = design; }
    const ViewPolicy& viewPolicy() const { return policy_; }
    Size visibleSize() const { return policy_.visibleSize(); }
    // Where the running scene is drawn in the view, and where its touches come from.
    ViewFit viewFit() const { return fitFor(running_.get()); }
    Vec2 visibleOrigin() const { return {0, 0}; }
    // The pictures shown around a scene that does not fill the view (read when first needed).
    void setBackdrop(std::string wall, std::string border);
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool displayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }

    // --- scenes
    void runWithScene(std::unique_ptr<Scene> scene);
    // Replaces the running scene through a fade of `seconds` (to black, then from black). Refused
    // with a log line while a fade runs. Safe to call from the running scene's own handlers.
    void replaceScene(std::unique_ptr<Scene> scene, float seconds = 0.5f);
    Scene* runningScene() const { return running_.get(); }
    // The scene fading in, during a transition.
    Scene* incomingScene() const { return incoming_.get(); }
    bool inTransition() const { return incoming_ != nullptr; }
    // Seconds into the running fade (0 when none).
    float fadeElapsed() const { return fadeElapsed_; }

    // --- loop
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // One frame: queued input, then actions, due timers, particles. dt capped at 0.25 s; the
    // first frame after startAnimation is at most one animation interval long.
    void tick(float dt);
    // The running scene, or during a fade the outgoing (first half) or incoming scene (second
    // half) under the black overlay.
    void draw(Renderer& renderer) const;
    // Game seconds since the director started ticking (the trace's clock). During a frame's input
    // it is the frame's start; from its actions and timers on, the frame's end.
    double time() const { return time_; }

    // --- input, processed at the start of the next tick
    void queueTouch(const TouchEvent& event) { queued_.push_back(event); }
    const TouchDispatcher& touchDispatcher() const { return dispatcher_; }

    // --- services (not owned)
    void setAudio(Audio* audio) { audio_ = audio; }
    Audio& audio();

private:
    void processInput();
    ViewFit fitFor(const Scene* scene) const;
    const Backdrop& backdrop() const;
    void stepTransition(float dt);
    void finishTransition();
    // Makes `scene` the running one now; the one it replaces dies at the start of the next tick.
    void installScene(std::unique_ptr<Scene> scene);

    std::string viewName_;
    ViewPolicy policy_;
    std::string backdropWall_, backdropBorder_;
    mutable std::optional<Backdrop> backdrop_;  // read on the first frame that shows it
    bool displayStats_ = true;
    double animationInterval_ = 1.0 / 60;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> incoming_;
    std::vector<std::unique_ptr<Scene>> retired_;  // replaced without a fade, maybe from their own handler
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool animating_ = true;
    bool resumed_ = false;
    double time_ = 0;
    std::vector<TouchEvent> queued_;
    std::vector<TouchEvent> processing_;  // the queue being dispatched (handlers may queue more)
    TouchDispatcher dispatcher_;
    Audio* audio_ = nullptr;
    std::unique_ptr<Audio> ownAudio_;  // when nothing is installed
};

// Emits {"type":"scene","name":className} for the trace; called by scene factories after set-up.
void announceScene(const char* className);

}  // namespace engine
