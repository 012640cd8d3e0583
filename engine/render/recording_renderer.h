#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace engine {

// Keeps what one frame submitted, in order, and counts it: for tests that check what is drawn
// and benchmarks that measure the walk without any drawing. Memory is reused from frame to frame.
class RecordingRenderer : public Renderer {
public:
    enum class Kind { Quad, Triangles, Fade };
    struct Call {
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // quads and triangles
        std::array<Vec2, 4> corners{};     // quads
        Color4F tint;                      // quads
        BlendMode blend = BlendMode::Normal;
        std::size_t vertexCount = 0;       // triangles
        float alpha = 0;                   // fade
    };

    void begin(const ViewFit& fit) override;
    void drawQuad(const Texture& texture, const Vec2 corners[4], Color4F tint, BlendMode blend) override;
    void drawTriangles(const Texture& texture, const std::vector<Vertex>& vertices, BlendMode blend) override;
    void drawFade(float alpha) override;
    void end() override;

    // The last frame begun (calls are kept after end until the next begin).
    const std::vector<Call>& calls() const { return calls_; }
    Size visibleSize() const { return fit_.layout; }
    const ViewFit& fit() const { return fit_; }
    int framesBegun() const { return begun_; }
    int framesEnded() const { return ended_; }
    std::size_t drawCallCount() const;  // quads and triangle batches
    std::size_t vertexCount() const { return vertices_; }
    // Picture names of the quads, in drawing order.
    std::vector<std::string> quadPictures() const;
    // The frame's fade overlay alpha, or -1 when there was none.
    float fadeAlpha() const;

private:
    std::vector<Call> calls_;
    ViewFit fit_;
    int begun_ = 0;
    int ended_ = 0;
    std::size_t vertices_ = 0;
};

}  // namespace engine
