#pragma once

#include "render/view_fit.h"

namespace platform {

// Script points are design points of a 768 x 1024 space: (x, y) is the drawing-space point
// (x * layout width / 768, y * layout height / 1024) of the running scene, so one script plays
// alike at every size, and goes on playing after a resize.
engine::Vec2 scriptPointToDrawing(engine::Vec2 scriptPoint, const engine::ViewFit& fit);
engine::Vec2 scriptPointToView(engine::Vec2 scriptPoint, const engine::ViewFit& fit);
// And back: where a view pixel is in design points.
engine::Vec2 viewToScriptPoint(engine::Vec2 viewPoint, const engine::ViewFit& fit);

}  // namespace platform
