#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "event/touch.h"
#include "render/backdrop.h"
#include "runtime/application.h"
#include "render/view_fit.h"
#include "scene/sprite.h"

namespace engine {

class Assets;
class Audio;
class EventSink;
class HostCalls;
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

// What a platform hands the engine: its services (none owned; each must outlive the runtime)
// and the view's first size in pixels.
struct RuntimeDesc {
    Assets* assets = nullptr;        // none: "resources" under the working folder
    Audio* audio = nullptr;          // none: a recording backend of the runtime's own
    HostCalls* hostCalls = nullptr;  // none: host calls are refused with a log line
    EventSink* events = nullptr;     // none: events go nowhere (errors still reach stderr)
    Size viewPixels{768, 1024};
};

// The engine while it runs: the view, one running scene and its fade, the loop's clock, the
// application object and the platform's services. The platform owns the loop and calls tick(dt)
// and draw() per frame. There is one at a time, between setup() and shutdown().
class Runtime {
public:
    explicit Runtime(const RuntimeDesc& desc);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- the application object (the game's, made by its native initialisation hook)
    void adoptApplication(std::unique_ptr<Application> app) { application_ = std::move(app); }
    Application* application() const { return application_.get(); }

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
    // Game seconds since the runtime started ticking (the trace's clock). During a frame's input
    // it is the frame's start; from its actions and timers on, the frame's end.
    double time() const { return time_; }

    // --- input, processed at the start of the next tick
    void queueTouch(const TouchEvent& event) { queued_.push_back(event); }
    const TouchDispatcher& touchDispatcher() const { return dispatcher_; }

    // --- services (not owned)
    Assets& assets() { return assets_ != nullptr ? *assets_ : ownAssets(); }
    Audio& audio();
    HostCalls* hostCalls() const { return hostCalls_; }
    EventSink* events() const { return events_; }

private:
    void processInput();
    ViewFit fitFor(const Scene* scene) const;
    const Backdrop& backdrop() const;
    void stepTransition(float dt);
    void finishTransition();
    // Makes `scene` the running one now; the one it replaces dies at the start of the next tick.
    void installScene(std::unique_ptr<Scene> scene);
    Assets& ownAssets();
    // The scenes go first, while runtime() and the services they may still use on the way out
    // are there; then the application object.
    void closeScenes();
    friend void shutdown();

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
    Assets* assets_ = nullptr;
    std::unique_ptr<Assets> ownAssets_;  // when the platform gave none
    Audio* audio_ = nullptr;
    std::unique_ptr<Audio> ownAudio_;  // when the platform gave none
    HostCalls* hostCalls_ = nullptr;
    EventSink* events_ = nullptr;
    std::unique_ptr<Application> application_;
};

// Sets the engine up from a platform's description: from here to shutdown() runtime() is it.
// Setting up again first shuts the running one down.
Runtime& setup(const RuntimeDesc& desc);
// Destroys the runtime: its scenes, then its application object; the services are the platform's.
void shutdown();
bool isSetUp();
// The runtime between setup() and shutdown(); using it outside that is a fault of the caller's.
Runtime& runtime();

// A runtime for the length of a scope: set up here, shut down when the scope ends.
class RuntimeScope {
public:
    explicit RuntimeScope(const RuntimeDesc& desc) : runtime_(setup(desc)) {}
    ~RuntimeScope() { shutdown(); }
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;
    Runtime& runtime() const { return runtime_; }

private:
    Runtime& runtime_;
};

// Emits {"type":"scene","name":className} for the trace; called by scene factories after set-up.
void announceScene(const char* className);

}  // namespace engine
