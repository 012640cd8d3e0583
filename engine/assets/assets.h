#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A decoded picture, RGBA8, rows top to bottom. Shared by every sprite that shows it.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    bool placeholder = false;
    // Slot for a renderer's own upload of this picture (owned by that renderer).
    mutable void* rendererHandle = nullptr;
    mutable std::uint32_t rendererGeneration = 0;
};

struct ParticleConfig;

// Side of the placeholder drawn for a missing or broken picture.
constexpr int kPlaceholderSize = 64;

// Files under one resource root; names from data files never leave it.
class Assets {
public:
    explicit Assets(std::string root);

    const std::string& root() const { return root_; }
    // Full path of a name under the root, or nothing (one error line) for absolute names or `..`.
    std::optional<std::string> resolve(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Whole file; nothing (one error line naming the file and where it was looked for) if missing.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& name) const;

    // Decoded once and shared. Missing or undecodable: one error line, then a placeholder.
    std::shared_ptr<const Texture> texture(const std::string& name);
    // A picture decoded from PNG bytes in memory (particle descriptions carry one).
    std::shared_ptr<const Texture> textureFromMemory(const std::string& name, const std::vector<std::uint8_t>& png);
    // The placeholder, cached under `name`, without an error line: for callers that said what went wrong.
    std::shared_ptr<const Texture> placeholder(const std::string& name);
    std::size_t cachedTextureCount() const { return textures_.size(); }

    // Particle descriptions read so far, by file (what loadParticleConfig made of each).
    std::shared_ptr<const ParticleConfig> cachedParticleConfig(const std::string& name) const;
    void cacheParticleConfig(const std::string& name, std::shared_ptr<const ParticleConfig> config);

private:
    // `where` says where the bytes came from, for the error line.
    std::shared_ptr<const Texture> decodeAndCache(const std::string& name, const std::vector<std::uint8_t>& bytes,
                                                  const std::string& where);

    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> particleConfigs_;
};

// The process' assets (installed by the platform or a test; not owned).
void setAssets(Assets* assets);
Assets& assets();

}  // namespace engine
