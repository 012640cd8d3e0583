#include "sdl/sdl_renderer.h"

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "base/log.h"
#include "render/opaque.h"

namespace platform {

namespace {

using engine::toByte;

// SDL reads our vertices in place; their colour bytes must be SDL's.
static_assert(sizeof(engine::Color4B) == sizeof(SDL_Color));
constexpr int kVertexStride = sizeof(engine::Vertex);

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Mesa's software GL (llvmpipe) mallocs some 9 MB of bins and vertex storage every frame and
// frees it at the swap; glibc hands the top of the heap back to the system each time, so every
// frame faulted a thousand pages in again. Keeping that much free memory in the process ends it.
void keepFreedFrameMemory() {
#ifdef __GLIBC__
    constexpr int kKeptBytes = 16 << 20;
    mallopt(M_TRIM_THRESHOLD, kKeptBytes);
#endif
}

// Set as the user data of textures whose every pixel is opaque.
char opaqueMark;

bool isOpaque(SDL_Texture* texture) { return SDL_GetTextureUserData(texture) == &opaqueMark; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    copySprites_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!copySprites_) keepFreedFrameMemory();
}

SdlRenderer::~SdlRenderer() = default;

SDL_Texture* SdlRenderer::upload(const engine::Texture& texture) {
    if (SDL_Texture* const* made = uploads_.find(texture)) return *made;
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
    if (engine::everyPixelOpaque(pixels)) SDL_SetTextureUserData(t, &opaqueMark);
    uploads_.add(texture, t);
    return t;
}

void SdlRenderer::setBlend(SDL_Texture* texture, engine::BlendMode blend, bool unblended) {
    unblended_ = unblended;
    if (unblended) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return;
    }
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

void SdlRenderer::begin(const engine::ViewFit& fit) {
    fit_ = fit;
    // The same arithmetic as ViewFit::drawingToView, as one transform the quads' owners apply.
    output_ = {fit.scale, 0, 0, -fit.scale, fit.origin.x, fit.origin.y};
    batch_.begin();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::clipToScene() {
    if (!fit_.hasBars()) return;
    flush();  // what came before (the backdrop) is not clipped
    // Nothing of the scene spills onto the bars.
    const engine::Rect area = fit_.sceneArea();
    const int left = static_cast<int>(std::lround(area.minX())), top = static_cast<int>(std::lround(area.minY()));
    const SDL_Rect clip{left, top, static_cast<int>(std::lround(area.maxX())) - left,
                        static_cast<int>(std::lround(area.maxY())) - top};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::sendBatch() {
    const std::size_t quadCount = batch_.quadCount();
    engine::coverQuads(indices_, quadCount);
    SDL_Texture* texture = batch_.picture();
    setBlend(texture, batch_.blend(),
             engine::drawsWithoutBlending(isOpaque(texture), batch_.blend(), batch_.vertices(), batch_.vertexCount()));
    if (copySprites_) {
        drawCopyingUprightQuads(quadCount);
    } else {
        drawGeometry(0, quadCount);
    }
}

void SdlRenderer::drawGeometry(std::size_t firstQuad, std::size_t endQuad) {
    if (endQuad <= firstQuad) return;
    SDL_Texture* texture = batch_.picture();
    SDL_SetTextureColorMod(texture, 255, 255, 255);  // the vertices carry the tint
    SDL_SetTextureAlphaMod(texture, 255);
    const engine::Vertex* v = batch_.vertices() + firstQuad * 4;
    const std::size_t quads = endQuad - firstQuad;
    SDL_RenderGeometryRaw(renderer_, texture, &v->x, kVertexStride, reinterpret_cast<const SDL_Color*>(&v->color),
                          kVertexStride, &v->u, kVertexStride, static_cast<int>(quads * 4), indices_.data(),
                          static_cast<int>(quads * 6), sizeof(int));
    batch_.countDraw(unblended_);
}

namespace {

// Where a corner of the whole picture goes, by its picture coordinates: bottom-left,
// bottom-right, top-right, top-left; -1 for any other point of the picture.
int pictureCorner(const engine::Vertex& v) {
    if ((v.u != 0 && v.u != 1) || (v.v != 0 && v.v != 1)) return -1;
    if (v.u == 0) return v.v == 1 ? 0 : 3;
    return v.v == 1 ? 1 : 2;
}

bool alongAnAxis(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x || a.y == b.y; }

// The corners of a quad that shows the whole picture in one colour with its sides along the
// axes (upright, mirrored or turned by quarters), in picture order; false for any other quad.
bool uprightPicture(const engine::Vertex* v, engine::Vec2 corners[4]) {
    bool seen[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        const int corner = pictureCorner(v[i]);
        if (corner < 0 || seen[corner] || !(v[i].color == v[0].color)) return false;
        seen[corner] = true;
        corners[corner] = {v[i].x, v[i].y};
    }
    return alongAnAxis(corners[0], corners[1]) && alongAnAxis(corners[1], corners[2]) &&
           alongAnAxis(corners[2], corners[3]) && alongAnAxis(corners[3], corners[0]);
}

}  // namespace

void SdlRenderer::drawCopyingUprightQuads(std::size_t quadCount) {
    std::size_t pending = 0;  // the first quad not yet sent
    for (std::size_t q = 0; q < quadCount; ++q) {
        const engine::Vertex* v = batch_.vertices() + q * 4;
        engine::Vec2 corners[4];
        if (!uprightPicture(v, corners)) continue;
        drawGeometry(pending, q);
        // Nothing to see at alpha 0; SDL's blending would leave every pixel as it was.
        if (v[0].color.a != 0) copyPicture(batch_.picture(), corners, v[0].color, batch_.blend());
        pending = q + 1;
    }
    drawGeometry(pending, quadCount);
}

void SdlRenderer::drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                           engine::BlendMode blend) {
    SDL_Texture* t = upload(texture);
    if (t == nullptr || !(tint.a > 0)) return;
    if (copySprites_) {
        flush();
        if (copyRectangle(t, corners, tint, blend)) return;
    }
    engine::writePictureQuad(batchRoom(t, blend, 1), output_, corners, engine::toColor4B(tint));
}

engine::Vertex* SdlRenderer::quads(const engine::Texture& texture, engine::BlendMode blend, std::size_t count) {
    if (count == 0) return nullptr;
    SDL_Texture* t = upload(texture);
    if (t == nullptr) return nullptr;
    return batchRoom(t, blend, count);
}

bool SdlRenderer::copyRectangle(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4F tint,
                                engine::BlendMode blend) {
    const engine::Vec2 out[4] = {output_.apply(corners[0]), output_.apply(corners[1]), output_.apply(corners[2]),
                                 output_.apply(corners[3])};
    return copyPicture(texture, out, engine::toColor4B(tint), blend);
}

bool SdlRenderer::copyPicture(SDL_Texture* texture, const engine::Vec2 corners[4], engine::Color4B colour,
                              engine::BlendMode blend) {
    // In output pixels, y down.
    const engine::Vec2 bl = corners[0], br = corners[1], tr = corners[2], tl = corners[3];
    const engine::Vec2 across = br - bl, up = tl - bl;
    // Upright is the common case (every particle that does not spin): the same figures, cheaper.
    const bool upright = across.y == 0 && up.x == 0;
    const float w = upright ? std::fabs(across.x) : std::hypot(across.x, across.y);
    const float h = upright ? std::fabs(up.y) : std::hypot(up.x, up.y);
    if (w < 1e-3f || h < 1e-3f) return true;  // nothing to see
    if (std::fabs(across.x * up.x + across.y * up.y) > 1e-3f * w * h) return false;
    // Seen on screen (y down), an unmirrored picture has its top edge to the left of its bottom edge.
    const bool mirrored = across.x * up.y - across.y * up.x > 0;
    const double angle = upright && across.x > 0 ? 0.0 : std::atan2(across.y, across.x) * 180.0 / M_PI;
    const engine::Vec2 centre = (bl + tr) * 0.5f;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    setBlend(texture, blend, engine::drawsWithoutBlending(isOpaque(texture), blend, colour));
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    batch_.countDraw(unblended_);
    return true;
}

void SdlRenderer::drawFade(float alpha) {
    flush();
    const Uint8 a = toByte(alpha);
    if (a == 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, a);
    SDL_RenderFillRect(renderer_, nullptr);
    batch_.countDraw();
}

void SdlRenderer::end() { flush(); }

}  // namespace platform
