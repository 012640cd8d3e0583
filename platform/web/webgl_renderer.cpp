#include "platform/web/webgl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/base/log.h"

namespace platform::web {

namespace {

// Drawing space (points, origin bottom-left) to clip space: the view fit's scale and origin, over
// half the output. Pictures come in rows top down, as uploaded, so v needs no flip.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition * uScale + uOffset, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uPicture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uPicture, vUv) * vColor;
}
)";

// Attribute locations, bound before linking.
constexpr GLuint kPosition = 0, kUv = 1, kColor = 2;

std::uint8_t toByte(float f) {
    if (!(f > 0)) return 0;
    return static_cast<std::uint8_t>(std::min(f, 1.0f) * 255.0f + 0.5f);
}

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "tiny-oven: a WebGL shader does not compile: %s\n", log);
    glDeleteShader(shader);
    return 0;
}

// The same factors as SDL's blend modes (and its premultiplied custom mode).
void applyBlend(engine::BlendMode blend) {
    switch (blend) {
        case engine::BlendMode::Normal:
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        case engine::BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); return;
        case engine::BlendMode::Premultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

GLuint makeTexture(int width, int height, const std::uint8_t* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size: WebGL 1 allows them with clamped edges and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

}  // namespace

// A picture's upload: deleted with the picture, or by the renderer when it goes first.
struct WebGlRenderer::Upload final : engine::TextureUpload {
    WebGlRenderer* owner = nullptr;
    GLuint texture = 0;
    ~Upload() override {
        if (owner != nullptr) owner->forget(this);
    }
};

std::unique_ptr<WebGlRenderer> WebGlRenderer::create() {
    std::unique_ptr<WebGlRenderer> r(new WebGlRenderer);
    if (!r->makeProgram()) return nullptr;
    glGenBuffers(1, &r->buffer_);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    r->white_ = makeTexture(1, 1, white);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    return r;
}

WebGlRenderer::~WebGlRenderer() {
    for (Upload* u : uploads_) {
        glDeleteTextures(1, &u->texture);
        u->owner = nullptr;
    }
    if (white_ != 0) glDeleteTextures(1, &white_);
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    if (program_ != 0) glDeleteProgram(program_);
}

bool WebGlRenderer::makeProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vs == 0 || fs == 0) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glBindAttribLocation(program_, kPosition, "aPosition");
    glBindAttribLocation(program_, kUv, "aUv");
    glBindAttribLocation(program_, kColor, "aColor");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "tiny-oven: the WebGL program does not link\n");
        return false;
    }
    glUseProgram(program_);
    scaleUniform_ = glGetUniformLocation(program_, "uScale");
    offsetUniform_ = glGetUniformLocation(program_, "uOffset");
    glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);
    return true;
}

void WebGlRenderer::forget(Upload* upload) {
    if (upload->texture == batchTexture_) {
        flush();
        batchTexture_ = 0;
    }
    glDeleteTextures(1, &upload->texture);
    uploads_.erase(upload);
}

GLuint WebGlRenderer::upload(const engine::Texture& texture) {
    if (const auto* mine = dynamic_cast<const Upload*>(texture.upload.get()); mine != nullptr && mine->owner == this) {
        return mine->texture;
    }
    engine::Pixels decoded;  // freed once uploaded: WebGL keeps its own copy
    const engine::PixelView pixels = engine::texturePixels(texture, decoded);
    if (pixels.rgba == nullptr) return 0;
    const GLuint t = makeTexture(pixels.width, pixels.height, pixels.rgba);
    if (t == 0 || glGetError() != GL_NO_ERROR) {
        engine::logError("picture '%s' could not be uploaded to WebGL", texture.name.c_str());
        return 0;
    }
    auto made = std::make_unique<Upload>();
    made->owner = this;
    made->texture = t;
    uploads_.insert(made.get());
    texture.upload = std::move(made);  // another renderer's upload of it goes
    return t;
}

void WebGlRenderer::begin(const engine::ViewFit& fit) {
    fit_ = fit;
    const int width = std::max(1, static_cast<int>(std::lround(fit.viewPixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(fit.viewPixels.height)));
    drawCalls_ = 0;
    vertices_.clear();
    batchTexture_ = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    clipToScene(height);
    glUseProgram(program_);
    // View pixels are y down from the top; clip space is y up from the centre.
    glUniform2f(scaleUniform_, 2.0f * fit.scale / width, 2.0f * fit.scale / height);
    glUniform2f(offsetUniform_, 2.0f * fit.origin.x / width - 1.0f, 1.0f - 2.0f * fit.origin.y / height);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GlVertex),
                          reinterpret_cast<const void*>(offsetof(GlVertex, rgba)));
}

void WebGlRenderer::clipToScene(int outputHeight) {
    if (!fit_.hasBars()) return;
    // Nothing of the scene spills onto the bars. GL counts rows from the bottom.
    const engine::Rect area = fit_.sceneArea();
    const int left = static_cast<int>(std::lround(area.minX())), top = static_cast<int>(std::lround(area.minY()));
    const int right = static_cast<int>(std::lround(area.maxX())), bottom = static_cast<int>(std::lround(area.maxY()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(left, outputHeight - bottom, right - left, bottom - top);
}

void WebGlRenderer::use(GLuint texture, engine::BlendMode blend) {
    if (texture == batchTexture_ && blend == batchBlend_) return;
    flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void WebGlRenderer::push(engine::Vec2 p, float u, float v, const std::uint8_t rgba[4]) {
    vertices_.push_back({p.x, p.y, u, v, {rgba[0], rgba[1], rgba[2], rgba[3]}});
}

void WebGlRenderer::flush() {
    if (batchTexture_ != 0 && !vertices_.empty()) {
        glBindTexture(GL_TEXTURE_2D, batchTexture_);
        applyBlend(batchBlend_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
        ++drawCalls_;
    }
    vertices_.clear();
}

void WebGlRenderer::drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                             engine::BlendMode blend) {
    const GLuint t = upload(texture);
    if (t == 0 || !(tint.a > 0)) return;
    use(t, blend);
    const std::uint8_t c[4] = {toByte(tint.r), toByte(tint.g), toByte(tint.b), toByte(tint.a)};
    pushQuad(corners, c);
}

void WebGlRenderer::pushQuad(const engine::Vec2 corners[4], const std::uint8_t rgba[4]) {
    // Corners are bottom-left, bottom-right, top-right, top-left; picture rows run top down.
    push(corners[0], 0, 1, rgba);
    push(corners[1], 1, 1, rgba);
    push(corners[2], 1, 0, rgba);
    push(corners[0], 0, 1, rgba);
    push(corners[2], 1, 0, rgba);
    push(corners[3], 0, 0, rgba);
}

void WebGlRenderer::drawTriangles(const engine::Texture& texture, const std::vector<engine::Vertex>& vertices,
                                  engine::BlendMode blend) {
    const GLuint t = upload(texture);
    if (t == 0 || vertices.size() < 3) return;
    use(t, blend);
    const std::size_t whole = vertices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; ++i) {
        const engine::Vertex& v = vertices[i];
        const std::uint8_t c[4] = {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)};
        push(v.pos, v.uv.x, v.uv.y, c);
    }
}

void WebGlRenderer::drawFade(float alpha) {
    const std::uint8_t a = toByte(alpha);
    if (a == 0) return;
    use(white_, engine::BlendMode::Normal);
    // The scene's whole area, in drawing space.
    const float w = fit_.layout.width, h = fit_.layout.height;
    const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const std::uint8_t black[4] = {0, 0, 0, a};
    pushQuad(corners, black);
    flush();
}

void WebGlRenderer::end() { flush(); }

}  // namespace platform::web
