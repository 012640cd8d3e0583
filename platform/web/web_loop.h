#pragma once

#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/application.h"
#include "runtime/frame_pacer.h"
#include "event/touch.h"
#include "common/lifecycle.h"
#include "common/touch_input.h"
#include "web/webgl_renderer.h"

namespace platform::web {

// The page: a canvas with a WebGL context, browser input as touches, visibility as the app's
// lifecycle, one frame per animation frame. Each browser callback turns one browser event into
// one engine event. With the page's steady clock (a test's mode) the game plays the headless
// runner's frames whatever the machine's speed: 1/60 s a tick, as far as the page lets it.
class WebLoop {
public:
    // `canvas` is a CSS selector. Nothing (with `error`) without WebGL.
    static std::unique_ptr<WebLoop> open(const std::string& canvas, const engine::SurfaceAttributes& surface,
                                         std::string& error);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // Registers the callbacks and asks for animation frames; returns at once (the browser runs
    // the loop).
    void run();

    // A touch from the page: phase 0 to 3 (start, move, end, cancel), the browser's finger id and
    // its point in CSS pixels relative to the canvas.
    static void onTouch(void* self, int phase, double finger, double x, double y);

private:
    WebLoop() = default;
    // The drawing buffer is the canvas' CSS size times the device pixel ratio.
    void fitCanvas();
    void frame(double nowMs);
    // The steady clock: one tick of 1/60 s an animation frame, up to the tick the page holds the
    // game at. It is drawn when the page asks (and first, and after a resize), as the headless
    // runner draws only its shots: the frames between cost a tick alone.
    void steadyFrame();
    bool drawable() const;
    // The last tick's picture, unless hidden or without a context: whether it was drawn.
    bool draw(double tickMs);
    void touch(engine::TouchPhase phase, std::int64_t finger, double x, double y);
    void mouse(engine::TouchPhase phase, const EmscriptenMouseEvent& event);
    // Phones drop the WebGL context of a page left for long; it comes back empty.
    void loseContext();
    void restoreContext();
    // CSS pixels relative to the canvas -> view pixels.
    engine::Vec2 toView(double x, double y) const;

    static EM_BOOL onFrame(double nowMs, void* self);
    static EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static EM_BOOL onResize(int type, const EmscriptenUiEvent* event, void* self);
    static EM_BOOL onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
    static EM_BOOL onContextLost(int type, const void* reserved, void* self);
    static EM_BOOL onContextRestored(int type, const void* reserved, void* self);

    std::string canvas_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<WebGlRenderer> renderer_;
    double cssWidth_ = 1, cssHeight_ = 1;
    int pixelWidth_ = 1, pixelHeight_ = 1;
    engine::FramePacer pacer_{1.0 / 60};
    static constexpr float kSteadyFrameSeconds = 1.0f / 60.0f;
    bool steady_ = false;
    long ticks_ = 0;
    double tickMs_ = 0;
    // The canvas is blank or shows another size.
    bool unshown_ = true;
    BackgroundSwitch background_;
    bool contextLost_ = false;
    MouseFinger mouse_;
    FingerIds fingers_;
};

}  // namespace platform::web
