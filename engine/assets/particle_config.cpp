// Reading a particle description (the editors' property list) into a ParticleConfig.
#include <zlib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "assets/assets.h"
#include "assets/plist.h"
#include "base/log.h"
#include "scene/particles.h"

namespace engine {

namespace {

// Far above the game's own descriptions (at most 90); a million alive at once stalls every frame.
constexpr int kMaxParticlesPerEmitter = 2000;
// A particle's picture is small; inflating stops here rather than filling memory with a bomb.
constexpr std::size_t kMaxEmbeddedPictureBytes = 16u << 20;

// Standard base64; whitespace (editors wrap long lines) is skipped, anything else is an error.
std::optional<std::vector<std::uint8_t>> decodeBase64(const std::string& text) {
    // Maps each byte value to its 6 bits, with -1 for bytes outside the alphabet. The index is
    // cast to unsigned char because a plain char may be negative.
    std::array<int, 256> table{};
    table.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = i;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    bool padded = false;
    // Each character adds 6 bits, and a byte leaves as soon as 8 are waiting. "TWFu" is 19, 22, 5,
    // 46: after two characters 12 bits wait, the top 8 give 77 ('M') and 4 stay; the next two give
    // 'a' and 'n' and leave none. Old bits fall off the top of `bits` harmlessly, since fewer than
    // 8 are still waiting after each step.
    for (const char ch : text) {
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
        if (ch == '=') {
            padded = true;
            continue;
        }
        const int v = table[static_cast<unsigned char>(ch)];
        // Once a '=' was seen, only whitespace and more '=' may follow. How many there are is not
        // checked.
        if (v < 0 || padded) return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>((bits >> count) & 0xFF));
        }
    }
    // Fewer than 8 bits left over are dropped: "TQ==" holds 12 bits, giving one byte and 4 spare
    // bits.
    return out;
}

// Broken and TooLarge are kept apart because embeddedTexture answers them differently: a
// placeholder for the first, no texture and so an empty emitter for the second.
enum class Inflated { Ok, Broken, TooLarge };

// gzip or zlib stream to bytes, at most kMaxEmbeddedPictureBytes of them.
Inflated inflateLimited(const std::vector<std::uint8_t>& packed, std::vector<std::uint8_t>& out) {
    // The zeroed fields matter: zlib reads the allocator pointers in inflateInit2, and null ones
    // choose its own allocator.
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return Inflated::Broken;  // 32: accept gzip and zlib headers
    std::array<std::uint8_t, 16384> chunk{};
    zs.next_in = const_cast<Bytef*>(packed.data());
    std::size_t unread = packed.size();
    int status = Z_OK;
    while (status == Z_OK) {
        // inflate moves next_in forward itself, so a refill only has to allow it more bytes; the
        // input is one continuous block.
        if (zs.avail_in == 0) {  // uInt is 32 bits: feed a huge input in pieces
            zs.avail_in = static_cast<uInt>(std::min<std::size_t>(unread, 1u << 30));
            unread -= zs.avail_in;
        }
        zs.next_out = chunk.data();
        zs.avail_out = static_cast<uInt>(chunk.size());
        status = inflate(&zs, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - zs.avail_out;
        // Checked before the append, so `out` does not pass the limit even for a moment, and one
        // call can produce at most the 16384 bytes of `chunk`. A picture of exactly 16777216 bytes
        // still fits.
        if (out.size() + produced > kMaxEmbeddedPictureBytes) {
            inflateEnd(&zs);
            return Inflated::TooLarge;
        }
        out.insert(out.end(), chunk.data(), chunk.data() + produced);
        if (status == Z_BUF_ERROR && zs.avail_in == 0 && unread == 0) break;  // truncated stream
    }
    inflateEnd(&zs);
    // Only a stream that reached its end mark counts. One cut short runs out of input, leaves the
    // loop with Z_BUF_ERROR and is Broken, even though `out` already holds its first bytes.
    return status == Z_STREAM_END ? Inflated::Ok : Inflated::Broken;
}

// Whole numbers from the file; out-of-range values are clamped, not undefined.
int toInt(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// Joins the prefix and the channel into a key, as "startColor" and "Red" make "startColorRed". A
// channel that is absent or holds text becomes 0.
Color4F readColor(const PlistDict& d, const std::string& prefix) {
    return {static_cast<float>(plistNumber(d, prefix + "Red")), static_cast<float>(plistNumber(d, prefix + "Green")),
            static_cast<float>(plistNumber(d, prefix + "Blue")), static_cast<float>(plistNumber(d, prefix + "Alpha"))};
}

void readNumbers(const PlistDict& d, ParticleConfig& c) {
    auto f = [&](const char* key, double fallback = 0) {
        // Clamped while still a double, because converting a value beyond float's range is
        // undefined.
        return static_cast<float>(std::clamp(plistNumber(d, key, fallback), -1e9, 1e9));
    };
    // A negative count becomes 0. A huge one, say 3e12, becomes 1e9 here and is cut to the emitter
    // limit by limitParticles.
    c.maxParticles = std::max(0, toInt(plistNumber(d, "maxParticles")));
    c.duration = f("duration", -1);
    c.emitterType = toInt(plistNumber(d, "emitterType"));
    c.lifespan = f("particleLifespan");
    c.lifespanVariance = f("particleLifespanVariance");
    c.angle = f("angle");
    c.angleVariance = f("angleVariance");
    c.sourcePositionVariance = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};
    c.startSize = f("startParticleSize");
    c.startSizeVariance = f("startParticleSizeVariance");
    c.finishSize = f("finishParticleSize");
    // Keys are matched by exact case, and this one starts with a capital F, unlike its neighbours.
    c.finishSizeVariance = f("FinishParticleSizeVariance");
    c.rotationStart = f("rotationStart");
    c.rotationStartVariance = f("rotationStartVariance");
    c.rotationEnd = f("rotationEnd");
    c.rotationEndVariance = f("rotationEndVariance");
    c.startColor = readColor(d, "startColor");
    c.startColorVariance = readColor(d, "startColorVariance");
    c.finishColor = readColor(d, "finishColor");
    c.finishColorVariance = readColor(d, "finishColorVariance");
    c.blendSource = toInt(plistNumber(d, "blendFuncSource", 770));
    c.blendDestination = toInt(plistNumber(d, "blendFuncDestination", 771));
    c.gravity = {f("gravityx"), f("gravityy")};
    c.speed = f("speed");
    c.speedVariance = f("speedVariance");
    c.radialAcceleration = f("radialAcceleration");
    c.radialAccelVariance = f("radialAccelVariance");
    c.tangentialAcceleration = f("tangentialAcceleration");
    c.tangentialAccelVariance = f("tangentialAccelVariance");
    c.maxRadius = f("maxRadius");
    c.maxRadiusVariance = f("maxRadiusVariance");
    c.minRadius = f("minRadius");
    c.minRadiusVariance = f("minRadiusVariance");
    c.rotatePerSecond = f("rotatePerSecond");
    c.rotatePerSecondVariance = f("rotatePerSecondVariance");
    // Only exactly -1 flips; a missing key counts as 1 and does not.
    c.yFlipped = plistNumber(d, "yCoordFlipped", 1) == -1;
}

// Nothing when the picture is over the size limit: the caller empties the emitter.
std::shared_ptr<const Texture> embeddedTexture(Assets& a, const std::string& file, const std::string& key,
                                               const std::string& data) {
    const auto packed = decodeBase64(data);
    if (!packed) {
        logError("particle description \"%s\": its embedded picture (textureImageData) is not valid base64",
                 file.c_str());
        return a.placeholder(key);
    }
    std::vector<std::uint8_t> png;
    switch (inflateLimited(*packed, png)) {
        // Valid gzip may still hold something that is no PNG; textureFromMemory checks that, logs
        // it and gives its own placeholder.
        case Inflated::Ok: return a.textureFromMemory(key, png);
        case Inflated::Broken:
            logError("particle description \"%s\": its embedded picture (textureImageData) is not valid gzip data",
                     file.c_str());
            return a.placeholder(key);
        case Inflated::TooLarge:
            logError("particle description \"%s\": its embedded picture (textureImageData) inflates to more than "
                     "the limit of %zu MB; its emitter stays empty",
                     file.c_str(), kMaxEmbeddedPictureBytes >> 20);
            return nullptr;
    }
    return nullptr;
}

// The named file under the root; when it is absent, the picture carried in the description.
std::shared_ptr<const Texture> particleTexture(Assets& a, const std::string& file, const PlistDict& d) {
    const std::string name = plistString(d, "textureFileName");
    const std::string data = plistString(d, "textureImageData");
    // Called for its check and its error line; the path itself is not used. An empty name is left
    // out here, as it may simply mean that the picture is embedded.
    const bool refused = !name.empty() && !a.resolve(name);  // resolve says why
    // The file wins over the embedded picture when both are there. With no file and no embedded
    // data, texture is still called, so that it logs the missing file and gives the placeholder.
    // With no file but embedded data, the code goes on below.
    if (!refused && !name.empty() && (a.exists(name) || data.empty())) return a.texture(name);
    // Keyed by the description, so a placeholder cached for a missing file of that name never hides it.
    const std::string key = file + "#textureImageData";
    if (!data.empty()) return embeddedTexture(a, file, key, data);
    // A refused name already had its error line from resolve, so only a description with neither
    // name nor data is reported here.
    if (!refused) logError("particle description \"%s\" names no picture (textureFileName)", file.c_str());
    return a.placeholder(key);
}

void limitParticles(const std::string& file, ParticleConfig& c) {
    if (c.maxParticles <= kMaxParticlesPerEmitter) return;
    logError("particle description \"%s\": maxParticles %d is above the limit of %d particles per emitter; using %d",
             file.c_str(), c.maxParticles, kMaxParticlesPerEmitter, kMaxParticlesPerEmitter);
    c.maxParticles = kMaxParticlesPerEmitter;
}

// Failures do not leave this function as exceptions of the standard kind: they are logged and end
// in a default ParticleConfig. The exception is a picture that is merely missing or broken, which
// keeps the numbers and gets a placeholder.
ParticleConfig readParticleConfig(Assets& a, const std::string& file) {
    ParticleConfig config;
    try {
        const auto bytes = a.readFile(file);
        if (!bytes) return config;  // readFile said what is missing
        std::string why;
        const auto dict = parsePlist(std::string(bytes->begin(), bytes->end()), why);
        if (!dict) {
            logError("particle description \"%s\" is broken (%s/%s: %s); its emitter stays empty", file.c_str(),
                     a.root().c_str(), file.c_str(), why.c_str());
            return config;
        }
        readNumbers(*dict, config);
        // Has to follow readNumbers, which sets the count that this cuts down.
        limitParticles(file, config);
        config.textureFileName = plistString(*dict, "textureFileName");
        config.texture = particleTexture(a, file, *dict);
        // Null comes only from an embedded picture over the size limit. The numbers already read
        // are thrown away with it, so that the emitter stays empty.
        if (!config.texture) return ParticleConfig{};
    } catch (const std::exception& e) {
        logError("particle description \"%s\" could not be read (%s); its emitter stays empty", file.c_str(), e.what());
        // An exception may come halfway through, so what was filled in so far is dropped.
        config = ParticleConfig{};
    }
    return config;
}

}  // namespace

// Read once per file: stage 4 makes an emitter of one description on every grating move.
ParticleConfig loadParticleConfig(const std::string& file) {
    Assets& a = assets();
    if (auto cached = a.cachedParticleConfig(file)) {
        // The caller gets a copy, so changing its numbers leaves the cached description as it was.
        return *cached;
    }
    // A failed read is cached as well, so its error is logged once and the file is not tried
    // again. The cached config also holds its texture, which keeps releaseUnusedTextures from
    // dropping that picture.
    auto config = std::make_shared<const ParticleConfig>(readParticleConfig(a, file));
    a.cacheParticleConfig(file, config);
    return *config;
}

}  // namespace engine
