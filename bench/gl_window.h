#pragma once

// A 768x1024 window drawn by SDL's OpenGL renderer without vsync, for the drawing benchmarks
// (a display is needed: under Xvfb that is Mesa's llvmpipe).
#include <SDL.h>

#include <memory>
#include <string>

#include "runtime/runtime.h"
#include "render/view_fit.h"
#include "sdl/sdl_renderer.h"

namespace bench {

// Video started on a real display: without one SDL falls back to a video driver whose frames are
// never drawn out, and their times would be meaningless. False (with `error` set) otherwise.
inline bool startVideoOnADisplay(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the GL renderer: ") + SDL_GetError();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display for the GL renderer (SDL's video driver is '" + driver + "'): run under xvfb-run";
        return false;
    }
    return true;
}

class GlWindow {
public:
    // Nothing (with `error` set) when there is no display or no OpenGL renderer.
    static std::unique_ptr<GlWindow> open(int width, int height, std::string& error) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (!startVideoOnADisplay(error)) return nullptr;
        std::unique_ptr<GlWindow> w(new GlWindow);
        w->window_ = SDL_CreateWindow("bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, 0);
        w->sdl_ = w->window_ ? SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (w->sdl_ == nullptr) {
            error = std::string("cannot make the GL window or renderer: ") + SDL_GetError();
            return nullptr;
        }
        w->renderer_ = std::make_unique<platform::SdlRenderer>(w->sdl_);
        w->size_ = {static_cast<float>(width), static_cast<float>(height)};
        return w;
    }
    ~GlWindow() {
        renderer_.reset();  // its textures belong to the SDL renderer
        if (sdl_ != nullptr) SDL_DestroyRenderer(sdl_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // The runtime's frame, drawn and shown (SDL_RenderPresent waits for the driver to finish).
    void drawFrame() {
        engine::runtime().draw(*renderer_);
        SDL_RenderPresent(sdl_);
    }
    // The floor: the frame cleared and shown, nothing drawn.
    void drawEmptyFrame() {
        renderer_->begin(engine::fitView(size_, size_));
        renderer_->end();
        SDL_RenderPresent(sdl_);
    }
    // Quads of one picture filling the window, `count` times over, in one tint.
    void drawScreens(const engine::Texture& picture, int count, engine::Color4F tint) {
        renderer_->begin(engine::fitView(size_, size_));
        const engine::Vec2 all[4] = {{0, 0}, {size_.width, 0}, {size_.width, size_.height}, {0, size_.height}};
        for (int i = 0; i < count; ++i) renderer_->drawQuad(picture, all, tint, engine::BlendMode::Normal);
        renderer_->end();
        SDL_RenderPresent(sdl_);
    }
    platform::SdlRenderer& renderer() { return *renderer_; }

private:
    GlWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    engine::Size size_;
};

}  // namespace bench
