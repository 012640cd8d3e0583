/*
 * Composes, inverts and applies 2D affine transforms held as six floats.
 */
#include "base/geometry.h"

namespace engine {

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0.0f) {
        // A node scaled to nothing has no inverse; undoing only the translation keeps points finite.
        return Affine{1, 0, 0, 1, -tx, -ty};
    }
    // The translation is undone through the inverted matrix. Scale 2 by 4 with translation (6, 8)
    // gives det 8, scale 0.5 by 0.25 and translation (-3, -2), so (8, 12) returns to (1, 1).
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Rect Affine::applyToRect(const Rect& r) const {
    // All four corners are needed because rotation can make any of them the extreme: a quarter
    // turn takes (0, 0, 2, 1) to (-1, 0, 1, 2).
    const Vec2 corners[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                             apply({r.maxX(), r.maxY()}), apply({r.minX(), r.maxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace engine
