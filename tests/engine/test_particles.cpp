/*
 * Checks particle emitters from the description file to the vertices handed to the renderer. A
 * description is loaded or built in code, an emitter is made from it and stepped in fixed frames,
 * and then its particles or the recorded quads are compared with worked values. Broken input must
 * give exactly one error event and an emitter that still can be used. Tests that switch to other
 * assets have to switch back before those assets are destroyed, because the active assets are
 * shared.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "assets/assets.h"
#include "render/renderer.h"
#include "scene/particles.h"
#include "engine_fixture.h"

namespace {

class ParticlesTest : public FixtureTest {
protected:
    // Steps in sixtieths of a second, as many as the time rounds to: 0.25 s is 15 frames. Whole
    // frames are why many checks below allow a small tolerance.
    static void run(engine::ParticleEmitter& e, float seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) e.updateParticles(1.0f / 60);
    }
};

// A plain description without randomness: rate maxParticles / lifespan.
engine::ParticleConfig steady(int maxParticles, float lifespan, float duration) {
    engine::ParticleConfig c;
    c.maxParticles = maxParticles;
    c.lifespan = lifespan;
    // A negative duration means that emission never stops.
    c.duration = duration;
    c.startSize = 10;
    // Not a size but a mark that the particle keeps its start size.
    c.finishSize = -1;
    return c;
}

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
engine::Vec2 position(const engine::Vertex& v) { return {v.x, v.y}; }
engine::Vec2 uv(const engine::Vertex& v) { return {v.u, v.v}; }

// Draws nothing and keeps the last batch, so a test can read the vertices that an emitter wrote.
struct CountingRenderer : engine::Renderer {
    int quadCalls = 0;
    std::vector<engine::Vertex> vertices;
    engine::BlendMode blend = engine::BlendMode::Normal;
    const engine::Texture* texture = nullptr;
    engine::Affine output;

    void begin(const engine::ViewFit&) override {}
    void clipToScene() override {}
    void drawQuad(const engine::Texture&, const engine::Vec2[4], engine::Color4F, engine::BlendMode) override {}
    engine::Vertex* quads(const engine::Texture& t, engine::BlendMode b, std::size_t count) override {
        ++quadCalls;
        // Four vertices for each quad. The emitter writes straight into this storage, and the next
        // call replaces it.
        vertices.assign(count * 4, engine::Vertex{});
        blend = b;
        texture = &t;
        return vertices.data();
    }
    const engine::Affine& outputTransform() const override { return output; }
    void drawFade(float) override {}
    void end() override {}
};

}  // namespace

TEST_F(ParticlesTest, DescriptionKeysAreRead) {
    const engine::ParticleConfig c = engine::loadParticleConfig("gravity.plist");
    EXPECT_EQ(c.maxParticles, 10);
    EXPECT_FLOAT_EQ(c.duration, 1.0f);
    EXPECT_FLOAT_EQ(c.lifespan, 0.5f);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.speed, 100);
    EXPECT_FLOAT_EQ(c.gravity.y, -50);
    EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 4);
    EXPECT_FLOAT_EQ(c.startSize, 20);
    EXPECT_FLOAT_EQ(c.startSizeVariance, 2);
    EXPECT_FLOAT_EQ(c.finishSize, 10);
    EXPECT_FLOAT_EQ(c.finishSizeVariance, 1);  // the editors' capital F
    EXPECT_FLOAT_EQ(c.rotationEnd, 90);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.finishColor.b, 1);
    EXPECT_TRUE(c.additive());
    EXPECT_TRUE(c.yFlipped);
    EXPECT_EQ(c.textureFileName, "dot.png");
    // Stops the test if there is no texture, since the lines below dereference it.
    ASSERT_TRUE(c.texture);
    EXPECT_FALSE(c.texture->placeholder);
    EXPECT_EQ(c.texture->width, 4);
    EXPECT_TRUE(capture.errors().empty());
}

TEST_F(ParticlesTest, EmptyIntegerMeansZeroWithoutAnError) {
    const engine::ParticleConfig c = engine::loadParticleConfig("empty_integer.plist");
    EXPECT_EQ(c.maxParticles, 0);
    EXPECT_FLOAT_EQ(c.speed, 3.5f);
    EXPECT_TRUE(capture.errors().empty());
}

// Each broken description: one error line naming it, and an emitter that is done at once.
TEST_F(ParticlesTest, BrokenDescriptionsGiveOneErrorAndAnEmptyEmitter) {
    struct Case {
        std::string file;
        std::string says;
    };
    // The texts are matched as parts of the error line. Where the full path is included, the
    // message must also say where the file was looked for.
    const Case cases[] = {
        {"missing.plist", "file \"missing.plist\" not found (looked for " + fixturesDir() + "/missing.plist)"},
        {"broken.plist", "particle description \"broken.plist\" is broken (" + fixturesDir() + "/broken.plist"},
        {"truncated.plist", "particle description \"truncated.plist\" is broken"},
        {"no_dict.plist", "no <plist><dict>"},
        {"bad_number.plist", "key \"maxParticles\" has \"ten\""},
        {"../gravity.plist", "\"../gravity.plist\" refused"},
    };
    for (const Case& c : cases) {
        // Errors are counted per file, so those of the previous case must go first.
        capture.events.clear();
        auto emitter = engine::ParticleEmitter::create(c.file);
        EXPECT_EQ(emitter->config().maxParticles, 0) << c.file;
        // One frame is enough, because an emitter with no room for particles has nothing to wait
        // for.
        emitter->updateParticles(1.0f / 60);
        EXPECT_TRUE(emitter->isFinished()) << c.file;
        ASSERT_EQ(capture.errors().size(), 1u) << c.file;
        EXPECT_NE(capture.errors()[0].find(c.says), std::string::npos) << capture.errors()[0];
    }
}

TEST_F(ParticlesTest, TextureNamesAreResolvedUnderTheRootOnly) {
    struct Case {
        std::string file;
        std::string says;  // empty: no error
        bool placeholder;
    };
    const Case cases[] = {
        {"texture_absolute.plist", "\"/etc/passwd\" refused", true},
        {"texture_climbs.plist", "\"../x.png\" refused", true},
        {"texture_missing.plist", "picture \"absent_dot.png\" not found (looked for " + fixturesDir(), true},
        {"texture_bad_embedded.plist", "\"texture_bad_embedded.plist\": its embedded picture", true},
        {"texture_embedded.plist", "", false},
    };
    for (const Case& c : cases) {
        capture.events.clear();
        const engine::ParticleConfig config = engine::loadParticleConfig(c.file);
        EXPECT_EQ(config.maxParticles, 10) << c.file;  // the emitter itself still works
        // A texture is present even when its name was refused or the file is absent; only the
        // placeholder flag tells the difference.
        ASSERT_TRUE(config.texture) << c.file;
        EXPECT_EQ(config.texture->placeholder, c.placeholder) << c.file;
        if (c.says.empty()) {
            EXPECT_TRUE(capture.errors().empty()) << c.file;
            EXPECT_EQ(config.texture->width, 4);
        } else {
            ASSERT_EQ(capture.errors().size(), 1u) << c.file;
            EXPECT_NE(capture.errors()[0].find(c.says), std::string::npos) << capture.errors()[0];
        }
    }
}

TEST_F(ParticlesTest, GravityEmitterCountFollowsRateLifespanAndDuration) {
    auto e = engine::ParticleEmitter::create("gravity.plist");  // 10 particles, 0.5 s each, for 1 s
    // 10 particles / 0.5 s of life = 20 births a second, just enough to keep the emitter full.
    EXPECT_FLOAT_EQ(e->emissionRate(), 20);
    run(*e, 0.25f);
    // 0.25 s * 20 = 5; the last birth may fall on either side of the frame boundary.
    EXPECT_NEAR(static_cast<int>(e->particleCount()), 5, 1);
    run(*e, 0.5f);  // t = 0.75: full, births only replace the dead
    EXPECT_GE(e->particleCount(), 9u);
    EXPECT_LE(e->particleCount(), 10u);
    run(*e, 0.3f);  // t = 1.05: emitting stopped
    EXPECT_FALSE(e->isActive());
    // Stopped and finished are two states: particles born just before t = 1 live on until about
    // 1.5.
    EXPECT_FALSE(e->isFinished());
    run(*e, 0.5f);  // t = 1.55: the last ones have died
    EXPECT_EQ(e->particleCount(), 0u);
    EXPECT_TRUE(e->isFinished());
}

TEST_F(ParticlesTest, NeverMoreThanMaxParticles) {
    // 3 / 0.1 = 30 births a second, so a frame of 0.25 s owes 7.5 of them, more than twice what
    // the emitter may hold.
    auto e = engine::ParticleEmitter::createWithConfig(steady(3, 0.1f, -1));
    for (int i = 0; i < 40; ++i) {
        e->updateParticles(0.25f);  // long frames owe many births
        EXPECT_LE(e->particleCount(), 3u);
    }
}

TEST_F(ParticlesTest, FinishedEmitterDoesNothingMore) {
    // Emission of 0.1 s plus a life of 0.2 s is over well within the second that is run.
    auto e = engine::ParticleEmitter::createWithConfig(steady(4, 0.2f, 0.1f));
    run(*e, 1);
    ASSERT_TRUE(e->isFinished());
    const float elapsed = e->elapsed();
    run(*e, 1);
    // The clock stands still too, so a finished emitter cannot start again by being updated.
    EXPECT_EQ(e->elapsed(), elapsed);
    EXPECT_EQ(e->particleCount(), 0u);
}

TEST_F(ParticlesTest, ParticlesLeaveAlongTheAngleCounterClockwiseFromX) {
    struct Case {
        float angle;
        engine::Vec2 heading;
    };
    for (const Case c : {Case{0, {1, 0}}, Case{90, {0, 1}}, Case{180, {-1, 0}}, Case{-90, {0, -1}}}) {
        // 100 / 10 = 10 births a second, and a life of 10 s keeps the first particle alive and in
        // front for the whole test.
        engine::ParticleConfig config = steady(100, 10, -1);
        config.angle = c.angle;
        config.speed = 100;
        auto e = engine::ParticleEmitter::createWithConfig(config);
        e->setPosition(50, 60);
        run(*e, 0.1f);  // first birth at 0.1 s
        run(*e, 1.0f);
        ASSERT_FALSE(e->particles().empty());
        const engine::Particle& p = e->particles().front();
        // One second at speed 100 covers 100 points, so dividing by 100 leaves the unit heading.
        // The tolerance is 2 points, a little more than one frame's travel of 1.67.
        EXPECT_NEAR((p.pos.x - 50) / 100, c.heading.x, 0.02) << c.angle;
        EXPECT_NEAR((p.pos.y - 60) / 100, c.heading.y, 0.02) << c.angle;
    }
}

TEST_F(ParticlesTest, ParticlesStayInParentSpaceWhenTheEmitterMoves) {
    engine::ParticleConfig config = steady(100, 10, -1);
    auto e = engine::ParticleEmitter::createWithConfig(config);
    e->setPosition(10, 10);
    run(*e, 0.1f);
    // At 10 births a second there is one birth in each 0.1 s, here one before the move and one
    // after it.
    ASSERT_EQ(e->particleCount(), 1u);
    e->setPosition(500, 500);
    run(*e, 0.1f);
    EXPECT_EQ(e->particles()[0].pos, (engine::Vec2{10, 10}));  // no speed, no gravity: it stays
    EXPECT_EQ(e->particles()[1].pos, (engine::Vec2{500, 500}));
}

TEST_F(ParticlesTest, ScaleMultipliesSizesSpeedsAccelerationsAndDistances) {
    engine::ParticleConfig config = steady(100, 10, -1);
    config.speed = 40;
    config.angle = 0;
    config.gravity = {0, -30};
    config.startSize = 8;
    config.finishSize = 4;
    config.sourcePositionVariance = {5, 5};
    // Makes a fresh emitter for each scale and returns the first particle's offset from it and its
    // size after two seconds.
    auto offsetAndSize = [&](float scale) {
        auto e = engine::ParticleEmitter::createWithConfig(config);
        e->setScale(scale);
        // The same seed gives the same random source offset in each run, so the scale is the only
        // difference. It must be set before the first update draws any numbers.
        e->setSeed(7);
        run(*e, 2);
        const engine::Particle& p = e->particles().front();
        return std::pair{p.pos - e->position(), p.size};
    };
    const auto [offset1, size1] = offsetAndSize(1);
    for (const float scale : {2.0f, 0.5f}) {
        const auto [offset, size] = offsetAndSize(scale);
        EXPECT_NEAR(offset.x, offset1.x * scale, 1e-3) << scale;
        EXPECT_NEAR(offset.y, offset1.y * scale, 1e-3) << scale;
        EXPECT_NEAR(size, size1 * scale, 1e-4) << scale;
    }
}

TEST_F(ParticlesTest, RadiusModeCirclesTheEmitter) {
    auto e = engine::ParticleEmitter::create("radius.plist");  // radius 100, 90 degrees a second, from angle 0
    e->setPosition(200, 300);
    // The rate leaves a single particle, born about now at angle 0, which is to the right of the
    // centre.
    run(*e, 1.0f);
    ASSERT_EQ(e->particleCount(), 1u);
    const engine::Vec2 centre{200, 300};
    EXPECT_NEAR(distance(e->particles()[0].pos, centre + engine::Vec2{100, 0}), 0, 0.5);
    run(*e, 0.5f);
    // Halfway round only the distance is checked: the particle has to follow the circle, not cut
    // across it.
    EXPECT_NEAR(distance(e->particles()[0].pos, centre), 100, 0.01);
    run(*e, 0.5f);
    // A second after birth it has turned 90 degrees counterclockwise, from the right of the centre
    // to straight above it.
    EXPECT_NEAR(distance(e->particles()[0].pos, centre + engine::Vec2{0, 100}), 0, 1.0);
}

TEST_F(ParticlesTest, RadiusModeRadiusGrowsWithScale) {
    auto e = engine::ParticleEmitter::create("radius.plist");
    e->setScale(2);
    run(*e, 1.7f);
    ASSERT_FALSE(e->particles().empty());
    // The radius of 100 from the description times the scale of 2.
    EXPECT_NEAR(distance(e->particles()[0].pos, e->position()), 200, 0.01);
}

TEST_F(ParticlesTest, RadiusShrinksFromMaxToMinOverLife) {
    engine::ParticleConfig config = steady(1, 1, -1);
    // Selects radius mode, in which the two radii below are used.
    config.emitterType = 1;
    config.maxRadius = 100;
    config.minRadius = 0;
    auto e = engine::ParticleEmitter::createWithConfig(config);
    // 1 particle / 1 s is one birth a second, so the first comes after a full second; the next run
    // takes it to half its life.
    run(*e, 1.0f);  // born
    run(*e, 0.5f);
    ASSERT_EQ(e->particleCount(), 1u);
    // Halfway from 100 to 0.
    EXPECT_NEAR(e->particles()[0].radius, 50, 1);
}

TEST_F(ParticlesTest, ColourSizeAndSpinMoveOverLife) {
    engine::ParticleConfig config = steady(1, 1, -1);
    config.startSize = 20;
    config.finishSize = 10;
    config.rotationEnd = 90;
    config.startColor = {1, 0, 0, 1};
    config.finishColor = {0, 0, 1, 0};
    auto e = engine::ParticleEmitter::createWithConfig(config);
    run(*e, 1.0f);
    // Half of the one-second life, so each value should be midway: size (20 + 10) / 2 = 15,
    // rotation 90 / 2 = 45, and 0.5 for each colour part that changes.
    run(*e, 0.5f);
    ASSERT_EQ(e->particleCount(), 1u);
    const engine::Particle& p = e->particles()[0];
    EXPECT_NEAR(p.size, 15, 0.3);
    EXPECT_NEAR(p.rotation, 45, 1.5);
    EXPECT_NEAR(p.color.r, 0.5, 0.02);
    EXPECT_NEAR(p.color.b, 0.5, 0.02);
    EXPECT_NEAR(p.color.a, 0.5, 0.02);
}

TEST_F(ParticlesTest, FinishSizeMinusOneKeepsTheStartSize) {
    engine::ParticleConfig config = steady(1, 1, -1);
    config.startSize = 12;
    config.finishSize = -1;
    auto e = engine::ParticleEmitter::createWithConfig(config);
    // One second until the birth and half a life after it. Taken as a real size, -1 would have
    // shrunk the particle to about (12 - 1) / 2 = 5.5 by now.
    run(*e, 1.5f);
    ASSERT_EQ(e->particleCount(), 1u);
    EXPECT_FLOAT_EQ(e->particles()[0].size, 12);
}

TEST_F(ParticlesTest, VarianceStaysWithinItsRangeAndASeedRepeatsIt) {
    engine::ParticleConfig config = steady(200, 1, -1);
    config.sourcePositionVariance = {10, 0};
    auto births = [&](std::uint32_t seed) {
        auto e = engine::ParticleEmitter::createWithConfig(config);
        e->setSeed(seed);
        // A single long step: 200 births a second * 0.5 s = 100 particles, none of which has lived
        // long enough to die.
        e->updateParticles(0.5f);
        std::vector<float> xs;
        for (const auto& p : e->particles()) xs.push_back(p.pos.x);
        return xs;
    };
    const auto a = births(3);
    ASSERT_EQ(a.size(), 100u);
    EXPECT_EQ(a, births(3));
    EXPECT_NE(a, births(4));
    // Both start at the middle of the range, so each moves only if there are values on its own
    // side.
    float low = 0, high = 0;
    for (const float x : a) {
        EXPECT_LE(std::fabs(x), 10);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LT(low, -8);  // spread over the whole range, both sides
    EXPECT_GT(high, 8);
}

TEST_F(ParticlesTest, DrawsOneBatchOfAQuadPerParticleInParentSpace) {
    auto e = engine::ParticleEmitter::create("gravity.plist");  // additive, y flipped
    e->setPosition(40, 50);
    e->setRotation(30);  // the emitter's own turn does not move particles already out
    // About 0.2 s * 20 = 4 particles, enough to tell one batch for all from one call for each.
    run(*e, 0.2f);
    const std::size_t n = e->particleCount();
    ASSERT_GT(n, 1u);
    CountingRenderer r;
    // A pure shift by (100, 200), so the quads must appear at the particles' positions plus that
    // and ignore the emitter's own transform.
    engine::Affine parentWorld;
    parentWorld.tx = 100;
    parentWorld.ty = 200;
    e->drawSelf(r, parentWorld, e->nodeToParentTransform(), 0.5f);
    EXPECT_EQ(r.quadCalls, 1);
    ASSERT_EQ(r.vertices.size(), n * 4);
    EXPECT_EQ(r.blend, engine::BlendMode::Additive);
    EXPECT_EQ(r.texture, e->config().texture.get());

    const engine::Particle& p = e->particles()[0];
    engine::Vec2 centre;
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre whatever the size
    // or spin.
    for (int i : {0, 2}) centre = centre + position(r.vertices[i]) * 0.5f;  // the diagonal's midpoint
    EXPECT_NEAR(centre.x, p.pos.x + 100, 1e-3);
    EXPECT_NEAR(centre.y, p.pos.y + 200, 1e-3);
    // Neighbouring corners are one side apart, and the quad is a square of the particle's size.
    EXPECT_NEAR(distance(position(r.vertices[0]), position(r.vertices[1])), p.size, 1e-3);
    EXPECT_EQ(uv(r.vertices[0]), (engine::Vec2{0, 0}));  // flipped: bottom-left samples the top row
    EXPECT_EQ(uv(r.vertices[2]), (engine::Vec2{1, 1}));
    // The node's opacity of 0.5 multiplies the particle's alpha before it becomes a byte; half a
    // step is allowed for rounding.
    EXPECT_NEAR(r.vertices[0].color.a, p.color.a * 0.5f * 255, 0.5f);
}

TEST_F(ParticlesTest, SpinTurnsTheQuadClockwise) {
    engine::ParticleConfig config = steady(1, 10, -1);
    // Equal start and end hold the rotation at 90 for the whole life, so the exact moment of the
    // check does not matter.
    config.rotationStart = config.rotationEnd = 90;
    config.startSize = 10;
    config.texture = assets.texture("dot.png");
    auto e = engine::ParticleEmitter::createWithConfig(config);
    // 1 / 10 s is a birth only every ten seconds, so the run has to go just past the first.
    run(*e, 10.1f);
    ASSERT_EQ(e->particleCount(), 1u);
    CountingRenderer r;
    e->drawSelf(r, engine::Affine{}, engine::Affine{}, 1);
    // A quarter turn clockwise takes the bottom-left corner to the top-left.
    EXPECT_NEAR(r.vertices[0].x, -5, 1e-4);
    // Half the size is 5, so the corner at (-5, -5) goes to (-5, 5).
    EXPECT_NEAR(r.vertices[0].y, 5, 1e-4);
    // The texture coordinate travels with its corner, or the picture would not turn. Without the
    // flip, bottom-left samples the bottom row.
    EXPECT_EQ(uv(r.vertices[0]), (engine::Vec2{0, 1}));
}

TEST_F(ParticlesTest, BlendFactorsChooseTheBlendMode) {
    struct Case {
        int source, destination;
        engine::BlendMode blend;
    };
    const Case cases[] = {{770, 771, engine::BlendMode::Normal},
                          {770, 1, engine::BlendMode::Additive},
                          {1, 1, engine::BlendMode::Additive},
                          {1, 771, engine::BlendMode::Premultiplied}};
    for (const Case& c : cases) {
        engine::ParticleConfig config = steady(10, 1, -1);
        config.blendSource = c.source;
        config.blendDestination = c.destination;
        // The same colour at both ends keeps alpha at 0.5 for the particle's whole life, so its
        // age does not affect the result.
        config.startColor = {1, 1, 1, 0.5f};
        config.finishColor = {1, 1, 1, 0.5f};
        config.texture = assets.texture("dot.png");
        auto e = engine::ParticleEmitter::createWithConfig(config);
        run(*e, 0.2f);
        CountingRenderer r;
        e->drawSelf(r, engine::Affine{}, engine::Affine{}, 1);
        EXPECT_EQ(r.blend, c.blend) << c.source << "/" << c.destination;
        // Premultiplied blending needs the colour already multiplied by alpha: 1 * 0.5 * 255 =
        // 127.5, rounded to 128. The other modes leave the colour at 255.
        const int red = c.blend == engine::BlendMode::Premultiplied ? 128 : 255;
        // The checked access throws if no quad was drawn, instead of reading past the end.
        EXPECT_EQ(r.vertices.at(0).color.r, red) << c.source << "/" << c.destination;
    }
}

TEST_F(ParticlesTest, NothingToDrawMeansNoCall) {
    auto e = engine::ParticleEmitter::create("broken.plist");
    CountingRenderer r;
    e->drawSelf(r, engine::Affine{}, engine::Affine{}, 1);
    // An empty batch must not be requested at all, since the emitter has no vertices to fill in.
    EXPECT_EQ(r.quadCalls, 0);
}

TEST_F(ParticlesTest, CommittedDescriptionsLoadCleanly) {
    engine::Assets game(TINY_OVEN_TEST_RESOURCES);
    // Makes the real resources the active ones, so that create() finds its files there and not
    // among the fixtures.
    useAssets(game);
    for (const char* file : {"Cheese_Part.plist", "BG_star_flow.plist", "lc_back_part.plist"}) {
        auto e = engine::ParticleEmitter::create(file);
        EXPECT_GT(e->config().maxParticles, 0) << file;
        run(*e, 0.25f);  // inside the shortest emission (the cheese's 0.3 s)
        EXPECT_GT(e->particleCount(), 0u) << file;
    }
    EXPECT_TRUE(capture.errors().empty());
    useAssets(assets);  // before `game` goes
}

// Showers made one after another at one spot must not repeat each other.
TEST_F(ParticlesTest, EmittersMadeOneAfterAnotherScatterDifferently) {
    engine::ParticleConfig c;
    c.maxParticles = 20;
    c.lifespan = 1;
    c.angleVariance = 180;
    c.speed = 100;
    c.speedVariance = 50;
    c.duration = -1;
    auto a = engine::ParticleEmitter::createWithConfig(c);
    // Neither emitter is given a seed, so each must have got a different one when it was made.
    auto b = engine::ParticleEmitter::createWithConfig(c);
    for (int i = 0; i < 30; ++i) {
        a->updateParticles(1.0f / 60);
        b->updateParticles(1.0f / 60);
    }
    ASSERT_FALSE(a->particles().empty());
    // Only directions and speeds vary here, not the rate or life, so the counts agree and one
    // index serves both lists.
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differ = false;
    for (std::size_t i = 0; i < a->particleCount(); ++i) {
        // One differing position is enough; single particles may happen to coincide.
        differ = differ || a->particles()[i].pos != b->particles()[i].pos;
    }
    EXPECT_TRUE(differ);
}

TEST_F(ParticlesTest, TooManyParticlesAreLimitedWithOneError) {
    const engine::ParticleConfig c = engine::loadParticleConfig("too_many_particles.plist");
    // The count is cut down to the limit rather than refused, so the emitter still shows
    // something.
    EXPECT_EQ(c.maxParticles, 2000);
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("\"too_many_particles.plist\": maxParticles 1000000000 is above the limit of 2000"),
              std::string::npos)
        << capture.errors()[0];
}

namespace {

// Encodes bytes as base64 text for the descriptions written below. Input whose length is not a
// multiple of three is padded with equals signs.
std::string base64(const std::vector<unsigned char>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const unsigned char b : bytes) {
        // New bits come in at the low end and leave six at a time from the top of those still
        // waiting. Old bits are pushed out of the word, and the mask ignores the rest.
        bits = (bits << 8) | b;
        count += 8;
        while (count >= 6) out += alphabet[(bits >> (count -= 6)) & 63];
    }
    // The two or four bits left over are filled with zeros on the right. For the single byte 'n',
    // 0x6E, the loop gives 27 and the last two bits give 32, so the result is "bg==".
    if (count > 0) out += alphabet[(bits << (6 - count)) & 63];
    while (out.size() % 4 != 0) out += '=';
    return out;
}

// Packs at the highest level into zlib format. The loader has to inflate this as well as gzip,
// because the bomb case must get as far as the size limit.
std::vector<unsigned char> zlibPacked(const std::vector<unsigned char>& raw) {
    // An upper bound at first; compress2 overwrites it with the true length, to which the buffer
    // is then cut.
    uLongf size = compressBound(raw.size());
    std::vector<unsigned char> packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    packed.resize(size);
    return packed;
}

}  // namespace

// What an embedded picture's data can be, and what each gives.
TEST_F(ParticlesTest, EmbeddedPictureDataIsCheckedStepByStep) {
    struct Case {
        std::string name;
        std::string data;
        std::string says;
        int maxParticles;  // 0: the emitter is emptied
    };
    // One megabyte over the limit of 16.
    const std::vector<unsigned char> bomb(17u << 20, 0);  // 17 MB of zeros packs into about 17 KB
    const std::vector<unsigned char> notPacked = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    // Each case passes the check at which the one before it failed: first the decoding, then the
    // inflating, then the size. Only the last empties the emitter; the others lose just their
    // picture.
    const Case cases[] = {
        {"bad_base64", "!!", "is not valid base64", 10},
        {"not_gzip", base64(notPacked), "is not valid gzip data", 10},
        {"bomb", base64(zlibPacked(bomb)), "inflates to more than the limit of 16 MB; its emitter stays empty", 0},
    };
    // The process id keeps test programs that run at the same time out of each other's files.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("tiny-oven-embedded-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    engine::Assets temp(root.string());
    useAssets(temp);
    for (const Case& c : cases) {
        capture.events.clear();
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before it is loaded.
        std::ofstream(root / (c.name + ".plist"))
            << "<plist><dict><key>maxParticles</key><integer>10</integer><key>textureFileName</key><string>absent.png</string><key>textureImageData</key><string>" << c.data
            << "</string></dict></plist>";
        const engine::ParticleConfig config = engine::loadParticleConfig(c.name + ".plist");
        EXPECT_EQ(config.maxParticles, c.maxParticles) << c.name;
        // The named picture does not exist either, yet only the fault in the embedded data may be
        // reported.
        ASSERT_EQ(capture.errors().size(), 1u) << c.name;
        EXPECT_NE(capture.errors()[0].find(c.says), std::string::npos) << capture.errors()[0];
    }
    // The fixture's assets must be active again before temp is destroyed at the end of the test.
    useAssets(assets);
    std::filesystem::remove_all(root);
}
