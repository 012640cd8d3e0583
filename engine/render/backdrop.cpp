#include "render/backdrop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/assets.h"
#include "render/renderer.h"

namespace engine {

namespace {

// Margins thinner than this (in points) are rounding, not room.
constexpr float kNoRoom = 0.01f;

// A piece of one repeat of a picture: where it goes in drawing space and which part of the
// picture (u left to right, v top down) it shows.
struct Piece {
    Rect at;
    float u0, u1, v0, v1;
};

// The view's whole area in drawing space.
Rect viewInDrawing(const ViewFit& fit) {
    const Vec2 topLeft = fit.viewToDrawing({0, 0});
    const Vec2 bottomRight = fit.viewToDrawing({fit.viewPixels.width, fit.viewPixels.height});
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The repeats of a w x h picture whose grid has a column edge at x = `left` and a row edge at
// y = `top`, cut to `area`.
void tile(const Rect& area, float left, float top, float w, float h, std::vector<Piece>& out) {
    if (w <= 0 || h <= 0 || area.size.width <= kNoRoom || area.size.height <= kNoRoom) return;
    const int firstColumn = static_cast<int>(std::floor((area.minX() - left) / w));
    const int lastColumn = static_cast<int>(std::ceil((area.maxX() - left) / w));
    const int firstRow = static_cast<int>(std::floor((top - area.maxY()) / h));
    const int lastRow = static_cast<int>(std::ceil((top - area.minY()) / h));
    for (int row = firstRow; row < lastRow; ++row) {
        for (int column = firstColumn; column < lastColumn; ++column) {
            const Rect cell{left + column * w, top - (row + 1) * h, w, h};
            const Rect cut = intersection(cell, area);
            if (cut.size.width <= kNoRoom || cut.size.height <= kNoRoom) continue;
            out.push_back({cut, (cut.minX() - cell.minX()) / w, (cut.maxX() - cell.minX()) / w,
                           (cell.maxY() - cut.maxY()) / h, (cell.maxY() - cut.minY()) / h});
        }
    }
}

Rect underTheEdge(const Rect& margin, const ViewFit& fit) {
    const float pixel = 1 / fit.scale;
    Rect r = margin;
    if (r.maxX() <= 0) r.size.width += pixel;  // left of the scene
    if (r.minX() >= fit.layout.width) { r.origin.x -= pixel; r.size.width += pixel; }
    if (r.maxY() <= 0) r.size.height += pixel;  // below
    if (r.minY() >= fit.layout.height) { r.origin.y -= pixel; r.size.height += pixel; }
    return r;
}

void submit(const Texture& texture, const std::vector<Piece>& pieces, Renderer& renderer) {
    Vertex* out = renderer.quads(texture, BlendMode::Normal, pieces.size());
    if (out == nullptr) return;
    const Affine& output = renderer.outputTransform();
    const Color4B white{255, 255, 255, 255};
    for (const Piece& p : pieces) {
        const Vec2 corners[4] = {{p.at.minX(), p.at.minY()}, {p.at.maxX(), p.at.minY()},
                                 {p.at.maxX(), p.at.maxY()}, {p.at.minX(), p.at.maxY()}};
        const float u[4] = {p.u0, p.u1, p.u1, p.u0}, v[4] = {p.v1, p.v1, p.v0, p.v0};
        for (int i = 0; i < 4; ++i) {
            // On whole output pixels, as the scene's clip is: repeats meet without a seam, and
            // the margins meet the scene without a sliver of black.
            const Vec2 q = output.apply(corners[i]);
            *out++ = {std::round(q.x), std::round(q.y), white, u[i], v[i]};
        }
    }
}

}  // namespace

int marginsOf(const ViewFit& fit, Rect out[4]) {
    const Rect view = viewInDrawing(fit);
    const float w = fit.layout.width, h = fit.layout.height;
    const Rect candidates[4] = {
        {view.minX(), view.minY(), -view.minX(), view.size.height},  // left
        {w, view.minY(), view.maxX() - w, view.size.height},          // right
        {0, view.minY(), w, -view.minY()},                            // below
        {0, h, w, view.maxY() - h},                                   // above
    };
    int count = 0;
    for (const Rect& r : candidates) {
        if (r.size.width > kNoRoom && r.size.height > kNoRoom) out[count++] = r;
    }
    return count;
}

void drawBackdrop(const Backdrop& backdrop, const ViewFit& fit, Renderer& renderer) {
    if (!fit.hasBars()) return;
    Rect margins[4];
    const int count = marginsOf(fit, margins);
    // A pixel under the scene's edge, which the scene draws over: where the scene's edge falls
    // between pixels, its last column is not left black.
    for (int i = 0; i < count; ++i) margins[i] = underTheEdge(margins[i], fit);
    const Rect view = viewInDrawing(fit);
    const float centre = fit.layout.width / 2;
    const float top = view.maxY();
    std::vector<Piece> pieces;
    if (backdrop.wall) {
        const Texture& wall = *backdrop.wall;
        for (int i = 0; i < count; ++i) tile(margins[i], centre, top, wall.width, wall.height, pieces);
        submit(wall, pieces, renderer);
    }
    if (backdrop.border) {
        const Texture& border = *backdrop.border;
        pieces.clear();
        const Rect strip{view.minX(), top - border.height, view.size.width, static_cast<float>(border.height)};
        for (int i = 0; i < count; ++i) {
            tile(intersection(margins[i], strip), centre, top, border.width, border.height, pieces);
        }
        submit(border, pieces, renderer);
    }
}

}  // namespace engine
