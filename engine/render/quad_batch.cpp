#include "render/quad_batch.h"

#include <algorithm>

namespace engine {

void QuadVertices::grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, capacity_ * 2);
    // Left unwritten (make_unique_for_overwrite, which the browser's library lacks).
    std::unique_ptr<Vertex[]> grown(new Vertex[capacity]);
    std::copy(vertices_.get(), vertices_.get() + count_, grown.get());
    vertices_ = std::move(grown);
    capacity_ = capacity;
}

}  // namespace engine
