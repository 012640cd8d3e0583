/*
 * Opens the window with its renderer and turns SDL's events into touches, size changes and
 * background switches between frames. Mouse and finger input meet in queueTouch(), in output
 * pixels, which feeds the engine's runtime and, when there is one, the recorder. In run() each
 * pass handles the events first, then asks the pacer whether a frame is due, then ticks and draws.
 * open() already tells the runtime the view's size, before any recorder is set.
 */
#include "sdl/window_loop.h"

#include <algorithm>

#include "base/log.h"
#include "runtime/runtime.h"
#include "common/lifecycle.h"

namespace platform {

namespace {

// SDL reads these attributes when it creates a window, so they have to be set before
// SDL_CreateWindow.
void applySurfaceAttributes(const engine::SurfaceAttributes& s) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencil);
}

}  // namespace

// In a usable area of 1920x1040 at (0, 0) with a 30-pixel title bar, the room is 1920x1010: the
// height is 1010, the width 757 (rounded down), and the drawing area starts at (581, 30). In a
// 600x1000 area without borders the width limits instead: 600x800, at (0, 100). The lower bounds
// of 1 keep the size positive when the borders take up all the room.
SDL_Rect defaultWindowPlacement(const SDL_Rect& usable, const Borders& borders) {
    const int roomWidth = std::max(1, usable.w - borders.left - borders.right);
    const int roomHeight = std::max(1, usable.h - borders.top - borders.bottom);
    const int height = std::max(1, std::min(roomHeight, roomWidth * 4 / 3));
    const int width = std::max(1, height * 3 / 4);
    return {usable.x + borders.left + (roomWidth - width) / 2, usable.y + borders.top + (roomHeight - height) / 2,
            width, height};
}

void WindowLoop::placeInUsableArea() {
    // SDL answers a negative index when it fails; the first display is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect usable;
    // Without usable bounds the window stays as it was created.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return;
    // The decorations are known once the window is shown; without a window manager they are none.
    Borders b;
    if (SDL_GetWindowBordersSize(window_, &b.top, &b.left, &b.bottom, &b.right) != 0) b = Borders{};
    const SDL_Rect place = defaultWindowPlacement(usable, b);
    SDL_SetWindowSize(window_, place.w, place.h);
    SDL_SetWindowPosition(window_, place.x, place.y);
}

std::unique_ptr<WindowLoop> WindowLoop::open(std::optional<Size> requested, const engine::SurfaceAttributes& surface,
                                             std::string& error) {
    // On the error returns below the half-built loop is destroyed, so the destructor has to cope
    // with a missing window or renderer.
    std::unique_ptr<WindowLoop> loop(new WindowLoop);
    // Used only when no size was requested and the display's usable area is unknown.
    Size size{768, 1024};
    SDL_Rect usable;
    if (requested) {
        size = *requested;
    } else if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        // The borders cannot be measured before the window exists, so this first size assumes
        // none; placeInUsableArea() corrects it afterwards. A requested size is left alone.
        const SDL_Rect place = defaultWindowPlacement(usable, Borders{});
        size = {place.w, place.h};
    }
    applySurfaceAttributes(surface);
    loop->window_ = SDL_CreateWindow("Tiny Oven", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (loop->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (!requested) loop->placeInUsableArea();
    // Falls back to SDL's software renderer when no accelerated one can be had. That one is made
    // without vsync, so the pacer in run() alone holds the frame rate.
    loop->sdlRenderer_ = SDL_CreateRenderer(loop->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (loop->sdlRenderer_ == nullptr) {
        loop->sdlRenderer_ = SDL_CreateRenderer(loop->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (loop->sdlRenderer_ == nullptr) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        return nullptr;
    }
    loop->renderer_ = std::make_unique<SdlRenderer>(loop->sdlRenderer_);
    loop->updateViewPixels();
    return loop;
}

// The order matters: SdlRenderer destroys its textures through the SDL renderer, and that renderer
// belongs to the window.
WindowLoop::~WindowLoop() {
    renderer_.reset();
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

WindowLoop::Size WindowLoop::outputPixels() const {
    Size s;
    SDL_GetRendererOutputSize(sdlRenderer_, &s.width, &s.height);
    return s;
}

// An unchanged size stops here, so neither the runtime nor the recorder hears of it again.
void WindowLoop::updateViewPixels() {
    const Size s = outputPixels();
    if (s.width == viewPixels_.width && s.height == viewPixels_.height) return;
    viewPixels_ = s;
    engine::runtime().setViewPixels({static_cast<float>(s.width), static_cast<float>(s.height)});
    if (recorder_ != nullptr) recorder_->resize(s.width, s.height);
}

void WindowLoop::queueTouch(const engine::TouchEvent& event) {
    engine::runtime().queueTouch(event);
    if (recorder_ != nullptr) recorder_->touch(event);
}

// Mouse positions come in window units, which differ from output pixels on high-density screens:
// with a 768x1024 window and 1536x2048 of output, (100, 50) becomes (200, 100). The max() keeps a
// zero window size from dividing.
engine::Vec2 WindowLoop::windowToView(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Size out = outputPixels();
    return {x * out.width / std::max(ww, 1), y * out.height / std::max(wh, 1)};
}

void WindowLoop::run(SessionRecorder* recorder) {
    recorder_ = recorder;
    // open() set the size before there was a recorder, so it is handed over here.
    if (recorder_ != nullptr) recorder_->resize(viewPixels_.width, viewPixels_.height);
    engine::Runtime& rt = engine::runtime();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!quit_) {
        SDL_Event event;
        // The timeout brings the loop round again even when no event comes. Events queued behind
        // the first are taken by the poll below.
        if (background_.inBackground()) {
            // Nothing to draw while away: sleep until something happens.
            if (SDL_WaitEventTimeout(&event, 100)) handle(event);
        }
        while (SDL_PollEvent(&event)) handle(event);
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
        // Read again on each pass, so an interval changed by the game takes effect without a
        // restart of the loop.
        pacer_.setInterval(rt.animationInterval());
        // The wait is cut to whole milliseconds, 6.8 ms to 6, and the next pass polls events and
        // asks again; under 1 ms the delay is 0.
        if (!pacer_.due(now)) {
            // A display faster than the game, or none pacing us: wait for the frame's time.
            SDL_Delay(static_cast<Uint32>(pacer_.untilDue(now) * 1000));
            continue;
        }
        const float dt = static_cast<float>(pacer_.elapsed());
        // The recorder gets the same dt as the tick, after the touches handled in this pass.
        if (recorder_ != nullptr) recorder_->frame(dt);
        rt.tick(dt);
        // In the background the runtime is still ticked; only drawing and presenting are skipped.
        if (background_.inBackground()) continue;
        rt.draw(*renderer_);
        SDL_RenderPresent(sdlRenderer_);
    }
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_ESCAPE) quit_ = true;
            // Key repeats are ignored, or holding F11 would switch back and forth.
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) toggleFullscreen();
            break;
        case SDL_WINDOWEVENT: handleWindow(event.window); break;
        case SDL_APP_WILLENTERBACKGROUND: setBackground(true); break;
        case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches; those are skipped because the same touch
            // arrives as a finger event.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                handleMouse(engine::TouchPhase::Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                handleMouse(engine::TouchPhase::Moved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                handleMouse(engine::TouchPhase::Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: handleFinger(event.tfinger); break;
        default: break;
    }
}

void WindowLoop::handleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
        // SDL sends this one for changes made by the program too, such as the full-screen switch,
        // not only for the user's resizing.
        case SDL_WINDOWEVENT_SIZE_CHANGED: updateViewPixels(); break;
        case SDL_WINDOWEVENT_MINIMIZED: setBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED: setBackground(false); break;
        default: break;
    }
}

void WindowLoop::handleMouse(engine::TouchPhase phase, int x, int y) {
    // Motion arrives here with no button held too, so accept() has to see each phase and may turn
    // it away.
    if (!mouse_.accept(phase)) return;
    queueTouch({MouseFinger::kTouchId, phase, windowToView(static_cast<float>(x), static_cast<float>(y))});
}

void WindowLoop::handleFinger(const SDL_TouchFingerEvent& event) {
    engine::TouchPhase phase = engine::TouchPhase::Moved;
    if (event.type == SDL_FINGERDOWN) phase = engine::TouchPhase::Began;
    if (event.type == SDL_FINGERUP) phase = engine::TouchPhase::Ended;
    // Turns SDL's 64-bit finger id into the int the engine uses; a finger without one is dropped.
    const std::optional<int> id = fingers_.track(event.fingerId, phase);
    if (!id) return;
    // Scales by the output directly, without windowToView(): (0.5, 0.25) on 1536x2048 is (768,
    // 512).
    const Size out = outputPixels();
    // Finger positions are fractions of the window.
    queueTouch({*id, phase, {event.x * out.width, event.y * out.height}});
}

void WindowLoop::toggleFullscreen() {
    // The desktop's own mode: no mode switch, the game in its column with the backdrop beside it.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The desktop flag contains the plain full-screen bit, which is why `full` compares the whole
    // mask.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        engine::logError("cannot switch full screen: %s", SDL_GetError());
    }
}

void WindowLoop::setBackground(bool background) {
    // Different events can report the same change, and a window is also "restored" from being
    // maximized; only real changes go on.
    if (background == background_.inBackground()) return;
    if (recorder_ != nullptr) {
        if (background) recorder_->background(); else recorder_->foreground();
    }
    background_.set(background);
}

}  // namespace platform
