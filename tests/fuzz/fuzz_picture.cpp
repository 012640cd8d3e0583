// Picture bytes, decoded through the assets as a sprite's picture or a description's embedded one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/assets.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DroppedEvents quiet;
    engine::Assets assets("/nonexistent");
    const auto texture = assets.textureFromMemory("input.png", std::vector<std::uint8_t>(data, data + size));
    // Whatever the input, the picture is whole: its pixels match its size.
    if (!texture || texture->pixels.size() != static_cast<std::size_t>(texture->width) * texture->height * 4) {
        __builtin_trap();
    }
    return 0;
}
