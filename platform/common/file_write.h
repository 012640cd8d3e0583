#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// "cannot write PATH: <reason>" for a write that failed with `errorNumber` (errno).
std::string cannotWrite(const std::string& path, int errorNumber);

// Says it once on stderr, as "tiny-oven: cannot write PATH: <reason>"; `said` remembers that it
// was, so a file that keeps failing is one line.
void sayCannotWrite(const std::string& path, int errorNumber, bool& said);

// Writes `bytes` as the file `path`, whole or not at all: into a temporary file beside it, every
// write and the close checked, then renamed over it. So a full disk never leaves a cut file under
// the real name. False with `error` ("cannot write PATH: <reason>") when it could not.
bool writeWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace platform
