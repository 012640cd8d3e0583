#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace engine
