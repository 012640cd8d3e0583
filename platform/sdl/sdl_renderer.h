#pragma once

#include <SDL.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"

namespace platform {

// Draws what the scene walk submits with SDL_RenderGeometry, on a window's renderer or on a
// software renderer over a surface (headless screenshots). Drawing space is in points, origin
// bottom-left; the output is in pixels, origin top-left. Consecutive quads of one picture and
// blend go out as one geometry call.
class SdlRenderer : public engine::Renderer {
public:
    // Not owned; must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void begin(engine::Size visible) override;
    void drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                  engine::BlendMode blend) override;
    void drawTriangles(const engine::Texture& texture, const std::vector<engine::Vertex>& vertices,
                       engine::BlendMode blend) override;
    void drawFade(float alpha) override;
    void end() override;

    // Geometry calls (and fills) sent to SDL in the last frame.
    int drawCalls() const { return drawCalls_; }
    // Sprites as batched triangles (the accelerated renderers) or one copy each (the software one).
    void setSpritesAsTriangles(bool triangles) { copySprites_ = !triangles; }
    std::size_t uploadedTextures() const { return uploads_.size(); }

private:
    struct Upload;
    SDL_Texture* upload(const engine::Texture& texture);
    void forget(Upload* upload);
    void setBlend(SDL_Texture* texture, engine::BlendMode blend);
    SDL_Vertex toVertex(engine::Vec2 p, float u, float v, engine::Color4F c) const;
    void flush();
    // One picture as a rotated rectangle through SDL_RenderCopyExF; false if the quad is skewed.
    bool copyRectangle(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4F tint,
                       engine::BlendMode blend);

    SDL_Renderer* renderer_;
    // Live uploads: each goes with its picture, the rest with this renderer.
    std::unordered_set<Upload*> uploads_;
    float scale_ = 1;
    float outputHeight_ = 0;
    int drawCalls_ = 0;
    bool premultipliedSupported_ = true;
    // SDL 2.26's software renderer maps one triangle of large textured quads wrongly at some
    // output sizes; there sprites go through SDL_RenderCopyExF, which it draws right.
    bool copySprites_ = false;
    // The batch being gathered: one texture, one blend.
    SDL_Texture* batchTexture_ = nullptr;
    engine::BlendMode batchBlend_ = engine::BlendMode::Normal;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
