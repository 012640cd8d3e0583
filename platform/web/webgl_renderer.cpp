/*
 * Draws textured, tinted quads with WebGL 1 in batches. begin() sets the frame's GL state and the
 * transform to output pixels; drawQuad(), quads() and drawFade() then put vertices into the batch,
 * and sendBatch() uploads and draws them with one picture and one blend mode. A picture is
 * uploaded when first drawn and found in uploads_ afterwards. clipToScene() belongs between the
 * backdrop and the scene, and end() sends what is left. All of it needs the context to be current.
 */
#include "web/webgl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "base/log.h"
#include "render/opaque.h"

namespace platform::web {

namespace {

// Vertices come in output pixels (origin top-left, y down), as the SDL renderer takes them;
// clip space is y up from the centre. Pictures come in rows top down, as uploaded: v needs no flip.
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

// The tint multiplies the picture, so a white picture gives the vertex colour alone; drawFade()
// relies on this.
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
// WebGL 1 draws with 16-bit indices: a longer batch goes out in pieces of this many quads.
constexpr std::size_t kQuadsPerDraw = 65536 / 4;

// Gives 0 when the shader does not compile, after printing as much of the driver's message as fits
// the buffer.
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
            // Alpha has factors of its own, so the source alpha is not multiplied by itself.
            // Half-transparent over opaque gives 0.5 + 1 * 0.5 = 1; with the colour factors it
            // would give 0.25 + 0.5 = 0.75 and leave a hole in the opaque picture.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
        // Adds light only: the alpha already in the target stays as it is.
        case engine::BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); return;
        case engine::BlendMode::Premultiplied:
            // The colour has been multiplied by its alpha beforehand, so it is added whole.
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            return;
    }
}

// Leaves the new texture bound in place of the one before; sendBatch() therefore binds its own
// picture each time.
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

// Takes the offsets into the array buffer bound at the time of the call. WebGL 1 cannot add a base
// vertex to the indices, so a later piece moves the attributes' start instead. Colour bytes are
// normalized: 255 reaches the shader as 1.0.
void pointAttributes(std::size_t firstVertex) {
    const std::size_t base = firstVertex * sizeof(engine::Vertex);
    auto at = [base](std::size_t member) { return reinterpret_cast<const void*>(base + member); };
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), at(offsetof(engine::Vertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex), at(offsetof(engine::Vertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(engine::Vertex),
                          at(offsetof(engine::Vertex, color)));
}

}  // namespace

std::unique_ptr<WebGlRenderer> WebGlRenderer::create() {
    std::unique_ptr<WebGlRenderer> r(new WebGlRenderer);
    if (!r->makeProgram()) return nullptr;
    glGenBuffers(1, &r->vertexBuffer_);
    r->makeQuadIndices();
    // Rows of pixels follow each other without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    r->white_ = makeTexture(1, 1, white);
    // Quads cover each other in the order they are drawn, and show whichever way round their
    // corners run.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return r;
}

WebGlRenderer::~WebGlRenderer() {
    // After a lost context the old names belong to no context: they are left alone.
    if (glIsTexture(white_)) glDeleteTextures(1, &white_);
    if (glIsBuffer(vertexBuffer_)) glDeleteBuffers(1, &vertexBuffer_);
    if (glIsBuffer(indexBuffer_)) glDeleteBuffers(1, &indexBuffer_);
    if (glIsProgram(program_)) glDeleteProgram(program_);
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
    // Both stay attached to the program, so GL really frees them only when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::fprintf(stderr, "tiny-oven: the WebGL program does not link\n");
        return false;
    }
    // Needed before the sampler is set below: glUniform calls act on the program in use. Unit 0 is
    // the one begin() makes active.
    glUseProgram(program_);
    scaleUniform_ = glGetUniformLocation(program_, "uScale");
    offsetUniform_ = glGetUniformLocation(program_, "uOffset");
    glUniform1i(glGetUniformLocation(program_, "uPicture"), 0);
    return true;
}

// The triangles of the longest draw (engine::coverQuads): once.
void WebGlRenderer::makeQuadIndices() {
    std::vector<GLushort> indices;
    // Six indices for each of 16384 quads, 98304 in all. Their 65536 vertices end at index 65535,
    // the highest that 16 bits hold.
    indices.reserve(kQuadsPerDraw * 6);
    engine::coverQuads(indices, kQuadsPerDraw);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
}

// An upload named 0 means there is nothing to draw, and callers must check for it. A failure is
// not remembered, so the next draw of that picture tries again.
WebGlRenderer::Upload WebGlRenderer::upload(const engine::Texture& texture) {
    if (const Upload* made = uploads_.find(texture)) return *made;
    engine::Pixels decoded;  // freed once uploaded: WebGL keeps its own copy
    const engine::PixelView pixels = engine::texturePixels(texture, decoded);
    if (pixels.rgba == nullptr) return {};
    // Whether the picture is opaque is worked out now, while its pixels are in memory, and kept
    // with the name for sendBatch() to use.
    const Upload made{makeTexture(pixels.width, pixels.height, pixels.rgba), engine::everyPixelOpaque(pixels)};
    if (made.name == 0 || glGetError() != GL_NO_ERROR) {
        engine::logError("picture '%s' could not be uploaded to WebGL", texture.name.c_str());
        return {};
    }
    uploads_.add(texture, made);
    return made;
}

void WebGlRenderer::begin(const engine::ViewFit& fit) {
    fit_ = fit;
    // The same arithmetic as ViewFit::drawingToView, as one transform the quads' owners apply.
    output_ = {fit.scale, 0, 0, -fit.scale, fit.origin.x, fit.origin.y};
    const int width = std::max(1, static_cast<int>(std::lround(fit.viewPixels.width)));
    const int height = std::max(1, static_cast<int>(std::lround(fit.viewPixels.height)));
    batch_.begin();
    glViewport(0, 0, width, height);
    // Must come before the clear, which obeys the scissor: a clip left on by the last frame's
    // clipToScene() would keep the bars from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    // Maps output pixels to clip space. At a width of 800, x = 0 gives -1 and x = 800 gives 800 *
    // 2 / 800 - 1 = 1; y runs the other way, from 1 at the top to -1 at the bottom.
    glUniform2f(scaleUniform_, 2.0f / width, -2.0f / height);
    glUniform2f(offsetUniform_, -1.0f, 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
}

void WebGlRenderer::clipToScene() {
    if (!fit_.hasBars()) return;
    flush();  // what came before (the backdrop) is not clipped
    // Nothing of the scene spills onto the bars. GL counts rows from the bottom.
    const int outputHeight = std::max(1, static_cast<int>(std::lround(fit_.viewPixels.height)));
    const engine::Rect area = fit_.sceneArea();
    const int left = static_cast<int>(std::lround(area.minX())), top = static_cast<int>(std::lround(area.minY()));
    const int right = static_cast<int>(std::lround(area.maxX())), bottom = static_cast<int>(std::lround(area.maxY()));
    glEnable(GL_SCISSOR_TEST);
    // In an output 1000 rows high, a scene from row 50 to row 850 starts 1000 - 850 = 150 rows
    // from the bottom and is 800 high. The size is taken from the rounded edges, so it always
    // agrees with them.
    glScissor(left, outputHeight - bottom, right - left, bottom - top);
}

void WebGlRenderer::sendBatch() {
    const std::size_t quadCount = batch_.quadCount();
    glBindTexture(GL_TEXTURE_2D, batch_.picture().name);
    // Where blending would change nothing it is switched off, which spares the GPU reading the
    // target. Both branches set the state, as the last batch may have left it either way.
    if (engine::drawsWithoutBlending(batch_.picture().opaque, batch_.blend(), batch_.vertices(), batch_.vertexCount())) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        applyBlend(batch_.blend());
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertexCount() * sizeof(engine::Vertex)),
                 batch_.vertices(), GL_STREAM_DRAW);
    // 20000 quads go out as 16384 and then 3616, the second piece starting at vertex 65536. The
    // vertices are uploaded once, before the loop.
    for (std::size_t first = 0; first < quadCount; first += kQuadsPerDraw) {
        const std::size_t quads = std::min(kQuadsPerDraw, quadCount - first);
        pointAttributes(first * 4);
        // The null pointer is offset 0 in the bound index buffer: every piece uses the same
        // indices from the start.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        batch_.countDraw();
    }
}

void WebGlRenderer::drawQuad(const engine::Texture& texture, const engine::Vec2 corners[4], engine::Color4F tint,
                             engine::BlendMode blend) {
    const Upload t = upload(texture);
    // Written so that an alpha that is not a number is rejected too. The upload comes first, so
    // even an invisible quad gets its picture ready.
    if (t.name == 0 || !(tint.a > 0)) return;
    engine::writePictureQuad(batchRoom(t, blend, 1), output_, corners, engine::toColor4B(tint));
}

// Room for `count` quads, four vertices each, for the caller to fill with points already in output
// pixels. It is null for a count of 0 or a picture that cannot be uploaded.
engine::Vertex* WebGlRenderer::quads(const engine::Texture& texture, engine::BlendMode blend, std::size_t count) {
    if (count == 0) return nullptr;
    const Upload t = upload(texture);
    if (t.name == 0) return nullptr;
    return batchRoom(t, blend, count);
}

void WebGlRenderer::drawFade(float alpha) {
    const std::uint8_t a = engine::toByte(alpha);
    if (a == 0) return;
    // Over the scene's whole area; the bars are black already.
    const engine::Rect area = fit_.sceneArea();
    // The corners run round the rectangle, starting at the bottom left, as y grows downwards here.
    const float x[4] = {area.minX(), area.maxX(), area.maxX(), area.minX()};
    const float y[4] = {area.maxY(), area.maxY(), area.minY(), area.minY()};
    engine::Vertex* out = batchRoom({white_, false}, engine::BlendMode::Normal, 1);
    // Black with only its alpha varying: at a = 128 the scene keeps 127/255 of its light, about
    // half. One texture point serves all corners, as the white picture is a single pixel.
    for (int i = 0; i < 4; ++i) out[i] = {x[i], y[i], {0, 0, 0, a}, 0, 0};
    flush();
}

void WebGlRenderer::end() { flush(); }

}  // namespace platform::web
