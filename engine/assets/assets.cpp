/*
 * Turns names into bytes and shared pictures under one resource root. A picture file goes through
 * resolve, readWhole and readAndCache, which checks it but keeps the PNG packed; texturePixels
 * unpacks it when pixels are wanted. Pictures are kept in textures_ by name, and one that fails is
 * replaced there by a checker placeholder, so asking again neither reads nor logs. Pictures held
 * in memory join the same path at readAndCache and share the same cache.
 */
#include "assets/assets.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

#include "base/log.h"
#include "runtime/runtime.h"

namespace engine {

namespace {


// A name is safe when it stays under the root: relative, and no component climbs out.
bool climbsOut(const std::string& name) {
    // Looks at the name one component at a time. "a/../b" gives "a", then "..", and is refused
    // although it would end under the root; "..a/b" passes, since only a component of exactly two
    // dots counts.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// (stdio, not streams: the browser's download has no iostreams.)
std::optional<std::vector<std::uint8_t>> readWhole(const std::string& path) {
    if (!isRegularFile(path)) return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    // In one read of the size the file has now; anything it grew by since comes after.
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // Without a size the buffer starts empty, and the loop below reads the whole file in pieces of
    // up to 4096 bytes.
    std::vector<std::uint8_t> bytes(ec ? 0 : static_cast<std::size_t>(size));
    // Cut to what was really read, so a file that shrank in the meantime leaves no zero bytes at
    // the end.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    std::uint8_t more[4096];
    for (std::size_t n; (n = std::fread(more, 1, sizeof more, file.get())) > 0;) bytes.insert(bytes.end(), more, more + n);
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

// Magenta and white checker: plainly wrong on screen, so a missing picture is seen, not hidden.
std::vector<std::uint8_t> checker() {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kPlaceholderSize) * kPlaceholderSize * 4);
    constexpr int kCell = 8;
    for (int y = 0; y < kPlaceholderSize; ++y) {
        for (int x = 0; x < kPlaceholderSize; ++x) {
            // In row 0, x from 0 to 7 gives 0 + 0, even, so magenta; x = 8 gives 1 + 0, odd, so
            // white.
            const bool magenta = ((x / kCell) + (y / kCell)) % 2 == 0;
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kPlaceholderSize + x) * 4];
            p[0] = 255;
            p[1] = magenta ? 0 : 255;
            p[2] = 255;
            p[3] = 255;
        }
    }
    return pixels;
}

const std::vector<std::uint8_t>& sharedChecker() {
    // Built on first use and kept until the program ends, so a PixelView may point into it.
    static const std::vector<std::uint8_t> pixels = checker();
    return pixels;
}

}  // namespace

Assets::Assets(std::string root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::optional<std::string> Assets::resolve(const std::string& name) const {
    if (name.empty()) {
        logError("file name is empty (resource root %s)", root_.c_str());
        return std::nullopt;
    }
    if (name.front() == '/') {
        logError("file \"%s\" refused: absolute names are not allowed (resource root %s)", name.c_str(), root_.c_str());
        return std::nullopt;
    }
    if (climbsOut(name)) {
        logError("file \"%s\" refused: \"..\" would leave the resource root %s", name.c_str(), root_.c_str());
        return std::nullopt;
    }
    return root_ + "/" + name;
}

bool Assets::exists(const std::string& name) const {
    // Quiet: a bad name is simply not there.
    if (name.empty() || name.front() == '/' || climbsOut(name)) return false;
    // Told before the check, so the observer also hears of files that are not there.
    looked(name);
    return isRegularFile(root_ + "/" + name);
}

std::optional<std::vector<std::uint8_t>> Assets::readFile(const std::string& name) const {
    const auto path = resolve(name);
    if (!path) return std::nullopt;
    looked(name);
    try {
        auto bytes = readWhole(*path);
        if (!bytes) logError("file \"%s\" not found (looked for %s)", name.c_str(), path->c_str());
        return bytes;
    } catch (const std::exception& e) {
        logError("file \"%s\" could not be read (%s: %s)", name.c_str(), path->c_str(), e.what());
        return std::nullopt;
    }
}

std::shared_ptr<const Texture> Assets::texture(const std::string& name) {
    // A cached picture returns before looked is called, so the observer hears of a picture only
    // when its name is not in the cache.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    try {
        const auto path = resolve(name);
        if (!path) return placeholder(name);
        looked(name);
        auto bytes = readWhole(*path);
        if (!bytes) {
            logError("picture \"%s\" not found (looked for %s)", name.c_str(), path->c_str());
            return placeholder(name);
        }
        return readAndCache(name, std::move(*bytes), *path);
    } catch (const std::exception& e) {
        logError("picture \"%s\" could not be loaded (%s)", name.c_str(), e.what());
        return placeholder(name);
    }
}

std::shared_ptr<const Texture> Assets::textureFromMemory(const std::string& name, const std::vector<std::uint8_t>& png) {
    // The name alone decides: other bytes under a name already cached are ignored, so each picture
    // needs a key of its own.
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    try {
        return readAndCache(name, png, "embedded data");
    } catch (const std::exception& e) {
        logError("picture \"%s\" could not be loaded (%s)", name.c_str(), e.what());
        return placeholder(name);
    }
}

// Checks the signature and size first, then the length and CRC of each chunk up to IEND. Nothing
// is unpacked here, so a file whose CRCs match but whose data will not decode is found out only in
// texturePixels.
std::shared_ptr<const Texture> Assets::readAndCache(const std::string& name, std::vector<std::uint8_t> bytes,
                                                    const std::string& where) {
    std::string why;
    const auto size = readPngSize(bytes, why);
    if (!size) {
        logError("picture \"%s\" refused (%s: %s)", name.c_str(), where.c_str(), why.c_str());
        return placeholder(name);
    }
    if (const auto damage = damagedChunk(bytes)) {
        logError("picture \"%s\" is damaged (%s: %s); drawn as the placeholder", name.c_str(), where.c_str(),
                 damage->c_str());
        return placeholder(name);
    }
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = size->width;
    texture->height = size->height;
    texture->png = std::move(bytes);
    texture->source = where;
    textures_[name] = texture;
    return texture;
}

std::shared_ptr<const Texture> Assets::placeholder(const std::string& name) {
    auto texture = std::make_shared<Texture>();
    texture->name = name;
    texture->width = kPlaceholderSize;
    texture->height = kPlaceholderSize;
    texture->placeholder = true;
    // png stays empty, which makes texturePixels use this copy of the checker instead of the
    // decoder.
    texture->pixels = sharedChecker();
    // Cached so the error is said once, not every frame.
    textures_[name] = texture;
    return texture;
}

void Assets::releaseUnusedTextures() {
    // A count of 1 means this map is the only holder. A released name is read and checked again
    // when next asked for.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1 && !entry.second->placeholder; });
}

PixelView texturePixels(const Texture& texture, Pixels& decoded) {
    const std::size_t expected = static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    if (texture.png.empty()) {
        // Pixels made in code must cover width * height * 4 bytes, 16384 for a side of 64. A
        // shorter buffer gives an empty view, not one that runs past its end.
        if (texture.width <= 0 || texture.height <= 0 || texture.pixels.size() < expected) return {};
        return {texture.pixels.data(), texture.width, texture.height};
    }
    if (!texture.broken) {
        std::string why;
        try {
            decoded = decodePng(texture.png, why);
        } catch (const std::exception& e) {
            // The last guard: whatever a decoder throws is this picture's one error line.
            decoded = {};
            why = e.what();
        } catch (...) {
            decoded = {};
            why = "the decoder failed";
        }
        // This view points into `decoded`, which must outlive it; the other views point into the
        // texture or the shared checker.
        if (decoded.rgba) return {decoded.rgba.get(), decoded.width, decoded.height};
        logError("picture \"%s\" could not be decoded (%s: %s); drawn as the placeholder", texture.name.c_str(),
                 texture.source.c_str(), why.c_str());
        texture.broken = true;
    }
    return {sharedChecker().data(), kPlaceholderSize, kPlaceholderSize};
}

Assets& assets() {
    // Decided anew on each call. A reference taken before setup stays with the fallback, which has
    // its own root and caches.
    if (isSetUp()) return runtime().assets();
    static Assets fallback("resources");
    return fallback;
}

std::shared_ptr<const ParticleConfig> Assets::cachedParticleConfig(const std::string& name) const {
    const auto it = particleConfigs_.find(name);
    // Null means the description was not stored yet, not that it was bad: loadParticleConfig
    // stores failed ones too.
    return it == particleConfigs_.end() ? nullptr : it->second;
}

void Assets::cacheParticleConfig(const std::string& name, std::shared_ptr<const ParticleConfig> config) {
    particleConfigs_[name] = std::move(config);
}

}  // namespace engine
