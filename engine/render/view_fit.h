#pragma once

#include "base/geometry.h"

namespace engine {

// Where a scene's drawing space lands in the view: uniformly scaled to fit and centred, with
// black bars where the shapes differ. A scene built for the view's own shape fills it exactly
// (the fixed-height policy: bars thinner than a point are not kept).
struct ViewFit {
    Size layout{768, 1024};      // the drawing space shown, in points (the scene's visible size)
    Size viewPixels{768, 1024};  // the whole view
    float scale = 1;             // view pixels per point, both axes
    Vec2 origin{0, 1024};        // the view pixel (origin top-left, y down) of drawing point (0, 0)

    // View pixels (origin top-left, y down) <-> drawing space (origin bottom-left, y up).
    Vec2 viewToDrawing(Vec2 viewPoint) const {
        return {(viewPoint.x - origin.x) / scale, (origin.y - viewPoint.y) / scale};
    }
    Vec2 drawingToView(Vec2 drawingPoint) const {
        return {origin.x + drawingPoint.x * scale, origin.y - drawingPoint.y * scale};
    }
    // The scene's area in view pixels (x, y of its top-left corner; y down).
    Rect sceneArea() const { return {origin.x, origin.y - layout.height * scale, layout.width * scale, layout.height * scale}; }
    bool hasBars() const;
    // A view point outside the scene's area (on a bar, or off the view).
    bool onBars(Vec2 viewPoint) const;
};

// The one mapping both drawing and touches use.
ViewFit fitView(Size layout, Size viewPixels);

}  // namespace engine
