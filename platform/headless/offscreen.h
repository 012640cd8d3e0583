#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "sdl/sdl_renderer.h"

namespace platform {

// A software renderer over an RGBA surface: draws frames without any display.
class Offscreen {
public:
    // Nothing (with `error` set) when the surface or renderer cannot be made.
    static std::unique_ptr<Offscreen> create(int width, int height, std::string& error);
    ~Offscreen();
    Offscreen(const Offscreen&) = delete;
    Offscreen& operator=(const Offscreen&) = delete;

    SdlRenderer& renderer() { return *renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The surface as RGBA8, rows top to bottom.
    std::vector<std::uint8_t> pixels() const;
    // Writes the surface as a PNG; false (with `error`) when it cannot.
    bool writePng(const std::string& path, std::string& error) const;

private:
    Offscreen() = default;

    int width_ = 0;
    int height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace platform
