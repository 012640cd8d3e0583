#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

struct Texture;

// What a particle description file says (the editors' property-list format).
struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // -1: forever
    int emitterType = 0;  // 0 gravity, 1 radius
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePositionVariance;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // finishSize -1: same as start
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, finishColor;
    Color4F startColorVariance{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    int blendSource = 770, blendDestination = 771;
    // gravity mode
    Vec2 gravity;
    float speed = 0, speedVariance = 0;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    // radius mode
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    std::shared_ptr<const Texture> texture;
    bool yFlipped = false;

    bool additive() const { return blendDestination == 1; }
};

// Reads a description from a file under the resource root. A missing or broken file gives one
// error line and returns a config with maxParticles 0 (an empty emitter).
ParticleConfig loadParticleConfig(const std::string& file);

struct Particle {
    Vec2 pos;         // in the emitter's parent space
    Vec2 startPos;    // emitter position at birth (radial/tangential/radius mode centre)
    Vec2 dir;         // velocity, gravity mode
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    Color4F color, deltaColor;
    float timeToLive = 0;
};

// A particle emitter node. Particles live in the parent's space once emitted; the emitter's
// scale multiplies their sizes, speeds, accelerations and distances. A finished emitter costs
// nothing per frame. Particle spin turns clockwise, like node rotation; radius-mode particles sit
// at `angle` (counter-clockwise from +x) around their centre and turn counter-clockwise for a
// positive rotatePerSecond. Premultiplied-alpha emitters get premultiplied vertex colours.
class ParticleEmitter : public Node {
public:
    static std::unique_ptr<ParticleEmitter> create(const std::string& file);
    static std::unique_ptr<ParticleEmitter> createWithConfig(ParticleConfig config);

    const ParticleConfig& config() const { return config_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }
    // Emitting stopped and every particle dead.
    bool isFinished() const { return !active_ && particles_.empty(); }
    const std::string& file() const { return file_; }
    void setSeed(std::uint32_t seed) { rng_.seed(seed); }

    const char* typeName() const override { return "ParticleEmitter"; }
    std::string pictureName() const override { return file_; }
    void updateParticles(float dt) override;
    void drawSelf(Renderer& renderer, const Affine& parentWorld, const Affine& world, float opacity) const override;

    // Emits per second while active: maxParticles / lifespan.
    float emissionRate() const;
    // Seconds emitted so far (stops counting once emitting stops).
    float elapsed() const { return elapsed_; }
    bool isActive() const { return active_; }

private:
    // How the emitter's scale enters: lengths by `length`, vectors per axis.
    struct Scale {
        float x = 1, y = 1, length = 1;
    };
    Scale particleScale() const;
    void emitOne(Vec2 origin, Scale scale);
    void advance(Particle& p, float dt, Vec2 gravity, Scale scale) const;
    // Where a radius-mode particle sits on its circle.
    static Vec2 orbitPoint(const Particle& p, Scale scale);
    // What every quad of one draw shares.
    struct QuadStyle {
        Color4F tint;
        float opacity = 1;
        bool premultiply = false;
        float top = 0, bottom = 1;  // v of the picture's top and bottom rows
        const Affine* output = nullptr;  // the renderer's drawing space to output space
    };
    static void writeQuad(const Particle& p, const QuadStyle& style, const Affine& parentWorld, Vertex* out);
    float variance(float v);

    std::string file_;
    ParticleConfig config_;
    std::vector<Particle> particles_;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    // Each emitter its own stream, so showers made at one spot do not repeat each other; the
    // sequence of seeds is the same in every run, so headless runs stay repeatable.
    std::minstd_rand rng_{nextSeed()};
    static std::uint32_t nextSeed();
};

}  // namespace engine
