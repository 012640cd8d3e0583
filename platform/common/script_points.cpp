/*
 * Converts points between script, drawing and view space, using the layout of the fit passed in.
 */
#include "common/script_points.h"

namespace platform {

namespace {

constexpr float kScriptWidth = 768;
constexpr float kScriptHeight = 1024;

}  // namespace

engine::Vec2 scriptPointToDrawing(engine::Vec2 p, const engine::ViewFit& fit) {
    // On a 1536 x 1024 layout, (384, 512) becomes (768, 512).
    return {p.x * fit.layout.width / kScriptWidth, p.y * fit.layout.height / kScriptHeight};
}

engine::Vec2 scriptPointToView(engine::Vec2 p, const engine::ViewFit& fit) {
    return fit.drawingToView(scriptPointToDrawing(p, fit));
}

engine::Vec2 viewToScriptPoint(engine::Vec2 viewPoint, const engine::ViewFit& fit) {
    const engine::Vec2 d = fit.viewToDrawing(viewPoint);
    // Undoes scriptPointToDrawing; both layout sides must be nonzero.
    return {d.x * kScriptWidth / fit.layout.width, d.y * kScriptHeight / fit.layout.height};
}

}  // namespace platform
