#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace engine {

// The largest picture side read: the game's own are far smaller, and a header that claims more
// is a broken or hostile file that would take gigabytes to decode.
constexpr int kMaxPictureSide = 4096;

struct PictureSize {
    int width = 0;
    int height = 0;
};

struct FreePixels {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

// RGBA8 pixels, rows top to bottom, in one block: the only copy while it lives.
struct Pixels {
    int width = 0;
    int height = 0;
    std::unique_ptr<std::uint8_t[], FreePixels> rgba;
    std::size_t byteCount() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4; }
};

// The size a PNG's header gives, without decoding anything; nothing, with `why` filled, for bytes
// that are no PNG or a picture larger than kMaxPictureSide on a side.
std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> bytes, std::string& why);

// Why a PNG's chunks are damaged, if they are: a chunk whose CRC does not match its bytes, one
// that runs past the end of the file, or no IEND. Checked when a picture is read, so a damaged
// file is found then, while its pixels are decoded only when first drawn.
std::optional<std::string> damagedChunk(std::span<const std::uint8_t> bytes);

// The pixels of a PNG, after the same checks; empty `rgba`, with `why` filled, on failure.
Pixels decodePng(std::span<const std::uint8_t> bytes, std::string& why);

}  // namespace engine
