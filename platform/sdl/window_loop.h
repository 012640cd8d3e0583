#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/event/touch.h"
#include "platform/sdl/sdl_renderer.h"

namespace platform {

// The desktop: a resizable window, input as touches, the app's lifecycle, one frame per refresh.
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
    // Runs frames until Escape or the window is closed.
    void run();

private:
    WindowLoop() = default;
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_WindowEvent& event);
    void handleMouse(engine::TouchPhase phase, int x, int y);
    void handleFinger(const SDL_TouchFingerEvent& event);
    void setBackground(bool background);
    void updateViewPixels();
    engine::Vec2 windowToView(float x, float y) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool vsync_ = false;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 1;
};

// The largest 3:4 window that fits the screen's usable area.
WindowLoop::Size defaultWindowSize(int usableWidth, int usableHeight);

}  // namespace platform
