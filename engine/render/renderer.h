#pragma once

#include <cstddef>
#include <cstdint>

#include "base/color.h"
#include "base/geometry.h"
#include "render/view_fit.h"

namespace engine {

struct Texture;

enum class BlendMode { Normal, Additive, Premultiplied };

// One corner as the backends take it (the layout of SDL's own vertex): position in the
// renderer's output space, colour as bytes, picture coordinates 0..1 with v down. Plain data
// without initialisers, so a batch of them is written once and never cleared.
struct Vertex {
    float x, y;
    Color4B color;
    float u, v;
};

// A whole picture's quad for a backend's batch: its corners in drawing space (bottom-left,
// bottom-right, top-right, top-left) taken to output space, one colour; picture rows run top down.
inline void writePictureQuad(Vertex out[4], const Affine& output, const Vec2 corners[4], Color4B colour) {
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = output.apply(corners[i]);
        out[i] = {p.x, p.y, colour, u[i], v[i]};
    }
}

// What the scene walk submits. Backends: SDL_Renderer, the offscreen PNG renderer, a counting one.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Once per frame, before anything is drawn: where the drawing space goes in the output
    // (scale, origin). The whole view is cleared to black and open to drawing (the backdrop).
    virtual void begin(const ViewFit& fit) = 0;
    // From here to end, nothing drawn lands outside the scene's area.
    virtual void clipToScene() = 0;
    // A textured quad: corners in drawing space (bottom-left, bottom-right, top-right, top-left).
    virtual void drawQuad(const Texture& texture, const Vec2 corners[4], Color4F tint, BlendMode blend) = 0;
    // Room for `count` quads of one picture and blend, four corners each (bottom-left,
    // bottom-right, top-right, top-left), for the caller to write at once, in output space, before
    // its next call to the renderer. Runs of the same picture and blend join into one draw call.
    // nullptr when nothing would be drawn (no quads, a picture that cannot be shown).
    virtual Vertex* quads(const Texture& texture, BlendMode blend, std::size_t count) = 0;
    // Drawing space to output space, fixed from begin to end.
    virtual const Affine& outputTransform() const = 0;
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
