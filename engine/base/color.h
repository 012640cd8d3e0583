#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

// Plain bytes as the backends take them; no initialisers, so buffers of them cost nothing to make.
struct Color4B {
    std::uint8_t r, g, b, a;
    constexpr bool operator==(const Color4B&) const = default;
};

// 0..1 to 0..255, rounded to nearest; out of range (and NaN) clamped. Cheap: it runs per vertex.
constexpr std::uint8_t toByte(float f) {
    const float clamped = std::min(1.0f, std::max(0.0f, f));  // max first: NaN becomes 0
    return static_cast<std::uint8_t>(clamped * 255.0f + 0.5f);
}

constexpr Color4B toColor4B(const Color4F& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

}  // namespace engine
