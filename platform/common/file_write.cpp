/*
 * Replaces a file by way of PATH.part and words write failures. The reason reported is the errno
 * of the first step that failed, so each value is saved before a later call can change it.
 */
#include "common/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

std::string cannotWrite(const std::string& path, int errorNumber) {
    return "cannot write " + path + ": " + (errorNumber != 0 ? std::strerror(errorNumber) : "the write failed");
}

void sayCannotWrite(const std::string& path, int errorNumber, bool& said) {
    if (said) return;
    said = true;
    std::fprintf(stderr, "tiny-oven: %s\n", cannotWrite(path, errorNumber).c_str());
}

bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    const std::string part = path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr) {
        error = cannotWrite(path, errno);
        return false;
    }
    // Cleared so that an old error is not reported for a short write that sets none.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    int why = errno;
    const bool closed = std::fclose(file) == 0;
    if (written && !closed) why = errno;
    if (!written || !closed || std::rename(part.c_str(), path.c_str()) != 0) {
        // Here the rename failed; its errno is taken before the remove below can overwrite it.
        if (written && closed) why = errno;
        error = cannotWrite(path, why);
        std::remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
