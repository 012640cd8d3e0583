#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "render/renderer.h"

namespace engine {

// Vertices of a batch, four a quad: grown, never shrunk, never cleared or initialised; every
// vertex in use has been written by its quad's owner.
class QuadVertices {
public:
    // Room for `quads` more quads at the end.
    Vertex* room(std::size_t quads) {
        const std::size_t needed = count_ + quads * 4;
        if (needed > capacity_) grow(needed);
        Vertex* room = vertices_.get() + count_;
        count_ = needed;
        return room;
    }
    void clear() { count_ = 0; }
    const Vertex* data() const { return vertices_.get(); }
    std::size_t size() const { return count_; }

private:
    void grow(std::size_t needed);

    std::unique_ptr<Vertex[]> vertices_;
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
};

// What a backend's frame gathers before its draw calls: consecutive quads of one picture and
// one blend, sprites and particles alike, sent as one batch; and the draw calls it made. A
// backend keeps what is its own: uploading pictures, the blend state, the draw call, the clip.
// `Picture` is the backend's upload, compared with ==; a default one is no picture.
template <class Picture>
class QuadBatch {
public:
    // A new frame: nothing gathered, nothing drawn.
    void begin() {
        vertices_.clear();
        picture_ = Picture{};
        drawCalls_ = 0;
        unblendedDraws_ = 0;
    }
    // Room for `count` more quads of `picture` and `blend`, for the caller to write at once.
    // A batch of another picture or blend goes to `send` first.
    template <class Send>
    Vertex* room(const Picture& picture, BlendMode blend, std::size_t count, Send&& send) {
        if (!(picture == picture_) || blend != blend_) {
            flush(send);
            picture_ = picture;
            blend_ = blend;
        }
        return vertices_.room(count);
    }
    // Hands what was gathered to `send()`, which reads it through the accessors below, then
    // starts afresh.
    template <class Send>
    void flush(Send&& send) {
        if (!(picture_ == Picture{}) && quadCount() > 0) send();
        vertices_.clear();
        picture_ = Picture{};
    }

    const Picture& picture() const { return picture_; }
    BlendMode blend() const { return blend_; }
    const Vertex* vertices() const { return vertices_.data(); }
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t quadCount() const { return vertices_.size() / 4; }

    // One draw call sent this frame; `unblended` when it was drawn without blending.
    void countDraw(bool unblended = false) {
        ++drawCalls_;
        if (unblended) ++unblendedDraws_;
    }
    int drawCalls() const { return drawCalls_; }
    int unblendedDraws() const { return unblendedDraws_; }

private:
    QuadVertices vertices_;
    Picture picture_{};
    BlendMode blend_ = BlendMode::Normal;
    int drawCalls_ = 0;
    int unblendedDraws_ = 0;
};

// Two triangles a quad, (0 1 2) (0 2 3) from each quad's first vertex: `indices` grown to cover
// `quads` quads, the ones already there kept.
template <class Index>
void coverQuads(std::vector<Index>& indices, std::size_t quads) {
    for (std::size_t q = indices.size() / 6; q < quads; ++q) {
        const std::size_t first = q * 4;
        for (const std::size_t i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<Index>(first + i));
    }
}

}  // namespace engine
