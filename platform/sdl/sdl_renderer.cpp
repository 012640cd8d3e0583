#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace platform {

namespace {

Uint8 toByte(float f) {
    if (!(f > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(f, 1.0f) * 255.0f));
}

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

// A picture's upload: destroyed with the picture, or by the renderer when it goes first.
struct SdlRenderer::Upload final : engine::TextureUpload {
    SdlRenderer* owner = nullptr;
    SDL_Texture* texture = nullptr;
    ~Upload() override {
        if (owner != nullptr) owner->forget(this);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    copySprites_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (Upload* u : uploads_) {
        SDL_DestroyTexture(u->texture);
        u->owner = nullptr;
    }
}

void SdlRenderer::forget(Upload* upload) {
    if (upload->texture == batchTexture_) flush();
    SDL_DestroyTexture(upload->texture);
    uploads_.erase(upload);
}

SDL_Texture* SdlRenderer::upload(const engine::Texture& texture) {
    if (const auto* mine = dynamic_cast<const Upload*>(texture.upload.get()); mine != nullptr && mine->owner == this) {
        return mine->texture;
    }
    engine::Pixels decoded;  // freed once uploaded: the renderer keeps its own copy
    const engine::PixelView pixels = engine::texturePixels(texture, decoded);
    if (pixels.rgba == nullptr) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, pixels.width, pixels.height);
    if (t == nullptr || SDL_UpdateTexture(t, nullptr, pixels.rgba, pixels.width * 4) != 0) {
        engine::logError("picture '%s' could not be uploaded: %s", texture.name.c_str(), SDL_GetError());
        if (t != nullptr) SDL_DestroyTexture(t);
        return nullptr;
    }
    auto made = std::make_unique<Upload>();
    made->owner = this;
    made->texture = t;
    uploads_.insert(made.get());
    texture.upload = std::move(made);  // another renderer's upload of it goes
    return t;
}

void SdlRenderer::setBlend(SDL_Texture* texture, engine::BlendMode blend) {
    switch (blend) {
        case engine::BlendMode::Normal: SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND); return;
        case engine::BlendMode::Additive: SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_ADD); return;
        case engine::BlendMode::Premultiplied:
            // The software renderer has no custom blend modes; plain blending is the nearest.
            if (premultipliedSupported_ && SDL_SetTextureBlendMode(texture, premultipliedBlend()) == 0) return;
            premultipliedSupported_ = false;
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            return;
    }
}

SDL_Vertex SdlRenderer::toVertex(engine::Vec2 p, float u, float v, engine::Color4F c) const {
    SDL_Vertex out;
    out.position = {p.x * scale_, outputHeight_ - p.y * scale_};
    out.color = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    out.tex_coord = {u, v};
    return out;
}

void SdlRenderer::begin(engine::Size visible) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    outputHeight_ = static_cast<float>(h);
    // The fixed-height policy: the visible height always fills the output.
    scale_ = visible.height > 0 ? outputHeight_ / visible.height : 1.0f;
    drawCalls_ = 0;
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::flush() {
    if (batchTexture_ != nullptr && !vertices_.empty()) {
        setBlend(batchTexture_, batchBlend_);
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);  // the vertices carry the tint
        SDL_SetTextureAlphaMod(batchTexture_, 255);
        SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.empty() ? nullptr : indices_.data(), static_cast<int>(indices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_ = nullptr;
}

void SdlRenderer::drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                           engine::BlendMode blend) {
    SDL_Texture* t = upload(texture);
    if (t == nullptr || !(tint.a > 0)) return;
    if (copySprites_) {
        flush();
        if (copyRectangle(t, corners, tint, blend)) return;
    }
    if (t != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = t;
        batchBlend_ = blend;
    }
    const int first = static_cast<int>(vertices_.size());
    // Corners are bottom-left, bottom-right, top-right, top-left; picture rows run top down.
    vertices_.push_back(toVertex(corners[0], 0, 1, tint));
    vertices_.push_back(toVertex(corners[1], 1, 1, tint));
    vertices_.push_back(toVertex(corners[2], 1, 0, tint));
    vertices_.push_back(toVertex(corners[3], 0, 0, tint));
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

bool SdlRenderer::copyRectangle(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4F tint,
                                engine::BlendMode blend) {
    // In output pixels, y down.
    auto out = [this](engine::Vec2 p) { return engine::Vec2{p.x * scale_, outputHeight_ - p.y * scale_}; };
    const engine::Vec2 bl = out(corners[0]), br = out(corners[1]), tr = out(corners[2]), tl = out(corners[3]);
    const engine::Vec2 across = br - bl, up = tl - bl;
    const float w = std::hypot(across.x, across.y), h = std::hypot(up.x, up.y);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    if (std::fabs(across.x * up.x + across.y * up.y) > 1e-3f * w * h) return false;
    // Seen on screen (y down), an unmirrored picture has its top edge to the left of its bottom edge.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    const double angle = std::atan2(across.y, across.x) * 180.0 / M_PI;
    const engine::Vec2 centre = (bl + tr) * 0.5f;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    setBlend(texture, blend);
    SDL_SetTextureColorMod(texture, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(texture, toByte(tint.a));
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++drawCalls_;
    return true;
}

void SdlRenderer::drawTriangles(const engine::Texture& texture, const std::vector<engine::Vertex>& vertices,
                                engine::BlendMode blend) {
    flush();
    SDL_Texture* t = upload(texture);
    if (t == nullptr || vertices.size() < 3) return;
    vertices_.reserve(vertices.size());
    for (const engine::Vertex& v : vertices) vertices_.push_back(toVertex(v.pos, v.uv.x, v.uv.y, v.color));
    vertices_.resize(vertices_.size() / 3 * 3);
    batchTexture_ = t;
    batchBlend_ = blend;
    flush();
}

void SdlRenderer::drawFade(float alpha) {
    flush();
    const Uint8 a = toByte(alpha);
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, a);
    SDL_RenderFillRect(renderer_, nullptr);
    ++drawCalls_;
}

void SdlRenderer::end() { flush(); }

}  // namespace platform
