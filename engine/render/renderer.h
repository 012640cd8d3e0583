#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/view_fit.h"

namespace engine {

struct Texture;

enum class BlendMode { Normal, Additive, Premultiplied };

struct Vertex {
    Vec2 pos;      // drawing space, points
    Vec2 uv;       // 0..1, v down
    Color4F color; // tint and alpha
};

// What the scene walk submits. Backends: SDL_Renderer, the offscreen PNG renderer, a counting one.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Once per frame, before anything is drawn: where the drawing space goes in the output
    // (scale, origin; bars outside the scene's area stay black and take no drawing).
    virtual void begin(const ViewFit& fit) = 0;
    // A textured quad: corners in drawing space (bottom-left, bottom-right, top-right, top-left).
    virtual void drawQuad(const Texture& texture, const Vec2 corners[4], Color4F tint, BlendMode blend) = 0;
    // Triangles of one texture (a particle batch: one call per emitter).
    virtual void drawTriangles(const Texture& texture, const std::vector<Vertex>& vertices, BlendMode blend) = 0;
    // A full-view black overlay (the fade), alpha 0..1.
    virtual void drawFade(float alpha) = 0;
    virtual void end() = 0;
};

class Node;

// Submits a tree between the renderer's begin and end: drawing order (children with negative z,
// the node's own content, the others), skipping hidden nodes with everything under them. Each
// node draws with its own opacity.
void drawScene(const Node& root, Renderer& renderer);

}  // namespace engine
