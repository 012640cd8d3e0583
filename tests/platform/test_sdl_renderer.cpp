#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "assets/assets.h"
#include "headless/offscreen.h"

namespace {

engine::Texture solid(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    engine::Texture t;
    t.name = "solid";
    t.width = t.height = 4;
    for (int i = 0; i < 16; ++i) t.pixels.insert(t.pixels.end(), {r, g, b, a});
    return t;
}

// An axis-aligned square in drawing space: corners BL, BR, TR, TL.
std::array<engine::Vec2, 4> square(float x, float y, float side) {
    return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}};
}

// One quad written through the renderer's quads(), corners in drawing space.
void writeQuadTo(engine::Vertex* out, const std::array<engine::Vec2, 4>& corners, engine::Color4B colour,
                 const engine::Affine& output) {
    ASSERT_NE(out, nullptr);
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 p = output.apply(corners[i]);
        out[i] = {p.x, p.y, colour, u[i], v[i]};
    }
}

class OffscreenTest : public ::testing::Test {
protected:
    void open(int width, int height) {
        std::string error;
        off_ = platform::Offscreen::create(width, height, error);
        ASSERT_TRUE(off_) << error;
    }
    // RGB of the pixel at (x, y), origin top-left.
    std::array<int, 3> pixel(int x, int y) const {
        const std::vector<std::uint8_t> p = off_->pixels();
        const std::size_t i = (static_cast<std::size_t>(y) * off_->width() + x) * 4;
        return {p[i], p[i + 1], p[i + 2]};
    }
    platform::SdlRenderer& r() { return off_->renderer(); }
    void writeQuad(engine::Vertex* out, const std::array<engine::Vec2, 4>& corners, engine::Color4B colour) {
        writeQuadTo(out, corners, colour, r().outputTransform());
    }
    // A frame of `visible` points fitted into the whole picture.
    void begin(engine::Size visible) {
        r().begin(engine::fitView(visible, {static_cast<float>(off_->width()), static_cast<float>(off_->height())}));
    }

    std::unique_ptr<platform::Offscreen> off_;
};

}  // namespace

TEST_F(OffscreenTest, DrawingSpaceIsFlippedAndScaledToThePixels) {
    open(384, 512);  // half the design size: two points a pixel
    const engine::Texture red = solid(255, 0, 0);
    begin({768, 1024});
    const auto corners = square(0, 0, 100);  // the bottom-left corner of the view
    r().drawQuad(red, corners.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(pixel(25, 512 - 25), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(60, 512 - 25), (std::array<int, 3>{0, 0, 0}));  // past 100 points = 50 pixels
    EXPECT_EQ(pixel(25, 25), (std::array<int, 3>{0, 0, 0}));        // the top stays black
}

TEST_F(OffscreenTest, TintAndOpacityModulateThePicture) {
    open(768, 1024);
    const engine::Texture white = solid(255, 255, 255);
    begin({768, 1024});
    const auto left = square(0, 0, 100), right = square(200, 0, 100);
    r().drawQuad(white, left.data(), {0, 1, 0, 1}, engine::BlendMode::Normal);
    r().drawQuad(white, right.data(), {1, 1, 1, 0.5f}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(pixel(50, 1000), (std::array<int, 3>{0, 255, 0}));
    for (const int c : pixel(250, 1000)) EXPECT_NEAR(c, 128, 2);
}

TEST_F(OffscreenTest, AQuadTurnedByItsCornersIsDrawnTurned) {
    open(768, 1024);
    const engine::Texture white = solid(255, 255, 255);
    // A diamond centred at (384, 512): a square turned 45 degrees.
    const engine::Vec2 diamond[4] = {{384, 412}, {484, 512}, {384, 612}, {284, 512}};
    begin({768, 1024});
    r().drawQuad(white, diamond, {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(pixel(384, 512)[0], 255);
    EXPECT_EQ(pixel(384 + 95, 512)[0], 255);  // tip on the right
    EXPECT_EQ(pixel(384 + 80, 512 - 80)[0], 0);  // the square's corner region is empty
}

TEST_F(OffscreenTest, AdditiveBlendingAddsAndTheFadeDarkens) {
    open(768, 1024);
    const engine::Texture red = solid(255, 0, 0), blue = solid(0, 0, 255);
    const auto s = square(0, 0, 100);
    begin({768, 1024});
    r().drawQuad(red, s.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
    writeQuad(r().quads(blue, engine::BlendMode::Additive, 1), square(0, 0, 50), {255, 255, 255, 255});
    r().end();
    EXPECT_EQ(pixel(10, 1014), (std::array<int, 3>{255, 0, 255}));
    EXPECT_EQ(pixel(90, 934), (std::array<int, 3>{255, 0, 0}));  // outside the blue quad

    begin({768, 1024});
    r().drawQuad(red, s.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().drawFade(1.0f);
    r().end();
    EXPECT_EQ(pixel(10, 1014), (std::array<int, 3>{0, 0, 0}));
}

// The batching of the accelerated renderers, where sprites go out as triangles.
TEST_F(OffscreenTest, ConsecutiveQuadsOfOnePictureGoOutAsOneCall) {
    open(64, 64);
    r().setSpritesAsTriangles(true);
    const engine::Texture a = solid(255, 0, 0), b = solid(0, 255, 0);
    const auto s = square(0, 0, 10);
    const struct {
        std::vector<const engine::Texture*> quads;
        int calls;
    } cases[] = {
        {{&a, &a, &a}, 1},
        {{&a, &b, &a}, 3},
        {{&a, &a, &b, &b}, 2},
        {{}, 0},
    };
    for (const auto& c : cases) {
        begin({64, 1024});
        for (const engine::Texture* t : c.quads) r().drawQuad(*t, s.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
        r().end();
        EXPECT_EQ(r().drawCalls(), c.calls) << c.quads.size();
    }
    EXPECT_EQ(r().uploadedTextures(), 2u);  // each picture uploaded once
}

// The software renderer copies upright quads (faster than its triangles); they must look the same.
TEST_F(OffscreenTest, UprightQuadsAreCopiedAsTheirTrianglesWouldDrawThem) {
    open(768, 1024);
    engine::Texture quarters;  // red, green over blue, white; 8 x 8
    quarters.name = "quarters";
    quarters.width = quarters.height = 8;
    const std::uint8_t quarter[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t* c = quarter[(y / 4) * 2 + x / 4];
            quarters.pixels.insert(quarters.pixels.end(), {c[0], c[1], c[2], 255});
        }
    }
    using Corners = std::array<engine::Vec2, 4>;
    const engine::Vec2 bl{100, 100}, br{300, 100}, tr{300, 300}, tl{100, 300};
    using Rgb = std::array<int, 3>;
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    const struct {
        const char* name;
        Corners corners;  // where the picture's bottom-left, bottom-right, top-right, top-left go
        std::array<Rgb, 4> seen;  // top-left, top-right, bottom-left, bottom-right of the screen
        bool sdlTrianglesRight;   // SDL's software geometry takes a quarter turn for a mirror
    } cases[] = {
        {"upright", {bl, br, tr, tl}, {red, green, blue, white}, true},
        {"mirrored across", {br, bl, tl, tr}, {green, red, white, blue}, true},
        {"upside down", {tl, tr, br, bl}, {blue, white, red, green}, true},
        {"a quarter turn clockwise", {tl, bl, br, tr}, {blue, red, white, green}, false},
    };
    const auto frame = [&](const Corners& corners) {
        begin({768, 1024});
        writeQuad(r().quads(quarters, engine::BlendMode::Normal, 1), corners, {255, 255, 255, 255});
        r().end();
        return std::array<Rgb, 4>{pixel(150, 774), pixel(250, 774), pixel(150, 874), pixel(250, 874)};
    };
    for (const auto& c : cases) {
        r().setSpritesAsTriangles(false);
        const auto copied = frame(c.corners);
        r().setSpritesAsTriangles(true);
        if (c.sdlTrianglesRight) {
            EXPECT_EQ(copied, frame(c.corners)) << c.name;
        }
        EXPECT_EQ(copied, c.seen) << c.name;
    }
    // A turned quad among upright ones stays triangles, in its place.
    r().setSpritesAsTriangles(false);
    begin({768, 1024});
    engine::Vertex* out = r().quads(quarters, engine::BlendMode::Normal, 3);
    writeQuad(out, {bl, br, tr, tl}, {255, 255, 255, 255});
    writeQuad(out + 4, {{{400, 100}, {500, 150}, {450, 250}, {350, 200}}}, {255, 255, 255, 255});
    writeQuad(out + 8, {tl, tr, br, bl}, {255, 255, 255, 255});
    r().end();
    EXPECT_EQ(r().drawCalls(), 3);  // copy, triangles, copy
    EXPECT_EQ(pixel(150, 774), blue);  // the last quad drawn over the first
}

TEST_F(OffscreenTest, ABrokenPictureIsSkipped) {
    open(64, 64);
    engine::Texture broken;
    broken.name = "broken";
    broken.width = 4;
    broken.height = 4;  // but no pixels
    const auto s = square(0, 0, 10);
    begin({64, 1024});
    r().drawQuad(broken, s.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(r().drawCalls(), 0);
}

// A full-view picture whose every column has its own colour: both triangles of the quad must
// sample the right columns (SDL 2.26's software triangles shifted one half at some sizes).
class FullViewPicture : public OffscreenTest, public ::testing::WithParamInterface<std::array<int, 2>> {};

TEST_P(FullViewPicture, EveryColumnLandsWhereItBelongs) {
    const auto [width, height] = GetParam();
    open(width, height);
    engine::Texture stripes;
    stripes.name = "stripes";
    stripes.width = width;
    stripes.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            stripes.pixels.insert(stripes.pixels.end(), {static_cast<std::uint8_t>(x % 256), 0, 0, 255});
        }
    }
    const float w = static_cast<float>(width) * 1024 / height;  // the visible width in points
    const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, 1024}, {0, 1024}};
    begin({w, 1024});
    r().drawQuad(stripes, corners, {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    for (const auto& [x, y] : {std::array<int, 2>{width - 40, height - 40}, {40, 40}, {width - 40, 40},
                               {40, height - 40}, {width / 2 + 30, height / 2 + 30}}) {
        EXPECT_NEAR(pixel(x, y)[0], x % 256, 2) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Offscreen, FullViewPicture,
                         ::testing::Values(std::array<int, 2>{768, 1024}, std::array<int, 2>{760, 1024},
                                           std::array<int, 2>{1080, 1440}, std::array<int, 2>{540, 960}));

TEST_F(OffscreenTest, AMirroredRectangleIsDrawnMirrored) {
    open(768, 1024);
    engine::Texture halves;
    halves.name = "halves";
    halves.width = 2;
    halves.height = 1;
    halves.pixels = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
    // Corners swapped left for right: a picture scaled by -1 across.
    const engine::Vec2 corners[4] = {{200, 0}, {0, 0}, {0, 100}, {200, 100}};
    begin({768, 1024});
    r().drawQuad(halves, corners, {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(pixel(50, 1000)[2], 255);  // blue now on the left
    EXPECT_EQ(pixel(150, 1000)[0], 255);
}

TEST_F(OffscreenTest, AFittedSceneIsCentredAndNothingSpillsOntoTheBars) {
    open(256, 128);  // a 64 x 128 layout at one pixel a point: 96-pixel bars each side
    const engine::Texture white = solid(255, 255, 255);
    r().begin(engine::fitView({64, 128}, {256, 128}));
    r().clipToScene();
    const engine::Vec2 overflowing[4] = {{-50, 0}, {114, 0}, {114, 128}, {-50, 128}};
    r().drawQuad(white, overflowing, {1, 1, 1, 1}, engine::BlendMode::Normal);
    r().end();
    EXPECT_EQ(pixel(100, 64), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(155, 64), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(pixel(90, 64), (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(pixel(165, 64), (std::array<int, 3>{0, 0, 0}));
}

// A picture read from a file is decoded when first uploaded; the upload goes with the picture,
// and a renderer that goes first leaves its pictures safe to draw on another.
TEST_F(OffscreenTest, UploadsLiveAsLongAsTheirPictureAndTheirRenderer) {
    engine::Assets assets(std::string(TINY_OVEN_SOURCE_DIR) + "/tests/engine/fixtures");
    auto tiny = assets.texture("tiny.png");  // 3x2, red at the top left
    const engine::Vec2 view[4] = {{0, 0}, {1024, 0}, {1024, 1024}, {0, 1024}};
    auto drawTiny = [&] {
        begin({1024, 1024});
        r().drawQuad(*tiny, view, {1, 1, 1, 1}, engine::BlendMode::Normal);
        r().end();
    };
    open(64, 64);
    drawTiny();
    EXPECT_EQ(pixel(2, 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(r().uploadedTextures(), 1u);

    open(64, 64);  // the first renderer goes while the picture stays
    drawTiny();
    EXPECT_EQ(pixel(2, 2), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(r().uploadedTextures(), 1u);

    tiny.reset();
    assets.releaseUnusedTextures();
    EXPECT_EQ(assets.cachedTextureCount(), 0u);
    EXPECT_EQ(r().uploadedTextures(), 0u);
}

// An opaque picture drawn with the normal blend at full alpha goes out without blending, and
// looks exactly as the same picture blended: `spotted`, which differs only by one transparent
// texel in its top-left corner, always blends, so everywhere else the two must match.
class OpaquePictures : public OffscreenTest {
protected:
    static engine::Texture gradient(const char* name, bool spotted) {
        engine::Texture t;
        t.name = name;
        t.width = t.height = 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const auto a = static_cast<std::uint8_t>(spotted && x == 0 && y == 0 ? 0 : 255);
                t.pixels.insert(t.pixels.end(), {static_cast<std::uint8_t>(x * 32), static_cast<std::uint8_t>(y * 32), 200, a});
            }
        }
        return t;
    }
    // A frame of the picture at `corners` over a coloured background.
    std::vector<std::uint8_t> frame(const engine::Texture& picture, const engine::Vec2 corners[4], engine::Color4F tint,
                                    engine::BlendMode blend = engine::BlendMode::Normal) {
        begin({768, 1024});
        const auto all = square(0, 0, 1024);
        r().drawQuad(background_, all.data(), {1, 1, 1, 1}, engine::BlendMode::Normal);
        r().drawQuad(picture, corners, tint, blend);
        r().end();
        return off_->pixels();
    }
    const engine::Texture background_ = solid(40, 160, 90);
    const engine::Texture opaque_ = gradient("opaque", false), spotted_ = gradient("spotted", true);
};

TEST_F(OpaquePictures, DrawnWithoutBlendingTheyLookTheSame) {
    open(768, 1024);
    using Corners = std::array<engine::Vec2, 4>;
    const struct {
        const char* name;
        Corners corners;  // the picture's 8 texels a side over 200 points
        engine::Color4F tint;
    } cases[] = {
        {"upright", square(100.5f, 300.25f, 200), {1, 1, 1, 1}},
        {"tinted", square(100, 300, 200), {0.5f, 1, 0.8f, 1}},
        {"mirrored", {{{300, 300}, {100, 300}, {100, 500}, {300, 500}}}, {1, 1, 1, 1}},
        {"turned", {{{200, 259}, {373, 359}, {273, 532}, {100, 432}}}, {1, 1, 1, 1}},
    };
    for (const bool triangles : {true, false}) {
        r().setSpritesAsTriangles(triangles);
        for (const auto& c : cases) {
            const std::string what = std::string(c.name) + (triangles ? ", triangles" : ", copies");
            const std::vector<std::uint8_t> covered = frame(opaque_, c.corners.data(), c.tint);
            EXPECT_EQ(r().unblendedDraws(), 2) << what;  // the background too
            const std::vector<std::uint8_t> blended = frame(spotted_, c.corners.data(), c.tint);
            EXPECT_EQ(r().unblendedDraws(), 1) << what;
            // The spotted texel sits by the picture's top-left corner (corners[3]).
            const engine::Vec2 spot = r().outputTransform().apply(c.corners[3]);
            int differing = 0, nearSpot = 0;
            for (int y = 0; y < 1024; ++y) {
                for (int x = 0; x < 768; ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * 768 + x) * 4;
                    if (std::equal(&covered[i], &covered[i] + 4, &blended[i])) continue;
                    const bool byTheSpot = std::hypot(x - spot.x, y - spot.y) < 2 * 25 * 1.5f;
                    (byTheSpot ? nearSpot : differing)++;
                }
            }
            EXPECT_EQ(differing, 0) << what;
            EXPECT_GT(nearSpot, 100) << what;  // the spotted one did blend
        }
    }
}

TEST_F(OpaquePictures, FadedOrOtherwiseBlendedTheyStillBlend) {
    open(768, 1024);
    const engine::Texture plum = solid(200, 40, 120);
    const auto at = square(100, 300, 200);
    const struct {
        const char* name;
        engine::Color4F tint;
        engine::BlendMode blend;
        std::array<int, 3> seen;  // over (40, 160, 90)
    } cases[] = {
        {"faded", {1, 1, 1, 0.5f}, engine::BlendMode::Normal, {120, 100, 105}},
        {"additive", {1, 1, 1, 1}, engine::BlendMode::Additive, {240, 200, 210}},
    };
    for (const bool triangles : {true, false}) {
        r().setSpritesAsTriangles(triangles);
        for (const auto& c : cases) {
            frame(plum, at.data(), c.tint, c.blend);
            EXPECT_EQ(r().unblendedDraws(), 1) << c.name;  // the background alone
            const auto seen = pixel(200, 1024 - 400);
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(seen[k], c.seen[k], 2) << c.name << ", channel " << k;
        }
    }
}
