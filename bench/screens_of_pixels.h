#pragma once

// How many screens of pixels a frame covers: the sum of its quads' areas (and a fade's whole
// view) over a 768x1024 view, one point a pixel there; and the same for the parts of them inside
// the view, which is what is drawn. llvmpipe is fill-bound, so a GL frame's time follows that.
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/geometry.h"
#include "render/recording_renderer.h"

namespace bench {

constexpr double kScreenWidth = 768, kScreenHeight = 1024;

// A polygon's area by its corners in order (shoelace).
template <class Corner>
double polygonArea(const Corner* c, std::size_t n) {
    double twice = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Corner& a = c[i];
        const Corner& b = c[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::fabs(twice) / 2;
}

// The part of a convex polygon on the inner side of one edge of the view (Sutherland-Hodgman):
// `axis` 0 is x, 1 is y; `keepBelow` keeps the side below `limit`.
inline std::vector<engine::Vec2> clipToEdge(const std::vector<engine::Vec2>& in, int axis, double limit,
                                            bool keepBelow) {
    const auto at = [axis](engine::Vec2 p) { return static_cast<double>(axis == 0 ? p.x : p.y); };
    const auto inside = [&](engine::Vec2 p) { return keepBelow ? at(p) <= limit : at(p) >= limit; };
    std::vector<engine::Vec2> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const engine::Vec2 a = in[i], b = in[(i + 1) % in.size()];
        if (inside(a)) out.push_back(a);
        if (inside(a) != inside(b)) {
            const float t = static_cast<float>((limit - at(a)) / (at(b) - at(a)));
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

template <class Corner>
double areaInView(const Corner* c) {
    std::vector<engine::Vec2> p;
    for (int i = 0; i < 4; ++i) p.push_back({c[i].x, c[i].y});
    p = clipToEdge(p, 0, 0, false);
    p = clipToEdge(p, 0, kScreenWidth, true);
    p = clipToEdge(p, 1, 0, false);
    p = clipToEdge(p, 1, kScreenHeight, true);
    return p.size() < 3 ? 0 : polygonArea(p.data(), p.size());
}

// Screens of pixels, all of every quad (`inViewOnly` false) or their parts inside the view.
inline double screensOfPixels(const engine::RecordingRenderer& frame, bool inViewOnly = false) {
    constexpr double kScreen = kScreenWidth * kScreenHeight;
    const auto area = [inViewOnly](const auto* corners) {
        return inViewOnly ? areaInView(corners) : polygonArea(corners, 4);
    };
    double total = 0;
    for (const engine::RecordingRenderer::Call& call : frame.calls()) {
        if (call.kind == engine::RecordingRenderer::Kind::Fade && call.alpha > 0) total += kScreen;
        if (call.kind == engine::RecordingRenderer::Kind::Quad) total += area(call.corners.data());
        if (call.kind != engine::RecordingRenderer::Kind::Quads) continue;
        for (std::size_t v = 0; v + 4 <= call.vertexCount; v += 4) {
            total += area(frame.vertices().data() + call.firstVertex + v);
        }
    }
    return total / kScreen;
}

}  // namespace bench
