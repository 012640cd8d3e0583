#pragma once

#include <SDL.h>

#include <vector>

#include "assets/assets.h"
#include "render/quad_batch.h"
#include "render/renderer.h"
#include "render/texture_uploads.h"

namespace platform {

// Draws what the scene walk submits with SDL_RenderGeometryRaw, on a window's renderer or on a
// software renderer over a surface (headless screenshots). Drawing space is in points, origin
// bottom-left; the output is in pixels, origin top-left. Consecutive quads of one picture and
// blend, sprites and particles alike, go out as one geometry call; their vertices are written
// once, in SDL's own layout, and handed to SDL as they are.
class SdlRenderer : public engine::Renderer {
public:
    // Not owned; must outlive this object.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void begin(const engine::ViewFit& fit) override;
    void clipToScene() override;
    void drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                  engine::BlendMode blend) override;
    engine::Vertex* quads(const engine::Texture& texture, engine::BlendMode blend, std::size_t count) override;
    const engine::Affine& outputTransform() const override { return output_; }
    void drawFade(float alpha) override;
    void end() override;

    // Geometry calls, copies and fills sent to SDL in the last frame; those of them drawn without blending.
    int drawCalls() const { return batch_.drawCalls(); }
    int unblendedDraws() const { return batch_.unblendedDraws(); }
    // Sprites as batched triangles (the accelerated renderers) or one copy each (the software one).
    void setSpritesAsTriangles(bool triangles) { copySprites_ = !triangles; }
    std::size_t uploadedTextures() const { return uploads_.size(); }

private:
    SDL_Texture* upload(const engine::Texture& texture);
    // `unblended`: the quads cover what is under them (engine::drawsWithoutBlending).
    void setBlend(SDL_Texture* texture, engine::BlendMode blend, bool unblended);
    // Room for `count` more quads in the batch of `texture` and `blend`, sending the batch before
    // when it is of another picture or blend.
    engine::Vertex* batchRoom(SDL_Texture* texture, engine::BlendMode blend, std::size_t count) {
        return batch_.room(texture, blend, count, [this] { sendBatch(); });
    }
    void flush() {
        batch_.flush([this] { sendBatch(); });
    }
    // The batch gathered, as geometry calls or copies.
    void sendBatch();
    // Quads [firstQuad, endQuad) of the batch as one geometry call.
    void drawGeometry(std::size_t firstQuad, std::size_t endQuad);
    // The software renderer draws triangles at some 300 instructions a pixel, copies far cheaper:
    // the batch's upright quads go out as scaled copies, the others as triangles, in order.
    void drawCopyingUprightQuads(std::size_t quadCount);
    // One picture as a rotated rectangle through SDL_RenderCopyExF; false if the quad is skewed.
    bool copyRectangle(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4F tint,
                       engine::BlendMode blend);
    // The same with the corners already in output pixels.
    bool copyPicture(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4B colour,
                     engine::BlendMode blend);

    SDL_Renderer* renderer_;
    engine::TextureUploads<SDL_Texture*> uploads_{[](SDL_Texture* t) { SDL_DestroyTexture(t); }};
    engine::ViewFit fit_;  // this frame's
    // Drawing space (points, y up) to output pixels (y down): the fit as a transform.
    engine::Affine output_;
    bool unblended_ = false;  // as the last setBlend left it
    bool premultipliedSupported_ = true;
    // SDL 2.26's software renderer maps one triangle of large textured quads wrongly at some
    // output sizes; there sprites go through SDL_RenderCopyExF, which it draws right.
    bool copySprites_ = false;
    engine::QuadBatch<SDL_Texture*> batch_;
    // The batch's triangles (engine::coverQuads): as long as the longest batch yet, written once.
    std::vector<int> indices_;
};

}  // namespace platform
