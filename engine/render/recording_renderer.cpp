/*
 * Turns each drawing request into a Call record instead of pixels. A new frame drops the records
 * of the one before, the draw methods append in order, and the queries walk what was kept. Batched
 * vertices share one array that their Call points into by index, while a single quad keeps its
 * corners in the Call itself.
 */
#include "render/recording_renderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "assets/assets.h"

namespace engine {

void RecordingRenderer::begin(const ViewFit& fit) {
    calls_.clear();
    fit_ = fit;
    vertexCount_ = 0;
    vertices_.clear();
    ++begun_;
}

void RecordingRenderer::drawQuad(const Texture& texture, const Vec2 corners[4], Color4F tint, BlendMode blend) {
    Call& c = calls_.emplace_back();
    c.kind = Kind::Quad;
    c.texture = &texture;
    std::copy(corners, corners + 4, c.corners.begin());
    c.tint = tint;
    c.blend = blend;
    // Counted without entering vertices_, so vertexCount_ can exceed that array's size.
    vertexCount_ += 4;
}

Vertex* RecordingRenderer::quads(const Texture& texture, BlendMode blend, std::size_t count) {
    if (count == 0) return nullptr;
    Call& c = calls_.emplace_back();
    c.kind = Kind::Quads;
    c.texture = &texture;
    c.blend = blend;
    // An index survives the array moving as it grows: after a first batch of 2 quads, the next
    // starts at 8.
    c.firstVertex = vertices_.size();
    c.vertexCount = count * 4;
    vertexCount_ += c.vertexCount;
    vertices_.resize(vertices_.size() + c.vertexCount);
    // Valid until the next quads or begin, since a resize may reallocate.
    return vertices_.data() + c.firstVertex;
}

void RecordingRenderer::drawFade(float alpha) {
    Call& c = calls_.emplace_back();
    c.kind = Kind::Fade;
    c.alpha = alpha;
}

void RecordingRenderer::end() { ++ended_; }

std::size_t RecordingRenderer::drawCallCount() const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.kind != Kind::Fade; }));
}

std::vector<std::string> RecordingRenderer::quadPictures() const {
    std::vector<std::string> names;
    for (const Call& c : calls_) {
        if (c.kind == Kind::Quad) {
            // Read through the pointer kept at draw time, so the pictures must still be alive
            // here.
            names.push_back(c.texture->name);
        }
    }
    return names;
}

float RecordingRenderer::fadeAlpha() const {
    for (const Call& c : calls_) {
        if (c.kind == Kind::Fade) {
            return c.alpha;
        }
    }
    return -1;
}

}  // namespace engine
