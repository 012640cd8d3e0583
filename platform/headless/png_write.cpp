// stb_image_write compiled here, from libstb-dev's header: the screenshots are its only use, and
// Debian's all-formats stb library would bring every picture decoder in with it.
#include <zlib.h>

#include <cstdlib>

namespace {

// zlib's fastest level in place of stb's own compressor: a tall phone's screenshot is written
// about five times faster for some 12% more bytes (shots are for looking at, not for shipping).
unsigned char* compressFast(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (out == nullptr || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_SPEED) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS compressFast
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
