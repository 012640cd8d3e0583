#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <cstddef>
#include <memory>
#include <vector>

#include "assets/assets.h"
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
    int drawCalls() const { return drawCalls_; }

private:
    // A picture's texture, and whether it needs no blending (engine::drawsWithoutBlending).
    struct Upload {
        GLuint name = 0;
        bool opaque = false;
    };

    WebGlRenderer() = default;
    bool makeProgram();
    void makeQuadIndices();
    Upload upload(const engine::Texture& texture);
    // Room for `count` more quads in the batch of `texture` and `blend`, sending the batch before
    // when it is of another picture or blend.
    engine::Vertex* batchRoom(Upload texture, engine::BlendMode blend, std::size_t count);
    void flush();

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
    int drawCalls_ = 0;
    // The batch being gathered: one texture, one blend, four vertices a quad, written in place
    // by the quads' owners and sent as they are.
    Upload batchTexture_;
    engine::BlendMode batchBlend_ = engine::BlendMode::Normal;
    std::vector<engine::Vertex> vertices_;  // grown, never shrunk; the first vertexCount_ in use
    std::size_t vertexCount_ = 0;
};

}  // namespace platform::web
