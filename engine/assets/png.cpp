#include "assets/png.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include <zlib.h>

// stb_image compiled here, for PNG alone: the game ships nothing else, and every other decoder
// in it is more code to trust. Static, so it never meets another copy of stb in the program.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STBI_MAX_DIMENSIONS 4096
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#include <stb/stb_image.h>

namespace engine {

static_assert(STBI_MAX_DIMENSIONS == kMaxPictureSide);

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool hasPngSignature(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

std::string failureReason() {
    const char* reason = stbi_failure_reason();
    return reason != nullptr ? reason : "unknown error";
}

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
           std::uint32_t{bytes[at + 3]};
}

// Where an empty IDAT chunk comes before any picture data, if one does. stb_image 2.27 copies
// such a chunk into a buffer it has not made yet (a null pointer: undefined behaviour); the
// chunk carries nothing, so it can be left out. Only whole chunks before IEND count: what comes
// after IEND is never read, and a chunk cut short cannot be cut out.
std::optional<std::size_t> emptyLeadingIdat(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = sizeof kPngSignature; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        if (std::uint64_t{length} + 12 > bytes.size() - at || std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            return std::nullopt;
        }
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) {
            if (length != 0) return std::nullopt;
            return at;
        }
        at += std::size_t{12} + length;
    }
    return std::nullopt;
}

// A chunk that says it is longer than what is left of the file (its CRC counted), if one does
// before IEND. stb_image 2.27 grows its buffer to such a length before it reads a byte, so a 1 KB
// file can ask for 2 GB; a chunk cut short in its CRC is read from its header alone.
std::optional<std::string> chunkPastTheEnd(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = sizeof kPngSignature; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string type(reinterpret_cast<const char*>(bytes.data()) + at + 4, 4);
        if (std::uint64_t{length} + 12 > bytes.size() - at) {
            return "chunk at byte " + std::to_string(at) + " says it holds " + std::to_string(length) +
                   " bytes, past the end of the file";
        }
        if (type == "IEND") break;
        at += std::size_t{12} + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> damagedChunk(std::span<const std::uint8_t> bytes) {
    for (std::size_t at = sizeof kPngSignature; at + 8 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string type(reinterpret_cast<const char*>(bytes.data()) + at + 4, 4);
        if (std::uint64_t{length} + 12 > bytes.size() - at) {
            return "its " + type + " chunk at byte " + std::to_string(at) + " is cut short";
        }
        // The CRC covers the chunk's type and data.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), bytes.data() + at + 4, static_cast<uInt>(length) + 4);
        if (crc != bigEndian32(bytes, at + 8 + length)) {
            return "its " + type + " chunk at byte " + std::to_string(at) + " fails its CRC";
        }
        if (type == "IEND") return std::nullopt;
        at += std::size_t{12} + length;
    }
    return "it ends before its IEND chunk";
}

std::optional<PictureSize> readPngSize(std::span<const std::uint8_t> bytes, std::string& why) {
    if (bytes.empty()) {
        why = "empty file";
        return std::nullopt;
    }
    if (!hasPngSignature(bytes)) {
        why = "not a PNG file (no PNG signature)";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = "file too large";
        return std::nullopt;
    }
    // stb refuses sides over its own limit without saying the size; the header says it.
    if (bytes.size() >= 24) {
        const std::uint32_t w = bigEndian32(bytes, 16), h = bigEndian32(bytes, 20);
        if (std::memcmp(bytes.data() + 12, "IHDR", 4) == 0 && (w > kMaxPictureSide || h > kMaxPictureSide)) {
            why = std::to_string(w) + "x" + std::to_string(h) + " pixels, larger than the limit of " +
                  sizeText(kMaxPictureSide, kMaxPictureSide);
            return std::nullopt;
        }
    }
    PictureSize size;
    int channels = 0;
    if (stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &size.width, &size.height, &channels) == 0) {
        why = "broken PNG header (" + failureReason() + ")";
        return std::nullopt;
    }
    return size;
}

Pixels decodePng(std::span<const std::uint8_t> bytes, std::string& why) {
    Pixels pixels;
    const auto size = readPngSize(bytes, why);
    if (!size) return pixels;
    if (const auto overrun = chunkPastTheEnd(bytes)) {
        why = "broken PNG (" + *overrun + ")";
        return pixels;
    }
    std::vector<std::uint8_t> trimmed;
    for (auto at = emptyLeadingIdat(bytes); at; at = emptyLeadingIdat(bytes)) {
        std::vector<std::uint8_t> next(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(*at));
        next.insert(next.end(), bytes.begin() + static_cast<std::ptrdiff_t>(*at + 12), bytes.end());
        trimmed = std::move(next);
        bytes = trimmed;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        why = failureReason();
        return pixels;
    }
    pixels.width = w;
    pixels.height = h;
    pixels.rgba.reset(data);
    return pixels;
}

}  // namespace engine
