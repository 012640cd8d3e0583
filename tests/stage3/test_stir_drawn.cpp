// The stirred sauce as drawn on a narrow phone, where the stage is squeezed sideways: it turns
// inside the squeezed bowl instead of sweeping out over its rim.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/png.h"
#include "render/recording_renderer.h"
#include "sauce_test.h"

namespace {

using Call = engine::RecordingRenderer::Call;

// The farthest opaque pixel of a picture from its middle, in picture pixels.
float opaqueRadius(const engine::Texture& t) {
    std::string why;
    const engine::Pixels p = engine::decodePng(t.png, why);
    float radius = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3] > 8) {
                radius = std::max(radius, std::hypot(x + 0.5f - p.width / 2.0f, y + 0.5f - p.height / 2.0f));
            }
        }
    }
    return radius;
}

engine::Vec2 middle(const Call& c) { return (c.corners[0] + c.corners[2]) * 0.5f; }

}  // namespace

TEST_F(SauceTest, TheSpinningSauceStaysInsideTheBowlAsDrawnOnANarrowPhone) {
    start(&createLevelScreen3Scene, {390, 844});
    ASSERT_LT(stage()->scaleX, 0.65f);  // squeezed well away from round
    addAllIngredients();
    ASSERT_EQ(stage()->currentStep, 5);

    engine::RecordingRenderer frame;
    float sauceRadius = 0;
    float worst = 0;  // of the sauce's outline, the farthest out: 1 on the bowl's rim
    std::string worstAt;
    int frames = 0;
    const auto check = [&] {
        engine::runtime().draw(frame);
        const std::vector<Call>& calls = frame.calls();
        // The bowl, then the sauce drawn over it (the hidden probe of the same picture lies
        // under the background, before the bowl).
        std::size_t i = 0;
        while (i < calls.size() && !(calls[i].kind == engine::RecordingRenderer::Kind::Quad &&
                                     calls[i].texture->name == "L3_bowl.png")) {
            ++i;
        }
        ASSERT_LT(i, calls.size()) << "no bowl drawn";
        const Call& bowl = calls[i];
        while (i < calls.size() && !(calls[i].kind == engine::RecordingRenderer::Kind::Quad &&
                                     calls[i].texture->name.rfind("L3_mix_", 0) == 0)) {
            ++i;
        }
        ASSERT_LT(i, calls.size()) << "no sauce drawn";
        const Call& sauce = calls[i];
        if (sauceRadius == 0) sauceRadius = opaqueRadius(*sauce.texture);

        // The bowl stands upright: its round rim is the ellipse in its drawn box.
        const engine::Vec2 centre = middle(bowl);
        const float halfWidth = std::fabs(bowl.corners[1].x - bowl.corners[0].x) / 2;
        const float halfHeight = std::fabs(bowl.corners[3].y - bowl.corners[0].y) / 2;
        ASSERT_FLOAT_EQ(bowl.corners[1].y, bowl.corners[0].y);
        // The sauce's round edge, carried by the frame its drawn corners make.
        const engine::Vec2 across = (sauce.corners[1] - sauce.corners[0]) * (1.0f / sauce.texture->width);
        const engine::Vec2 up = (sauce.corners[3] - sauce.corners[0]) * (1.0f / sauce.texture->height);
        const engine::Vec2 at = middle(sauce);
        for (int degree = 0; degree < 360; degree += 5) {
            const float a = degree * std::numbers::pi_v<float> / 180;
            const engine::Vec2 edge = at + across * (sauceRadius * std::cos(a)) + up * (sauceRadius * std::sin(a));
            const float dx = (edge.x - centre.x) / halfWidth, dy = (edge.y - centre.y) / halfHeight;
            const float out = std::sqrt(dx * dx + dy * dy);
            if (out > worst) {
                worst = out;
                worstAt = "frame " + std::to_string(frames) + ", sauce turned " +
                          std::to_string(stage()->sauceSprite->rotation()) + " degrees";
            }
        }
        ++frames;
    };

    const float turnedBefore = stage()->sauceSprite->rotation();
    grabSpoon();
    check();
    while (counter() < 255 && frames < 400) {
        stir(1);
        check();
    }
    ASSERT_EQ(stage()->currentStep, 6);  // stirred to the end
    EXPECT_GT(std::fabs(stage()->sauceSprite->rotation() - turnedBefore), 360);
    EXPECT_GT(sauceRadius, 100);
    EXPECT_LE(worst, 1.01f) << "the sauce's edge reaches " << worst << " of the way to the rim at " << worstAt;
}
