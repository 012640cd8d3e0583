#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/render/renderer.h"

namespace platform::web {

// Draws what the scene walk submits with WebGL 1 (the GLES2 calls), by the SDL renderer's rules:
// the director's view fit places the scene (bars stay black), straight-alpha pictures blend normally, additively or as
// premultiplied, the fade is a black overlay, and consecutive triangles of one picture and one
// blend go out as one draw call. Needs the page's WebGL context current.
class WebGlRenderer : public engine::Renderer {
public:
    // Nothing when the shaders cannot be made (a line on stderr says why).
    static std::unique_ptr<WebGlRenderer> create();
    ~WebGlRenderer() override;
    WebGlRenderer(const WebGlRenderer&) = delete;
    WebGlRenderer& operator=(const WebGlRenderer&) = delete;

    void begin(const engine::ViewFit& fit) override;
    void drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                  engine::BlendMode blend) override;
    void drawTriangles(const engine::Texture& texture, const std::vector<engine::Vertex>& vertices,
                       engine::BlendMode blend) override;
    void drawFade(float alpha) override;
    void end() override;

    // Draw calls sent in the last frame.
    int drawCalls() const { return drawCalls_; }

private:
    struct GlVertex {
        float x, y, u, v;
        std::uint8_t rgba[4];
    };

    WebGlRenderer() = default;
    bool makeProgram();
    void clipToScene(int outputHeight);
    struct Upload;
    GLuint upload(const engine::Texture& texture);
    void forget(Upload* upload);
    // Starts a new batch when the picture or the blend changes.
    void use(GLuint texture, engine::BlendMode blend);
    void push(engine::Vec2 p, float u, float v, const std::uint8_t rgba[4]);
    // Two triangles over the whole picture.
    void pushQuad(const engine::Vec2 corners[4], const std::uint8_t rgba[4]);
    void flush();

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;  // the fade's picture
    GLint scaleUniform_ = -1;
    GLint offsetUniform_ = -1;
    // Live uploads: each goes with its picture, the rest with this renderer.
    std::unordered_set<Upload*> uploads_;
    engine::ViewFit fit_;
    int drawCalls_ = 0;
    GLuint batchTexture_ = 0;
    engine::BlendMode batchBlend_ = engine::BlendMode::Normal;
    std::vector<GlVertex> vertices_;
};

}  // namespace platform::web
