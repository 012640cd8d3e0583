#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <memory>

#include "assets/assets.h"
#include "render/quad_batch.h"
#include "render/renderer.h"
#include "render/texture_uploads.h"

namespace platform::web {

// Draws what the scene walk submits with WebGL 1 (the GLES2 calls), by the SDL renderer's rules:
// the runtime's view fit places the scene (bars stay black), straight-alpha pictures blend
// normally, additively or as premultiplied, the fade is a black overlay, and consecutive quads of
// one picture and one blend go out as one draw call. Needs the page's WebGL context current.
class WebGlRenderer : public engine::Renderer {
public:
    // Nothing when the shaders cannot be made (a line on stderr says why).
    static std::unique_ptr<WebGlRenderer> create();
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    void begin(const engine::ViewFit& fit) override;
    void clipToScene() override;
    void drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                  engine::BlendMode blend) override;
    engine::Vertex* quads(const engine::Texture& texture, engine::BlendMode blend, std::size_t count) override;
    const engine::Affine& outputTransform() const override { return output_; }
    void drawFade(float alpha) override;
    void end() override;

    // Draw calls sent in the last frame.
    int drawCalls() const { return batch_.drawCalls(); }

private:
    // A picture's texture, and whether it needs no blending (engine::drawsWithoutBlending).
    struct Upload {
        GLuint name = 0;
        bool opaque = false;
        // One texture, one upload.
        friend bool operator==(const Upload& a, const Upload& b) { return a.name == b.name; }
    };

    WebGlRenderer() = default;
    bool makeProgram();
    void makeQuadIndices();
    Upload upload(const engine::Texture& texture);
    // Room for `count` more quads in the batch of `texture` and `blend`, sending the batch before
    // when it is of another picture or blend.
    engine::Vertex* batchRoom(Upload texture, engine::BlendMode blend, std::size_t count) {
        return batch_.room(texture, blend, count, [this] { sendBatch(); });
    }
    void flush() {
        batch_.flush([this] { sendBatch(); });
    }
    // The batch gathered, in draw calls of at most 16-bit indices.
    void sendBatch();

    GLuint program_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint white_ = 0;  // the fade's picture
    GLint scaleUniform_ = -1;
    GLint offsetUniform_ = -1;
    // After a lost context the old names belong to no context: they are left alone.
    engine::TextureUploads<Upload> uploads_{[](Upload t) {
        if (glIsTexture(t.name)) glDeleteTextures(1, &t.name);
    }};
    engine::ViewFit fit_;
    // Drawing space (points, y up) to output pixels (y down), as the SDL renderer has it.
    engine::Affine output_;
    // Written in place by the quads' owners and sent as they are.
    engine::QuadBatch<Upload> batch_;
};

}  // namespace platform::web
