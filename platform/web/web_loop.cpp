/*
 * Drives the game from browser callbacks. open() makes the WebGL context and the renderer and
 * sizes the canvas; run() registers the listeners and returns. From then on the browser calls the
 * static handlers, which get the loop back from their user pointer and pass the event to a member.
 * That pointer is a plain `this`, so the loop must stay alive for as long as the callbacks can
 * fire. An animation frame ticks the runtime and then draws, unless the page is hidden or the
 * context is lost.
 */
#include "web/web_loop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/runtime.h"
#include "common/lifecycle.h"
#include "web/page.h"

// Touches in fractional CSS pixels: emscripten's touch events round them to whole ones, two or
// three device pixels apart on a phone.
EM_JS(void, tiny_oven_listen_touches, (const char* canvas, void* loop), {
    var target = document.querySelector(UTF8ToString(canvas));
    var phases = { touchstart: 0, touchmove: 1, touchend: 2, touchcancel: 3 };
    Object.keys(phases).forEach(function(type) {
        // The box is read anew for each event, as scrolling or a new layout moves the canvas under
        // the same client coordinates. changedTouches holds just the fingers this event is about,
        // not the ones resting.
        target.addEventListener(type, function(event) {
            var box = target.getBoundingClientRect();
            for (var i = 0; i < event.changedTouches.length; ++i) {
                var t = event.changedTouches[i];
                _tiny_oven_web_touch(loop, phases[type], t.identifier, t.clientX - box.left, t.clientY - box.top);
            }
            // No scrolling, zooming, or mouse events made up from the touch; a cancel cannot be
            // prevented (asking only makes the browser complain).
            if (type !== 'touchcancel') event.preventDefault();
        }, { passive: false });
    });
});

// Called from the script above, so it needs an unmangled name and must be kept by the linker,
// which sees no C++ caller. The finger id comes as a double, JavaScript's own number type, and
// onTouch() turns it into an integer.
extern "C" EMSCRIPTEN_KEEPALIVE void tiny_oven_web_touch(void* loop, int phase, double finger, double x, double y) {
    platform::web::WebLoop::onTouch(loop, phase, finger, x, y);
}

namespace platform::web {

std::unique_ptr<WebLoop> WebLoop::open(const std::string& canvas, const engine::SurfaceAttributes& surface,
                                       std::string& error) {
    std::unique_ptr<WebLoop> loop(new WebLoop);
    loop->canvas_ = canvas;
    loop->steady_ = pageWantsSteadyClock();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    // The canvas is opaque whatever the app asks for: an alpha channel would let the page through.
    attributes.alpha = EM_FALSE;
    attributes.depth = surface.depth > 0;
    attributes.stencil = surface.stencil > 0;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    loop->context_ = emscripten_webgl_create_context(canvas.c_str(), &attributes);
    // Failure is zero or a negative error code. Returning nullptr destroys the half-made loop, and
    // the destructor makes the same test before it destroys the context.
    if (loop->context_ <= 0) {
        error = "this browser cannot draw the game: WebGL is missing or turned off";
        return nullptr;
    }
    // Must come before the renderer is created: its GL calls go to whichever context is current.
    emscripten_webgl_make_context_current(loop->context_);
    loop->renderer_ = WebGlRenderer::create();
    if (!loop->renderer_) {
        error = "this browser's WebGL cannot run the game's shaders";
        return nullptr;
    }
    loop->fitCanvas();
    return loop;
}

WebLoop::~WebLoop() {
    // The renderer goes first, as deleting its GL objects needs the context.
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebLoop::fitCanvas() {
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth_, &cssHeight_);
    // At least 1, as a hidden canvas can measure 0 and toView() divides by these sizes.
    cssWidth_ = std::max(cssWidth_, 1.0);
    cssHeight_ = std::max(cssHeight_, 1.0);
    const double ratio = emscripten_get_device_pixel_ratio();
    // A canvas of 390 by 844 CSS pixels at a ratio of 3 gets a buffer of 1170 by 2532.
    pixelWidth_ = std::max(1, static_cast<int>(std::lround(cssWidth_ * ratio)));
    pixelHeight_ = std::max(1, static_cast<int>(std::lround(cssHeight_ * ratio)));
    emscripten_set_canvas_element_size(canvas_.c_str(), pixelWidth_, pixelHeight_);
    engine::runtime().setViewPixels(
        {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)});
    // Giving a canvas its size clears it, even when the size is the same, so the picture has to be
    // drawn again.
    unshown_ = true;
}

// With 390 CSS pixels shown as 1170, an x of 100 becomes 300. The ratio comes from the rounded
// buffer size, so the canvas' far edge lands exactly on the view's far edge.
engine::Vec2 WebLoop::toView(double x, double y) const {
    return {static_cast<float>(x * pixelWidth_ / cssWidth_), static_cast<float>(y * pixelHeight_ / cssHeight_)};
}

void WebLoop::run() {
    const char* c = canvas_.c_str();
    tiny_oven_listen_touches(c, this);
    emscripten_set_mousedown_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(c, this, EM_TRUE, onMouse);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_webglcontextlost_callback(c, this, EM_FALSE, onContextLost);
    emscripten_set_webglcontextrestored_callback(c, this, EM_FALSE, onContextRestored);
    emscripten_request_animation_frame_loop(onFrame, this);
}

void WebLoop::frame(double nowMs) {
    if (steady_) {
        steadyFrame();
        return;
    }
    engine::Runtime& rt = engine::runtime();
    // Read on each animation frame, so a change of the game's interval takes effect at once.
    pacer_.setInterval(rt.animationInterval());
    // A display faster than the game: this animation frame shows the last one again.
    if (!pacer_.due(nowMs / 1000.0)) return;
    // The first frame is one frame interval long; the runtime caps the others.
    const double dt = pacer_.elapsed();
    const double start = emscripten_get_now();
    rt.tick(static_cast<float>(dt));
    draw(emscripten_get_now() - start);
}

void WebLoop::steadyFrame() {
    // With the hold at 3 and two ticks done, this frame makes the third; later frames make none
    // until the page raises the hold.
    const bool ticked = ticks_ < pageClockHold();
    if (ticked) {
        const double start = emscripten_get_now();
        engine::runtime().tick(kSteadyFrameSeconds);
        tickMs_ = emscripten_get_now() - start;
        ++ticks_;
    }
    // The order matters: while nothing can be drawn the page's request is not asked for, and it is
    // asked for even when unshown_ alone would cause a draw. The tick time passed on may be that
    // of an earlier frame, when this one only draws.
    const bool shown = drawable() && (pageClockTakeShow() || unshown_) && draw(tickMs_);
    if (ticked || shown) pageClockFrame(ticks_, shown);
}

bool WebLoop::drawable() const { return !background_.inBackground() && !contextLost_; }

bool WebLoop::draw(double tickMs) {
    if (!drawable()) return false;
    const double start = emscripten_get_now();
    engine::runtime().draw(*renderer_);
    pageFrameDrawn(tickMs, emscripten_get_now() - start);
    unshown_ = false;
    return true;
}

void WebLoop::touch(engine::TouchPhase phase, std::int64_t finger, double x, double y) {
    // A finger that gets no id here is dropped, and nothing reaches the runtime.
    if (const std::optional<int> id = fingers_.track(finger, phase)) {
        engine::runtime().queueTouch({*id, phase, toView(x, y)});
    }
}

void WebLoop::mouse(engine::TouchPhase phase, const EmscriptenMouseEvent& event) {
    // A plain move reports button 0 too, so it passes here, and mouse_ decides whether it counts.
    if (event.button != 0) return;  // the main button only
    if (!mouse_.accept(phase)) return;
    engine::runtime().queueTouch({MouseFinger::kTouchId, phase, toView(event.targetX, event.targetY)});
}

// Only drawing stops: frame() goes on ticking the game without looking at this flag.
void WebLoop::loseContext() {
    contextLost_ = true;
    std::fprintf(stderr, "tiny-oven: the browser took the WebGL context away; drawing waits for it\n");
}

void WebLoop::restoreContext() {
    emscripten_webgl_make_context_current(context_);
    // A new renderer: new shaders and buffers, and every picture uploaded again when next drawn.
    renderer_ = WebGlRenderer::create();
    // contextLost_ stays set on this path, which keeps draw() from using the empty renderer_.
    if (!renderer_) {
        pageShowError("the browser gave WebGL back, but the game's shaders no longer run: reload to play again");
        return;
    }
    contextLost_ = false;
    unshown_ = true;
}

EM_BOOL WebLoop::onFrame(double nowMs, void* self) {
    static_cast<WebLoop*>(self)->frame(nowMs);
    return EM_TRUE;
}

void WebLoop::onTouch(void* self, int phase, double finger, double x, double y) {
    // In the order of the numbers in the script's `phases` table; the two must change together.
    constexpr engine::TouchPhase kPhases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                              engine::TouchPhase::Ended, engine::TouchPhase::Cancelled};
    static_cast<WebLoop*>(self)->touch(kPhases[phase], static_cast<std::int64_t>(finger), x, y);
}

// Whatever is neither a press nor a release counts as a move. EM_TRUE also prevents the browser's
// default action for the event.
EM_BOOL WebLoop::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    engine::TouchPhase phase = engine::TouchPhase::Moved;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) phase = engine::TouchPhase::Began;
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) phase = engine::TouchPhase::Ended;
    static_cast<WebLoop*>(self)->mouse(phase, *event);
    return EM_TRUE;
}

EM_BOOL WebLoop::onResize(int, const EmscriptenUiEvent*, void* self) {
    static_cast<WebLoop*>(self)->fitCanvas();
    return EM_FALSE;
}

EM_BOOL WebLoop::onContextLost(int, const void*, void* self) {
    static_cast<WebLoop*>(self)->loseContext();
    return EM_TRUE;  // tells the browser we want it back
}

EM_BOOL WebLoop::onContextRestored(int, const void*, void* self) {
    static_cast<WebLoop*>(self)->restoreContext();
    return EM_FALSE;
}

EM_BOOL WebLoop::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebLoop*>(self)->background_.set(event->hidden);
    return EM_FALSE;
}

}  // namespace platform::web
