#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/arrivals.h"
#include "assets/png.h"

namespace engine {

// A renderer's own copy of a picture. Dies with the picture (or sooner, with its renderer).
struct TextureUpload {
    virtual ~TextureUpload() = default;
};

// A picture, shared by every sprite that shows it. Its size comes from the file's header, which
// is all layout and hit tests need; the pixels are decoded when a renderer first uploads it.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // Pixels made in code (RGBA8, rows top to bottom); empty when they come from `png`.
    std::vector<std::uint8_t> pixels;
    // The file's bytes, and where they came from for the error line.
    std::vector<std::uint8_t> png;
    std::string source;
    bool placeholder = false;
    // The upload of the renderer that drew it last (owned by that renderer's code).
    mutable std::unique_ptr<TextureUpload> upload;
    // Set once its PNG failed to decode (said once; drawn as the checker from then on).
    mutable bool broken = false;
};

// The pixels to upload: made in code, or decoded now (freed once `decoded` goes). A PNG that
// will not decode gives one error line and the placeholder's checker, stretched to its size.
struct PixelView {
    const std::uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
};
PixelView texturePixels(const Texture& texture, Pixels& decoded);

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

    // Read once and shared. Missing, no PNG or too large: one error line, then a placeholder.
    std::shared_ptr<const Texture> texture(const std::string& name);
    // A picture from PNG bytes in memory (particle descriptions carry one), with the same checks.
    std::shared_ptr<const Texture> textureFromMemory(const std::string& name, const std::vector<std::uint8_t>& png);
    // The placeholder, cached under `name`, without an error line: for callers that said what went wrong.
    std::shared_ptr<const Texture> placeholder(const std::string& name);
    std::size_t cachedTextureCount() const { return textures_.size(); }
    // Forgets the pictures nothing else holds (a scene was destroyed); placeholders stay, so
    // their error is said once. Their renderers' uploads go with them.
    void releaseUnusedTextures();

    // Particle descriptions read so far, by file (what loadParticleConfig made of each).
    std::shared_ptr<const ParticleConfig> cachedParticleConfig(const std::string& name) const;
    void cacheParticleConfig(const std::string& name, std::shared_ptr<const ParticleConfig> config);

    // Groups of files still on their way (the browser's); none elsewhere.
    FileArrivals& arrivals() { return arrivals_; }

    // For the tool that finds which files each scene needs: told of every file looked for (read,
    // read as a picture or checked for) with the group of the innermost ReadsFor, or empty.
    using LookObserver = std::function<void(const std::string& group, const std::string& name)>;
    void setLookObserver(LookObserver observer) { lookObserver_ = std::move(observer); }
    // While it lives, the files looked for are `group`'s: a scene being made names its own.
    class ReadsFor {
    public:
        ReadsFor(Assets& assets, std::string group) : assets_(assets), outer_(std::move(assets.readsFor_)) {
            assets_.readsFor_ = std::move(group);
        }
        ~ReadsFor() { assets_.readsFor_ = std::move(outer_); }
        ReadsFor(const ReadsFor&) = delete;
        ReadsFor& operator=(const ReadsFor&) = delete;

    private:
        Assets& assets_;
        std::string outer_;
    };

private:
    void looked(const std::string& name) const {
        if (lookObserver_) lookObserver_(readsFor_, name);
    }
    // `where` says where the bytes came from, for the error line.
    std::shared_ptr<const Texture> readAndCache(const std::string& name, std::vector<std::uint8_t> bytes,
                                                const std::string& where);

    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const Texture>> textures_;
    std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> particleConfigs_;
    FileArrivals arrivals_;
    LookObserver lookObserver_;
    std::string readsFor_;
};

// The running engine's assets (Runtime::assets); before setup, "resources" under the working folder.
Assets& assets();

}  // namespace engine
