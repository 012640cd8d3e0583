// Picture bytes, decoded through the assets as a sprite's picture or a description's embedded one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/assets.h"
#include "assets/png.h"
#include "fuzz_support.h"
#include "runtime/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DroppedEvents quiet;
    engine::RuntimeScope engine({.events = &quiet});
    engine::Assets assets("/nonexistent");
    const auto texture = assets.textureFromMemory("input.png", std::vector<std::uint8_t>(data, data + size));
    if (!texture) __builtin_trap();
    // Decoded as a renderer would on the first draw. Whatever the input, the picture is whole: its
    // pixels match its size, or it draws as the placeholder after saying it is broken.
    engine::Pixels decoded;
    const engine::PixelView pixels = engine::texturePixels(*texture, decoded);
    const bool asSized = pixels.width == texture->width && pixels.height == texture->height;
    if (pixels.rgba == nullptr || !(asSized || texture->broken)) __builtin_trap();
    // The decoder itself, past the CRC check that keeps most made-up inputs from it.
    std::string why;
    const engine::Pixels raw = engine::decodePng({data, size}, why);
    if (raw.rgba && (raw.width <= 0 || raw.height <= 0)) __builtin_trap();
    return 0;
}
