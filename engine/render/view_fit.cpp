#include "render/view_fit.h"

namespace engine {

ViewFit fitView(Size layout, Size viewPixels) {
    ViewFit fit;
    fit.layout = layout;
    fit.viewPixels = viewPixels;
    if (!(layout.width > 0 && layout.height > 0 && viewPixels.width > 0 && viewPixels.height > 0)) {
        fit.scale = 1;  // nothing to fit yet: nothing divides by zero
        fit.origin = {0, viewPixels.height > 0 ? viewPixels.height : layout.height};
        return fit;
    }
    const float byHeight = viewPixels.height / layout.height;
    // The visible width is rounded up to whole points, so the height decides while the width
    // overflows by less than a point.
    if (layout.width * byHeight <= viewPixels.width + byHeight) {
        fit.scale = byHeight;
        const float bar = viewPixels.width - layout.width * byHeight;
        fit.origin = {bar >= byHeight ? bar / 2 : 0.0f, viewPixels.height};
        return fit;
    }
    fit.scale = viewPixels.width / layout.width;
    const float bar = viewPixels.height - layout.height * fit.scale;
    fit.origin = {0, viewPixels.height - bar / 2};
    return fit;
}

bool ViewFit::hasBars() const { return origin.x > 0 || origin.y < viewPixels.height; }

bool ViewFit::onBars(Vec2 viewPoint) const { return hasBars() && !sceneArea().containsPoint(viewPoint); }

}  // namespace engine
