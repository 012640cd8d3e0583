#pragma once

#include <cstddef>

#include "assets/assets.h"
#include "render/renderer.h"

namespace engine {

// Whether every pixel of a picture is fully opaque: looked at once, when a renderer uploads it.
bool everyPixelOpaque(const PixelView& pixels);

// A fully opaque picture drawn with the normal blend, in colours of full alpha, hides what is
// under it: drawn without blending it gives the same pixels, and far cheaper (the backgrounds
// fill the screen). Any other case blends.
constexpr bool drawsWithoutBlending(bool opaquePicture, BlendMode blend, Color4B colour) {
    return opaquePicture && blend == BlendMode::Normal && colour.a == 255;
}
// The same for quads whose corners carry their colours, as a backend's batch keeps them.
bool drawsWithoutBlending(bool opaquePicture, BlendMode blend, const Vertex* vertices, std::size_t count);

}  // namespace engine
