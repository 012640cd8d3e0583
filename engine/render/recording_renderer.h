#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "render/renderer.h"

namespace engine {

// Keeps what one frame submitted, in order, and counts it: for tests that check what is drawn
// and benchmarks that measure the walk without any drawing. Memory is reused from frame to frame.
class RecordingRenderer : public Renderer {
public:
    enum class Kind { Quad, Quads, Fade };
    struct Call {
        Kind kind = Kind::Quad;
        const Texture* texture = nullptr;  // quad and quads
        std::array<Vec2, 4> corners{};     // quad
        Color4F tint;                      // quad
        BlendMode blend = BlendMode::Normal;
        std::size_t firstVertex = 0;       // quads: where in vertices() they start
        std::size_t vertexCount = 0;       // quads
        float alpha = 0;                   // fade
    };

    void begin(const ViewFit& fit) override;
    void clipToScene() override { ++clips_; }
    void drawQuad(const Texture& texture, const Vec2 corners[4], Color4F tint, BlendMode blend) override;
    // Vertices are kept in drawing space (the output transform is the identity).
    Vertex* quads(const Texture& texture, BlendMode blend, std::size_t count) override;
    const Affine& outputTransform() const override { return identity_; }
    void drawFade(float alpha) override;
    void end() override;

    // The last frame begun (calls are kept after end until the next begin).
    const std::vector<Call>& calls() const { return calls_; }
    Size visibleSize() const { return fit_.layout; }
    const ViewFit& fit() const { return fit_; }
    int framesBegun() const { return begun_; }
    int framesEnded() const { return ended_; }
    // How often drawing was confined to the scene (once a frame, after the backdrop).
    int clips() const { return clips_; }
    std::size_t drawCallCount() const;  // quads and batches of quads
    std::size_t vertexCount() const { return vertexCount_; }
    // Every vertex written through quads() this frame.
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Picture names of the quads, in drawing order.
    std::vector<std::string> quadPictures() const;
    // The frame's fade overlay alpha, or -1 when there was none.
    float fadeAlpha() const;

private:
    std::vector<Call> calls_;
    ViewFit fit_;
    int begun_ = 0;
    int ended_ = 0;
    int clips_ = 0;
    std::size_t vertexCount_ = 0;
    std::vector<Vertex> vertices_;
    Affine identity_;
};

}  // namespace engine
