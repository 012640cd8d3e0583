// A particle description, read as the game reads one: property list, numbers, limits and the
// embedded picture (base64, gzip, PNG).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/assets.h"
#include "scene/particles.h"
#include "fuzz_support.h"
#include "runtime/runtime.h"

namespace {

// One folder per process (fuzzers may run side by side), holding the description under test;
// gone when the process ends.
struct InputFolder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tiny-oven-fuzz-plist-" + std::to_string(::getpid()));
    InputFolder() { std::filesystem::create_directories(path); }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

const std::filesystem::path& root() {
    static const InputFolder folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DroppedEvents quiet;
    {
        std::ofstream out(root() / "input.plist", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Assets assets(root().string());  // a fresh cache: every input is read afresh
    engine::RuntimeScope engine({.assets = &assets, .events = &quiet});
    auto emitter = engine::ParticleEmitter::create("input.plist");
    for (int i = 0; i < 3; ++i) emitter->updateParticles(1.0f / 60);
    if (const auto& texture = emitter->config().texture) {  // the picture decoded, as drawing would
        engine::Pixels decoded;
        engine::texturePixels(*texture, decoded);
    }
    return 0;
}
