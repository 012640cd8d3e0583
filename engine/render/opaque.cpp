/*
 * Decides when a draw can skip blending, by scanning a picture's alpha bytes or a batch's vertex
 * colours up to the first that fails.
 */
#include "render/opaque.h"

#include <cstdint>

namespace engine {

bool everyPixelOpaque(const PixelView& pixels) {
    if (pixels.rgba == nullptr) return false;
    const std::size_t bytes = static_cast<std::size_t>(pixels.width) * pixels.height * 4;
    // Alpha is each pixel's fourth byte: 2 x 1 pixels make 8 bytes, of which 3 and 7 are read.
    for (std::size_t i = 3; i < bytes; i += 4) {
        if (pixels.rgba[i] != 255) return false;
    }
    return true;
}

bool drawsWithoutBlending(bool opaquePicture, BlendMode blend, const Vertex* vertices, std::size_t count) {
    if (!opaquePicture || blend != BlendMode::Normal) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!drawsWithoutBlending(true, blend, vertices[i].color)) return false;
    }
    return true;
}

}  // namespace engine
