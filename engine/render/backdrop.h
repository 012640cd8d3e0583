#pragma once

#include <memory>

#include "render/view_fit.h"

namespace engine {

class Renderer;
struct Texture;

// What the view shows around a scene that does not fill it (the margins beside the game's
// column, the bars of a resized window): a wall picture repeated over them, and a border
// picture repeated along the view's top edge over the wall. Either may be missing.
struct Backdrop {
    std::shared_ptr<const Texture> wall;
    std::shared_ptr<const Texture> border;
};

// The margins of `fit` in drawing space (left, right, below, above the scene's area), the empty
// ones left out; at most four.
int marginsOf(const ViewFit& fit, Rect out[4]);

// Draws the backdrop over the margins only, one picture pixel a point, the pattern centred on
// the scene; nothing when the scene fills the view. Call after begin, before the scene is clipped.
void drawBackdrop(const Backdrop& backdrop, const ViewFit& fit, Renderer& renderer);

}  // namespace engine
