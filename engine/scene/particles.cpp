#include "engine/scene/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/assets.h"

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Reserved up front for ordinary descriptions; an absurd maxParticles grows on demand instead.
constexpr int kReserveLimit = 100000;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

BlendMode blendOf(const ParticleConfig& c) {
    if (c.blendDestination == 1) return BlendMode::Additive;
    if (c.blendSource == 1 && c.blendDestination == 771) return BlendMode::Premultiplied;
    return BlendMode::Normal;
}

}  // namespace

std::uint32_t ParticleEmitter::nextSeed() {
    static std::uint32_t counter = 12345;
    counter = counter * 1664525u + 1013904223u;  // an LCG step: far-apart seeds
    return counter % 2147483646u + 1;          // minstd wants 1 .. 2^31 - 2
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    auto emitter = createWithConfig(loadParticleConfig(file));
    emitter->file_ = file;
    return emitter;
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::createWithConfig(ParticleConfig config) {
    auto emitter = std::make_unique<ParticleEmitter>();
    emitter->config_ = std::move(config);
    const auto reserve = static_cast<std::size_t>(std::min(emitter->config_.maxParticles, kReserveLimit));
    emitter->particles_.reserve(reserve);
    emitter->active_ = emitter->config_.maxParticles > 0;
    emitter->init();
    return emitter;
}

float ParticleEmitter::emissionRate() const {
    return config_.lifespan > 0 ? static_cast<float>(config_.maxParticles) / config_.lifespan : 0.0f;
}

float ParticleEmitter::variance(float v) {
    if (v == 0) return 0;
    // By hand rather than a std distribution, so a seed gives the same particles everywhere.
    const float unit = static_cast<float>(rng_() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    return v * (unit * 2.0f - 1.0f);
}

ParticleEmitter::Scale ParticleEmitter::particleScale() const {
    return {scaleX(), scaleY(), (std::fabs(scaleX()) + std::fabs(scaleY())) * 0.5f};
}

void ParticleEmitter::updateParticles(float dt) {
    if (isFinished() || dt <= 0) return;
    const Scale s = particleScale();
    const Vec2 gravity{config_.gravity.x * s.x, config_.gravity.y * s.y};

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();  // order among particles does not matter; this keeps it O(1)
            particles_.pop_back();
            continue;
        }
        advance(p, dt, gravity, s);
        ++i;
    }

    if (!active_) return;
    const float rate = emissionRate();
    if (rate > 0) {
        const float interval = 1.0f / rate;
        emitCounter_ += dt;
        // Frame times do not add up exactly; a birth due within a hair of now is due now.
        const float due = interval * (1.0f - 1e-4f);
        while (emitCounter_ >= due && particles_.size() < static_cast<std::size_t>(config_.maxParticles)) {
            emitOne(position(), s);
            emitCounter_ = std::max(0.0f, emitCounter_ - interval);
        }
        // A full emitter does not save births up for later.
        emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
}

void ParticleEmitter::emitOne(Vec2 origin, Scale s) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + variance(c.lifespanVariance));
    if (p.timeToLive <= 0) return;
    const float life = p.timeToLive;

    p.startPos = origin;
    p.pos = origin + Vec2{variance(c.sourcePositionVariance.x) * s.x, variance(c.sourcePositionVariance.y) * s.y};

    const float startSize = std::max(0.0f, c.startSize + variance(c.startSizeVariance)) * s.length;
    const float endSize =
        c.finishSize == -1 ? startSize : std::max(0.0f, c.finishSize + variance(c.finishSizeVariance)) * s.length;
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    const float startSpin = c.rotationStart + variance(c.rotationStartVariance);
    const float endSpin = c.rotationEnd + variance(c.rotationEndVariance);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    const Color4F from{clamp01(c.startColor.r + variance(c.startColorVariance.r)),
                       clamp01(c.startColor.g + variance(c.startColorVariance.g)),
                       clamp01(c.startColor.b + variance(c.startColorVariance.b)),
                       clamp01(c.startColor.a + variance(c.startColorVariance.a))};
    const Color4F to{clamp01(c.finishColor.r + variance(c.finishColorVariance.r)),
                     clamp01(c.finishColor.g + variance(c.finishColorVariance.g)),
                     clamp01(c.finishColor.b + variance(c.finishColorVariance.b)),
                     clamp01(c.finishColor.a + variance(c.finishColorVariance.a))};
    p.color = from;
    p.deltaColor = perSecond(from, to, life);

    const float direction = (c.angle + variance(c.angleVariance)) * kDegrees;
    if (c.emitterType == 1) {
        p.radius = (c.maxRadius + variance(c.maxRadiusVariance)) * s.length;
        const float endRadius = (c.minRadius + variance(c.minRadiusVariance)) * s.length;
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = direction;
        p.degreesPerSecond = (c.rotatePerSecond + variance(c.rotatePerSecondVariance)) * kDegrees;  // radians/s
        p.pos = orbitPoint(p, s);
    } else {
        const float speed = c.speed + variance(c.speedVariance);
        p.dir = {std::cos(direction) * speed * s.x, std::sin(direction) * speed * s.y};
        p.radialAccel = (c.radialAcceleration + variance(c.radialAccelVariance)) * s.length;
        p.tangentialAccel = (c.tangentialAcceleration + variance(c.tangentialAccelVariance)) * s.length;
    }
    particles_.push_back(p);
}

Vec2 ParticleEmitter::orbitPoint(const Particle& p, Scale s) {
    // The radius is already scaled by the mean scale; an unequal scale makes the circle an ellipse.
    const float toX = s.length != 0 ? s.x / s.length : 0;
    const float toY = s.length != 0 ? s.y / s.length : 0;
    return p.startPos + Vec2{std::cos(p.angle) * p.radius * toX, std::sin(p.angle) * p.radius * toY};
}

void ParticleEmitter::advance(Particle& p, float dt, Vec2 gravity, Scale s) const {
    if (config_.emitterType == 1) {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = orbitPoint(p, s);
    } else {
        Vec2 radial = p.pos - p.startPos;
        const float length = std::sqrt(radial.x * radial.x + radial.y * radial.y);
        radial = length > 0 ? radial * (1.0f / length) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};  // a quarter turn counter-clockwise
        const Vec2 accel = gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    }
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
}

void ParticleEmitter::writeQuad(const Particle& p, const QuadStyle& style, const Affine& parentWorld, Vertex* out) {
    const float half = p.size * 0.5f;
    const float turn = p.rotation * kDegrees;
    // Most particles never spin; cos 0 and sin 0 are exact, so skipping them changes nothing.
    const float cs = turn == 0 ? half : std::cos(turn) * half, sn = turn == 0 ? 0.0f : std::sin(turn) * half;
    // Clockwise spin on a y-up screen: (1, 0) turns towards (cos, -sin). Corners of the unit square
    // around the particle, turned and sized, then taken to the scene and on to the output.
    const Vec2 right{cs, -sn}, up{sn, cs};
    const Affine& output = *style.output;
    const Vec2 corners[4] = {output.apply(parentWorld.apply(p.pos - right - up)),
                             output.apply(parentWorld.apply(p.pos + right - up)),
                             output.apply(parentWorld.apply(p.pos + right + up)),
                             output.apply(parentWorld.apply(p.pos - right + up))};
    const float a = clamp01(p.color.a) * style.opacity;
    const float rgbScale = style.premultiply ? a : 1.0f;
    const Color4B col = toColor4B({clamp01(p.color.r) * style.tint.r * rgbScale,
                                   clamp01(p.color.g) * style.tint.g * rgbScale,
                                   clamp01(p.color.b) * style.tint.b * rgbScale, a});
    out[0] = {corners[0].x, corners[0].y, col, 0, style.bottom};
    out[1] = {corners[1].x, corners[1].y, col, 1, style.bottom};
    out[2] = {corners[2].x, corners[2].y, col, 1, style.top};
    out[3] = {corners[3].x, corners[3].y, col, 0, style.top};
}

void ParticleEmitter::drawSelf(Renderer& renderer, const Affine& parentWorld, const Affine&, float opacity) const {
    if (particles_.empty() || !config_.texture) return;
    const BlendMode blend = blendOf(config_);
    Vertex* out = renderer.quads(*config_.texture, blend, particles_.size());
    if (out == nullptr) return;
    const Color3B tint = color();
    QuadStyle style;
    style.tint = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1};
    style.opacity = opacity;
    style.premultiply = blend == BlendMode::Premultiplied;
    style.top = config_.yFlipped ? 1.0f : 0.0f;
    style.bottom = 1.0f - style.top;
    style.output = &renderer.outputTransform();
    for (const Particle& p : particles_) {
        writeQuad(p, style, parentWorld, out);
        out += 4;
    }
}

}  // namespace engine
