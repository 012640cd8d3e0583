#include "headless/offscreen.h"

#include <stb/stb_image_write.h>

#include <cstring>

#include "common/file_write.h"

namespace platform {

std::unique_ptr<Offscreen> Offscreen::create(int width, int height, std::string& error) {
    std::unique_ptr<Offscreen> off(new Offscreen);
    off->width_ = width;
    off->height_ = height;
    off->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (off->surface_ == nullptr) {
        error = std::string("cannot make a ") + std::to_string(width) + "x" + std::to_string(height) +
                " picture surface: " + SDL_GetError();
        return nullptr;
    }
    off->sdlRenderer_ = SDL_CreateSoftwareRenderer(off->surface_);
    if (off->sdlRenderer_ == nullptr) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    off->renderer_ = std::make_unique<SdlRenderer>(off->sdlRenderer_);
    return off;
}

Offscreen::~Offscreen() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::vector<std::uint8_t> Offscreen::pixels() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> out(row * height_);
    SDL_LockSurface(surface_);
    const auto* src = static_cast<const std::uint8_t*>(surface_->pixels);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(out.data() + row * y, src + static_cast<std::size_t>(surface_->pitch) * y, row);
    }
    SDL_UnlockSurface(surface_);
    // The frame is opaque whatever the blending left in the alpha channel.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

bool Offscreen::writePng(const std::string& path, std::string& error) const {
    const std::vector<std::uint8_t> rgba = pixels();
    // One filter for every row, not stb's trial of all five on each: most of its time.
    stbi_write_force_png_filter = 1;
    // Made in memory, then written whole: stb's own file writer never looks at its writes.
    std::vector<std::uint8_t> png;
    const auto append = [](void* to, void* data, int size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(to)->insert(static_cast<std::vector<std::uint8_t>*>(to)->end(), bytes,
                                                             bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width_, height_, 4, rgba.data(), width_ * 4) == 0) {
        error = "cannot write " + path + ": the picture could not be encoded";
        return false;
    }
    return writeWholeFile(path, png, error);
}

}  // namespace platform
