#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/color.h"
#include "render/renderer.h"
#include "scene/node.h"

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

// One particle as a copy. Emitters keep their particles by field (see ParticleEmitter); this is
// what tests and tools read. Fields an emitter's mode does not use read as zero.
struct Particle {
    Vec2 pos;         // in the emitter's parent space
    Vec2 startPos;    // emitter position at birth: the centre of radial/tangential and radius modes
    Vec2 dir;         // velocity, gravity mode
    float radialAccel = 0, tangentialAccel = 0;
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    Color4F color, deltaColor;
    float timeToLive = 0;
};

class ParticleEmitter;

// An emitter's particles, read one copy at a time, in drawing order.
class ParticleView {
public:
    class iterator {
    public:
        using value_type = Particle;
        using difference_type = std::ptrdiff_t;
        iterator(const ParticleEmitter* e, std::size_t i) : emitter_(e), index_(i) {}
        Particle operator*() const;
        iterator& operator++() {
            ++index_;
            return *this;
        }
        bool operator==(const iterator& o) const { return index_ == o.index_; }

    private:
        const ParticleEmitter* emitter_;
        std::size_t index_;
    };

    explicit ParticleView(const ParticleEmitter& e) : emitter_(&e) {}
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    Particle operator[](std::size_t i) const;
    Particle front() const { return (*this)[0]; }
    iterator begin() const { return {emitter_, 0}; }
    iterator end() const { return {emitter_, size()}; }

private:
    const ParticleEmitter* emitter_;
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
    ParticleView particles() const { return ParticleView(*this); }
    std::size_t particleCount() const { return count_; }
    // A copy of particle i (0 .. particleCount() - 1).
    Particle particle(std::size_t i) const;
    // Emitting stopped and every particle dead.
    bool isFinished() const { return !active_ && count_ == 0; }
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
    // How particles move: gravity alone (most showers), gravity steered by radial and tangential
    // acceleration, or circling in radius mode. Each keeps only the fields it reads.
    enum class Motion { Gravity, Steered, Orbit };
    // One array of floats per field, so the update runs down plain arrays the compiler vectorises.
    enum Field : std::uint8_t {
        kX, kY, kSize, kDeltaSize, kRotation, kDeltaRotation,
        kRed, kGreen, kBlue, kAlpha, kDeltaRed, kDeltaGreen, kDeltaBlue, kDeltaAlpha, kLife,
        kDirX, kDirY,                                         // gravity and steered
        kStartX, kStartY,                                     // steered and orbit: the centre
        kRadialAccel, kTangentialAccel,                       // steered
        kAngle, kDegreesPerSecond, kRadius, kDeltaRadius,     // orbit
        kFieldCount
    };

    Scale particleScale() const;
    void keepFieldsOf(Motion motion);
    void emitOne(Vec2 origin, Scale scale);
    void store(const Particle& p);
    void grow();
    // The loops run over whole groups of kLanes: the fields are that much longer than the count,
    // and what lies past it is never read back.
    static constexpr std::size_t kLanes = 4;
    static std::size_t roundUpToLanes(std::size_t n) { return (n + kLanes - 1) / kLanes * kLanes; }
    std::size_t lanes() const { return roundUpToLanes(count_); }
    float* field(Field f) { return fields_[f].data(); }
    const float* field(Field f) const { return fields_[f].data(); }
    void resizeFields(std::size_t capacity);
    // Life, size and alpha; returns how many died.
    std::size_t age(float dt);
    void fall(float dt, Vec2 gravity);
    void moveSteered(float dt, Vec2 gravity);
    void moveInOrbit(float dt, Scale scale);
    void turnAndTint(float dt);
    void removeDead(std::size_t dead);
    // Where a radius-mode particle sits on its circle.
    static Vec2 orbitPoint(Vec2 centre, float angle, float radius, Scale scale);
    // What every quad of one draw shares.
    struct QuadStyle {
        Color4F tint;
        float opacity = 1;
        bool premultiply = false;
        float top = 0, bottom = 1;  // v of the picture's top and bottom rows
        const Affine* output = nullptr;  // the renderer's drawing space to output space
    };
    void writeQuad(std::size_t i, const QuadStyle& style, const Affine& parentWorld, Vertex* out) const;
    float variance(float v);

    std::string file_;
    ParticleConfig config_;
    Motion motion_ = Motion::Gravity;
    bool spins_ = true;  // rotation changes over a life
    bool tints_ = true;  // red, green or blue does
    std::array<std::vector<float>, kFieldCount> fields_;
    std::vector<Field> kept_;  // the fields this emitter's motion uses
    std::size_t count_ = 0;
    std::size_t capacity_ = 0;
    float emitCounter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    // Each emitter its own stream, so showers made at one spot do not repeat each other; the
    // sequence of seeds is the same in every run, so headless runs stay repeatable.
    std::minstd_rand rng_{nextSeed()};
    static std::uint32_t nextSeed();
};

}  // namespace engine
