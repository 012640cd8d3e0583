#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "runtime/application.h"
#include "runtime/frame_pacer.h"
#include "event/touch.h"
#include "common/lifecycle.h"
#include "common/session_recorder.h"
#include "common/touch_input.h"
#include "sdl/sdl_renderer.h"

namespace platform {

// The desktop: a resizable window (F11: full screen), input as touches, the app's lifecycle,
// at most one frame per refresh and per frame interval.
class WindowLoop {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Needs SDL's video subsystem; nothing (with `error`) when the window cannot be made.
    static std::unique_ptr<WindowLoop> open(std::optional<Size> requested, const engine::SurfaceAttributes& surface,
                                            std::string& error);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Output pixels of the drawing (bigger than the window's size on high-density screens).
    Size outputPixels() const;
    // Runs frames until Escape or the window is closed; with a recorder, writes the session down.
    void run(SessionRecorder* recorder = nullptr);

private:
    WindowLoop() = default;
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(engine::TouchPhase phase, int x, int y);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void setBackground(bool background);
    void toggleFullscreen();
    void updateViewPixels();
    // Sizes and centres the window in the display's usable area, decorations included.
    void placeInUsableArea();
    void queueTouch(const engine::TouchEvent& event);
    engine::Vec2 windowToView(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    SessionRecorder* recorder_ = nullptr;
    Size viewPixels_;
    engine::FramePacer pacer_{1.0 / 60};
    bool quit_ = false;
    BackgroundSwitch background_;
    MouseFinger mouse_;
    FingerIds fingers_;
};

// The window's decorations, in screen pixels.
struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};
// The largest 3:4 window that fits the screen's usable area with its decorations, centred in it:
// where its drawing area goes (x, y of the top-left corner, w, h).
SDL_Rect defaultWindowPlacement(const SDL_Rect& usable, const Borders& borders);

}  // namespace platform
