#pragma once

// How many screens of pixels a frame covers: the sum of its quads' areas (and a fade's whole
// view) over a 768x1024 view, one point a pixel there. llvmpipe is fill-bound, so this is what a GL frame's time follows.
#include <cmath>
#include <cstddef>

#include "engine/render/recording_renderer.h"

namespace bench {

// A quad's area by its corners in order (shoelace).
template <class Corner>
double quadArea(const Corner* c) {
    double twice = 0;
    for (int i = 0; i < 4; ++i) {
        const Corner& a = c[i];
        const Corner& b = c[(i + 1) % 4];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

inline double screensOfPixels(const engine::RecordingRenderer& frame) {
    constexpr double kScreen = 768.0 * 1024.0;
    double area = 0;
    for (const engine::RecordingRenderer::Call& call : frame.calls()) {
        if (call.kind == engine::RecordingRenderer::Kind::Fade && call.alpha > 0) area += kScreen;
        if (call.kind == engine::RecordingRenderer::Kind::Quad) area += quadArea(call.corners.data());
        if (call.kind != engine::RecordingRenderer::Kind::Quads) continue;
        for (std::size_t v = 0; v + 4 <= call.vertexCount; v += 4) {
            area += quadArea(frame.vertices().data() + call.firstVertex + v);
        }
    }
    return area / kScreen;
}

}  // namespace bench
