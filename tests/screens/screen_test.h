#pragma once

// The game launched as the platform launches it, on a view of any shape, and played from a
// demo script frame by frame; what is laid out, drawn and shown checked between the commands.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/game_app.h"
#include "assets/png.h"
#include "render/recording_renderer.h"
#include "headless/offscreen.h"
#include "headless/runner.h"
#include "headless/script.h"
#include "support/game_test.h"

// A picture of the committed resources, decoded.
inline engine::Pixels resourcePicture(const std::string& name) {
    std::ifstream in(std::string(TINY_OVEN_TEST_RESOURCES) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    return engine::decodePng(bytes, why);
}

// The class the game gives a scene: that of its layer.
inline std::string sceneClass(const engine::Scene* scene) {
    if (scene == nullptr) return "none";
    return scene->children().empty() ? scene->typeName() : scene->children().front()->typeName();
}

// Nodes of the tree whose scales, composed with their parents', differ between the two axes:
// a round picture among them would be drawn as an ellipse.
inline void unequalScales(const engine::Node& node, const std::string& where, std::set<std::string>& out) {
    const engine::Affine w = node.nodeToWorldTransform();
    const float alongX = std::hypot(w.a, w.b), alongY = std::hypot(w.c, w.d);
    if (std::fabs(alongX - alongY) > 1e-4f * std::max(1.0f, std::max(alongX, alongY))) {
        std::ostringstream s;
        s << where << ": " << node.name() << " (" << node.typeName() << ") scales " << alongX << " x " << alongY;
        out.insert(s.str());
    }
    for (const auto& child : node.children()) unequalScales(*child, where, out);
}

// Sprites drawn other than as their picture turned and scaled alike on both axes: corners that
// make no right angle, or sides not in the picture's proportions.
inline void stretchedQuads(const engine::RecordingRenderer& frame, const std::string& where,
                           std::set<std::string>& out) {
    for (const auto& call : frame.calls()) {
        if (call.kind != engine::RecordingRenderer::Kind::Quad) continue;
        const engine::Vec2 across = call.corners[1] - call.corners[0], up = call.corners[3] - call.corners[0];
        const float wide = std::hypot(across.x, across.y), high = std::hypot(up.x, up.y);
        if (wide < 1 || high < 1) continue;  // grown from nothing or shrunk away: no shape to see
        const float perWidth = wide / call.texture->width, perHeight = high / call.texture->height;
        const float cosine = (across.x * up.x + across.y * up.y) / (wide * high);
        if (std::fabs(perWidth - perHeight) > 2e-3f * perWidth || std::fabs(cosine) > 2e-3f) {
            std::ostringstream s;
            s << where << ": " << call.texture->name << " drawn " << perWidth << " x " << perHeight
              << " a point, corner cosine " << cosine;
            out.insert(s.str());
        }
    }
}

// What a frame shows beside the scene, against what the backdrop pictures put there.
struct MarginReport {
    long checked = 0;     // pixels looked at
    long black = 0;       // of them, black or nearly
    long unlike = 0;      // of them, of no colour the pictures have around that place
    long edgeBlack = 0;   // black pixels in the columns either side of the scene's edges
    std::string firstUnlike;
};

class BackdropPictures {
public:
    BackdropPictures() : wall_(resourcePicture("backdrop_wall.png")), border_(resourcePicture("backdrop_bunting.png")) {}
    bool loaded() const { return wall_.rgba && border_.rgba; }

    // Every `stride`-th pixel each way of the margins of `rgba` (the view's pixels, top row
    // first) when `fit` places the scene; the wall's grid has a column edge on the scene's middle
    // and a row edge on the view's top, the bunting hangs from the top over it.
    MarginReport check(const std::vector<std::uint8_t>& rgba, const engine::ViewFit& fit, int stride = 6) const {
        MarginReport r;
        const int width = static_cast<int>(fit.viewPixels.width), height = static_cast<int>(fit.viewPixels.height);
        const engine::Rect area = fit.sceneArea();
        const int left = static_cast<int>(std::lround(area.minX())), right = static_cast<int>(std::lround(area.maxX()));
        const int top = static_cast<int>(std::lround(area.minY())), bottom = static_cast<int>(std::lround(area.maxY()));
        // Pictures are placed on whole pixels: a point of the picture may land a pixel off.
        const int reach = static_cast<int>(std::ceil(1 / fit.scale)) + 1;
        const float viewTop = fit.viewToDrawing({0, 0}).y;
        const auto pixel = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; };
        const auto isBlack = [](const std::uint8_t* p) { return std::max({p[0], p[1], p[2]}) < 16; };
        for (int y = 0; y < height; ++y) {
            for (const int x : {left - 1, left, right - 1, right}) {
                if (x >= 0 && x < width && y >= top && y < bottom) r.edgeBlack += isBlack(pixel(x, y));
            }
        }
        for (int y = stride / 2; y < height; y += stride) {
            for (int x = stride / 2; x < width; x += stride) {
                const bool beside = x < left - 1 || x > right || y < top - 1 || y > bottom;
                if (!beside) continue;
                ++r.checked;
                const std::uint8_t* p = pixel(x, y);
                r.black += isBlack(p);
                const engine::Vec2 at = fit.viewToDrawing({x + 0.5f, y + 0.5f});
                int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx) {
                        int c[3];
                        shown(at.x + dx - fit.layout.width / 2, viewTop - at.y + dy, c);
                        for (int k = 0; k < 3; ++k) {
                            low[k] = std::min(low[k], c[k]);
                            high[k] = std::max(high[k], c[k]);
                        }
                    }
                }
                constexpr int kSlack = 10;
                bool like = true;
                for (int k = 0; k < 3; ++k) like = like && p[k] >= low[k] - kSlack && p[k] <= high[k] + kSlack;
                if (!like && r.unlike++ == 0) {
                    std::ostringstream s;
                    s << "(" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2])
                      << ", the pictures have " << low[0] << ".." << high[0] << "," << low[1] << ".." << high[1]
                      << "," << low[2] << ".." << high[2];
                    r.firstUnlike = s.str();
                }
            }
        }
        return r;
    }

private:
    // The colour the backdrop has `across` points right of the scene's middle and `down` points
    // under the view's top.
    void shown(float across, float down, int out[3]) const {
        const auto texel = [](const engine::Pixels& p, float u, float v) {
            const int x = static_cast<int>(std::floor(u)) % p.width, y = static_cast<int>(std::floor(v)) % p.height;
            return p.rgba.get() + (static_cast<std::size_t>((y + p.height) % p.height) * p.width + (x + p.width) % p.width) * 4;
        };
        const std::uint8_t* w = texel(wall_, across, down);
        for (int k = 0; k < 3; ++k) out[k] = w[k];
        if (down < 0 || down >= border_.height) return;
        const std::uint8_t* b = texel(border_, across, down);
        for (int k = 0; k < 3; ++k) out[k] = (b[k] * b[3] + out[k] * (255 - b[3]) + 127) / 255;
    }

    engine::Pixels wall_, border_;
};

class ScreenTest : public GameTest {
protected:
    // The game started on a view of `pixels` as the platform starts it.
    void launch(engine::Size pixels) {
        prepare(pixels);
        ASSERT_TRUE(app_.launch());
    }
    static platform::Script demo(int pizza) {
        const platform::ScriptFile file =
            platform::readScriptFile(std::string(TINY_OVEN_TEST_RESOURCES) + "/demo/pizza" + std::to_string(pizza) + ".txt");
        EXPECT_EQ(file.error, "");
        return file.parse.script;
    }
    // Plays `script` a command at a time; `after` sees the game after each (a shot draws nothing
    // itself: `after` may draw).
    void play(const platform::Script& script, const std::function<void(const platform::ScriptCommand&)>& after) {
        platform::HeadlessRunner runner("");
        for (const platform::ScriptCommand& command : script.commands) {
            std::string error;
            if (command.op != platform::ScriptCommand::Op::Shot) {
                ASSERT_TRUE(runner.runCommand(command, error)) << error;
            }
            after(command);
        }
    }
    // The running frame drawn into a picture of the view's size.
    std::vector<std::uint8_t> drawnPixels() {
        const engine::Size view = engine::runtime().viewPolicy().viewPixels;
        const int width = static_cast<int>(view.width), height = static_cast<int>(view.height);
        if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height) {
            std::string error;
            offscreen_ = platform::Offscreen::create(width, height, error);
            EXPECT_TRUE(offscreen_) << error;
            if (!offscreen_) return {};
        }
        engine::runtime().draw(offscreen_->renderer());
        return offscreen_->pixels();
    }
    static std::string joined(const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }

    GameApp app_;
    std::unique_ptr<platform::Offscreen> offscreen_;
};
