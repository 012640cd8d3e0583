/*
 * Simulates and draws particle emitters, with each particle property in an array of its own so
 * that the hot loops run over plain floats. createWithConfig picks a motion from the description,
 * and with it the arrays to keep. A frame's updateParticles then ages, moves and tints the
 * particles, drops the dead, and only after that emits new ones through emitOne and store. Living
 * particles fill the slots below count_, and slots past it hold an endless life, because some
 * loops run over whole lanes. Positions are in the space of the emitter's parent, so drawSelf maps
 * them with the parent's transform.
 */
#include "scene/particles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "assets/assets.h"

namespace engine {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
// Room made up front for ordinary descriptions; an absurd maxParticles grows on demand instead.
constexpr int kReserveLimit = 4096;
// The life of the lanes past an emitter's count.
constexpr float kNeverDies = std::numeric_limits<float>::infinity();

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The life must be above zero, which emitOne checks first. Alpha going from 1 to 0 over 2 seconds
// gives -0.5 per second.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life};
}

// The destination is tested first, so a 1 there gives Additive whatever the source is.
BlendMode blendOf(const ParticleConfig& c) {
    if (c.blendDestination == 1) return BlendMode::Additive;
    if (c.blendSource == 1 && c.blendDestination == 771) return BlendMode::Premultiplied;
    return BlendMode::Normal;
}

}  // namespace

// The counter is shared by every caller, so seeds depend on the order of the calls: the same order
// gives the same seeds in each run. The remainder is 0 to 2147483645, and adding 1 keeps the seed
// away from zero.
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
    const ParticleConfig& c = emitter->config_;
    // A variance alone is enough to need the steered loop: with a base of 0 and a variance of 5,
    // single particles still get accelerations between -5 and 5.
    const bool steered = c.radialAcceleration != 0 || c.radialAccelVariance != 0 || c.tangentialAcceleration != 0 ||
                         c.tangentialAccelVariance != 0;
    // Has to come before resizeFields, which sizes just the arrays listed in kept_.
    emitter->keepFieldsOf(c.emitterType == 1 ? Motion::Orbit : steered ? Motion::Steered : Motion::Gravity);
    const auto upFront = static_cast<std::size_t>(std::clamp(c.maxParticles, 0, kReserveLimit));
    emitter->resizeFields(roundUpToLanes(upFront));
    emitter->spins_ = c.rotationStart != c.rotationEnd || c.rotationStartVariance != 0 || c.rotationEndVariance != 0;
    // Equal ends with a variance still count as a change, because the two ends are drawn
    // separately and can differ.
    const auto changes = [](float start, float finish, float startVariance, float finishVariance) {
        return start != finish || startVariance != 0 || finishVariance != 0;
    };
    emitter->tints_ = changes(c.startColor.r, c.finishColor.r, c.startColorVariance.r, c.finishColorVariance.r) ||
                      changes(c.startColor.g, c.finishColor.g, c.startColorVariance.g, c.finishColorVariance.g) ||
                      changes(c.startColor.b, c.finishColor.b, c.startColorVariance.b, c.finishColorVariance.b);
    emitter->active_ = c.maxParticles > 0;
    emitter->init();
    return emitter;
}

// kept_ drives both resizing and the copy in removeDead. A field added here must also be written
// by store for the same motion, or a reused slot keeps the value of an earlier particle.
void ParticleEmitter::keepFieldsOf(Motion motion) {
    motion_ = motion;
    kept_ = {kX, kY, kSize, kDeltaSize, kRotation, kDeltaRotation, kRed, kGreen, kBlue, kAlpha,
             kDeltaRed, kDeltaGreen, kDeltaBlue, kDeltaAlpha, kLife};
    switch (motion) {
        case Motion::Gravity: kept_.insert(kept_.end(), {kDirX, kDirY}); break;
        case Motion::Steered:
            kept_.insert(kept_.end(), {kDirX, kDirY, kStartX, kStartY, kRadialAccel, kTangentialAccel});
            break;
        case Motion::Orbit:
            kept_.insert(kept_.end(), {kStartX, kStartY, kAngle, kDegreesPerSecond, kRadius, kDeltaRadius});
            break;
    }
}

// The rate that fills the emitter in one lifespan: 100 particles living 2 seconds give 50 births
// per second. A lifespan of zero or less gives 0, which updateParticles takes as no births.
float ParticleEmitter::emissionRate() const {
    return config_.lifespan > 0 ? static_cast<float>(config_.maxParticles) / config_.lifespan : 0.0f;
}

float ParticleEmitter::variance(float v) {
    // Leaves before drawing a number, so a zero variance does not advance the generator. Giving it
    // a value in a description therefore shifts the draws after it for the same seed.
    if (v == 0) return 0;
    // By hand rather than a std distribution, so a seed gives the same particles everywhere.
    const float unit = static_cast<float>(rng_() - std::minstd_rand::min()) /
                       static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
    // Maps 0..1 to -v..v: with v = 10, a unit of 0.75 gives 5.
    return v * (unit * 2.0f - 1.0f);
}

// x and y keep their signs, so a negative scale mirrors offsets and directions, while length is
// the mean size for values without an axis: scales of 2 and -1 give 1.5. Sizes and speeds take the
// scale at birth, so a later change does not resize particles already alive.
ParticleEmitter::Scale ParticleEmitter::particleScale() const {
    return {scaleX(), scaleY(), (std::fabs(scaleX()) + std::fabs(scaleY())) * 0.5f};
}

void ParticleEmitter::updateParticles(float dt) {
    if (isFinished() || dt <= 0) return;
    const Scale s = particleScale();
    const Vec2 gravity{config_.gravity.x * s.x, config_.gravity.y * s.y};

    // Old particles move before new ones are born, so a newborn is first drawn where it was
    // emitted and with its full life.
    if (count_ > 0) {
        // Every particle is moved, the dead with them, and the dead are dropped after: the same
        // particles in the same order as dropping each before moving it, in loops without branches.
        const std::size_t dead = age(dt);
        switch (motion_) {
            case Motion::Gravity: fall(dt, gravity); break;
            case Motion::Steered: moveSteered(dt, gravity); break;
            case Motion::Orbit: moveInOrbit(dt, s); break;
        }
        turnAndTint(dt);
        removeDead(dead);
    }

    if (!active_) return;
    const float rate = emissionRate();
    if (rate > 0) {
        const float interval = 1.0f / rate;
        emitCounter_ += dt;
        // Frame times do not add up exactly; a birth due within a hair of now is due now.
        const float due = interval * (1.0f - 1e-4f);
        // At 50 births per second the interval is 0.02: a frame of 0.05 gives two births and
        // carries about 0.01 over to the next frame. The counter also drops when emitOne makes
        // nothing, so the loop ends.
        while (emitCounter_ >= due && count_ < static_cast<std::size_t>(config_.maxParticles)) {
            emitOne(position(), s);
            // The due time is slightly shorter than the interval, so the subtraction could go just
            // below zero.
            emitCounter_ = std::max(0.0f, emitCounter_ - interval);
        }
        // A full emitter does not save births up for later.
        emitCounter_ = std::min(emitCounter_, interval);
    }
    elapsed_ += dt;
    // Tested after the births, so a duration of 0 still emits for one frame. A negative duration
    // sets no end.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) active_ = false;
}

// Returns how many particles ran out, for removeDead to work off. Slots past the count are stepped
// too, but an endless life minus dt stays endless, so they do not add to the number.
std::size_t ParticleEmitter::age(float dt) {
    float* life = field(kLife);
    float* size = field(kSize);
    float* alpha = field(kAlpha);
    const float* deltaSize = field(kDeltaSize);
    const float* deltaAlpha = field(kDeltaAlpha);
    const std::size_t n = lanes();
    int dead = 0;  // an int: four to a vector
#pragma omp simd reduction(+ : dead)
    for (std::size_t i = 0; i < n; ++i) {
        const float left = life[i] - dt;
        life[i] = left;
        dead += left <= 0 ? 1 : 0;
        // Particles that ran out in this frame are stepped past their end, which could take a
        // shrinking size below zero. Alpha is left unclamped here; writeQuad clamps it.
        size[i] = std::max(0.0f, size[i] + deltaSize[i] * dt);
        alpha[i] += deltaAlpha[i] * dt;
    }
    return static_cast<std::size_t>(dead);
}

// Most showers: gravity alone, a loop without branches.
void ParticleEmitter::fall(float dt, Vec2 gravity) {
    float* x = field(kX);
    float* y = field(kY);
    float* dirX = field(kDirX);
    float* dirY = field(kDirY);
    const float pullX = gravity.x * dt, pullY = gravity.y * dt;
    const std::size_t n = lanes();
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) {
        // Velocity is updated first and the position uses the new one: 100 upwards with gravity
        // -50 and dt 0.1 becomes 95, a move of 9.5.
        const float vx = dirX[i] + pullX, vy = dirY[i] + pullY;
        dirX[i] = vx;
        dirY[i] = vy;
        x[i] += vx * dt;
        y[i] += vy * dt;
    }
}

// The radial direction runs from the emitter's position at the particle's birth, not from where
// the emitter is now. A positive radial acceleration pushes away from that point, a negative one
// pulls back to it.
void ParticleEmitter::moveSteered(float dt, Vec2 gravity) {
    float* x = field(kX);
    float* y = field(kY);
    float* dirX = field(kDirX);
    float* dirY = field(kDirY);
    const float* startX = field(kStartX);
    const float* startY = field(kStartY);
    const float* radialAccel = field(kRadialAccel);
    const float* tangentialAccel = field(kTangentialAccel);
    for (std::size_t i = 0; i < count_; ++i) {
        Vec2 radial{x[i] - startX[i], y[i] - startY[i]};
        const float length = std::sqrt(radial.x * radial.x + radial.y * radial.y);
        // A particle exactly on its start has no direction; zero avoids a division by zero and
        // leaves gravity alone for this step. An offset of (3, 4) becomes (0.6, 0.8), and its
        // tangential (-0.8, 0.6).
        radial = length > 0 ? radial * (1.0f / length) : Vec2{};
        const Vec2 tangential{-radial.y, radial.x};  // a quarter turn counter-clockwise
        const Vec2 accel = gravity + radial * radialAccel[i] + tangential * tangentialAccel[i];
        const Vec2 dir = Vec2{dirX[i], dirY[i]} + accel * dt;
        dirX[i] = dir.x;
        dirY[i] = dir.y;
        x[i] += dir.x * dt;
        y[i] += dir.y * dt;
    }
}

// The position is worked out afresh from centre, angle and radius, so gravity plays no part and x
// and y are results, not state. The centre stays where the emitter was at birth.
void ParticleEmitter::moveInOrbit(float dt, Scale s) {
    float* x = field(kX);
    float* y = field(kY);
    float* angle = field(kAngle);
    float* radius = field(kRadius);
    const float* startX = field(kStartX);
    const float* startY = field(kStartY);
    const float* degreesPerSecond = field(kDegreesPerSecond);
    const float* deltaRadius = field(kDeltaRadius);
    for (std::size_t i = 0; i < count_; ++i) {
        // Both values are in radians, whatever the field's name says; emitOne converts them.
        angle[i] += degreesPerSecond[i] * dt;
        radius[i] += deltaRadius[i] * dt;
        const Vec2 at = orbitPoint({startX[i], startY[i]}, angle[i], radius[i], s);
        x[i] = at.x;
        y[i] = at.y;
    }
}

// Spin and colour, where the description changes them over a life (a change of zero is none).
void ParticleEmitter::turnAndTint(float dt) {
    const std::size_t n = lanes();
    if (spins_) {
        float* rotation = field(kRotation);
        const float* deltaRotation = field(kDeltaRotation);
#pragma omp simd
        for (std::size_t i = 0; i < n; ++i) rotation[i] += deltaRotation[i] * dt;
    }
    // Alpha is not handled here because age() steps it for every emitter, tinted or not.
    if (tints_) {
        float* red = field(kRed);
        float* green = field(kGreen);
        float* blue = field(kBlue);
        const float* deltaRed = field(kDeltaRed);
        const float* deltaGreen = field(kDeltaGreen);
        const float* deltaBlue = field(kDeltaBlue);
#pragma omp simd
        for (std::size_t i = 0; i < n; ++i) {
            red[i] += deltaRed[i] * dt;
            green[i] += deltaGreen[i] * dt;
            blue[i] += deltaBlue[i] * dt;
        }
    }
}

// dead must be the number age() returned, and lets the loop stop early. With lives 1, -0.1, 2, 0
// and two dead, slot 1 first receives the 0, is looked at again, then receives the 2, leaving 1
// and 2.
void ParticleEmitter::removeDead(std::size_t dead) {
    float* life = field(kLife);
    for (std::size_t i = 0; dead > 0 && i < count_;) {
        // The same test as in age(), so the two agree on who is dead.
        if (!(life[i] <= 0)) {
            ++i;
            continue;
        }
        // The last takes its place (and is looked at next): order among particles does not
        // matter, this keeps it O(1).
        --count_;
        --dead;
        for (const Field f : kept_) fields_[f][i] = fields_[f][count_];
        // The freed slot may still lie within the lanes, where its old life would be counted as
        // dead again next frame.
        life[count_] = kNeverDies;
    }
}

// Draws one particle's values from the description and turns each pair of start and end into a
// rate per second. The order of the variance calls decides which random number goes where, so
// moving a line changes what a seed produces; the braced lists keep that order because they are
// evaluated left to right.
void ParticleEmitter::emitOne(Vec2 origin, Scale s) {
    const ParticleConfig& c = config_;
    Particle p;
    p.timeToLive = std::max(0.0f, c.lifespan + variance(c.lifespanVariance));
    // No particle for a life of zero, which also protects the divisions by life below.
    if (p.timeToLive <= 0) return;
    const float life = p.timeToLive;

    // The emitter's position without the random offset: steering and orbits both refer to this
    // point.
    p.startPos = origin;
    p.pos = origin + Vec2{variance(c.sourcePositionVariance.x) * s.x, variance(c.sourcePositionVariance.y) * s.y};

    const float startSize = std::max(0.0f, c.startSize + variance(c.startSizeVariance)) * s.length;
    // A finish size of -1 means the size stays as it started. startSize already includes the
    // scale, so it is not multiplied again.
    const float endSize =
        c.finishSize == -1 ? startSize : std::max(0.0f, c.finishSize + variance(c.finishSizeVariance)) * s.length;
    p.size = startSize;
    p.deltaSize = (endSize - startSize) / life;

    const float startSpin = c.rotationStart + variance(c.rotationStartVariance);
    const float endSpin = c.rotationEnd + variance(c.rotationEndVariance);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Both ends are clamped before the rate is taken, so the colour moves between values that can
    // be shown.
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
        // Orbits begin at the maximum radius and run towards the minimum: 100 to 20 over 4 seconds
        // is -20 per second.
        p.radius = (c.maxRadius + variance(c.maxRadiusVariance)) * s.length;
        const float endRadius = (c.minRadius + variance(c.minRadiusVariance)) * s.length;
        p.deltaRadius = (endRadius - p.radius) / life;
        p.angle = direction;
        p.degreesPerSecond = (c.rotatePerSecond + variance(c.rotatePerSecondVariance)) * kDegrees;  // radians/s
        // Replaces the position set above, so the source variance does not move orbiting
        // particles, though its random numbers are still drawn.
        p.pos = orbitPoint(p.startPos, p.angle, p.radius, s);
    } else {
        const float speed = c.speed + variance(c.speedVariance);
        p.dir = {std::cos(direction) * speed * s.x, std::sin(direction) * speed * s.y};
        p.radialAccel = (c.radialAcceleration + variance(c.radialAccelVariance)) * s.length;
        p.tangentialAccel = (c.tangentialAcceleration + variance(c.tangentialAccelVariance)) * s.length;
    }
    store(p);
}

// Doubling keeps the copying cheap as an emitter fills up; the minimum covers a capacity of 0,
// which doubling would leave at 0.
void ParticleEmitter::grow() {
    resizeFields(std::max<std::size_t>(kLanes * 4, capacity_ * 2));
}

// May move the arrays, so a pointer taken from field() must not be used across a call that stores
// a particle.
void ParticleEmitter::resizeFields(std::size_t capacity) {
    capacity_ = capacity;
    for (const Field f : kept_) fields_[f].resize(capacity_);
    // Lanes past the count never count as dead.
    std::fill(fields_[kLife].begin() + static_cast<std::ptrdiff_t>(count_), fields_[kLife].end(), kNeverDies);
}

void ParticleEmitter::store(const Particle& p) {
    // Has to grow before count_ goes up, because resizeFields marks the slots from count_ onwards
    // as empty.
    if (count_ == capacity_) grow();
    const std::size_t i = count_++;
    const auto put = [this, i](Field f, float v) { fields_[f][i] = v; };
    put(kX, p.pos.x);
    put(kY, p.pos.y);
    put(kSize, p.size);
    put(kDeltaSize, p.deltaSize);
    put(kRotation, p.rotation);
    put(kDeltaRotation, p.deltaRotation);
    put(kRed, p.color.r);
    put(kGreen, p.color.g);
    put(kBlue, p.color.b);
    put(kAlpha, p.color.a);
    put(kDeltaRed, p.deltaColor.r);
    put(kDeltaGreen, p.deltaColor.g);
    put(kDeltaBlue, p.deltaColor.b);
    put(kDeltaAlpha, p.deltaColor.a);
    put(kLife, p.timeToLive);
    // These conditions must match keepFieldsOf: arrays it leaves out have no slots to write to.
    if (motion_ != Motion::Orbit) {
        put(kDirX, p.dir.x);
        put(kDirY, p.dir.y);
    }
    if (motion_ != Motion::Gravity) {
        put(kStartX, p.startPos.x);
        put(kStartY, p.startPos.y);
    }
    if (motion_ == Motion::Steered) {
        put(kRadialAccel, p.radialAccel);
        put(kTangentialAccel, p.tangentialAccel);
    }
    if (motion_ == Motion::Orbit) {
        put(kAngle, p.angle);
        put(kDegreesPerSecond, p.degreesPerSecond);
        put(kRadius, p.radius);
        put(kDeltaRadius, p.deltaRadius);
    }
}

// Gathers a copy from the arrays, with 0 for fields this motion does not keep. The index must be
// below the particle count; slots past it hold leftovers.
Particle ParticleEmitter::particle(std::size_t i) const {
    const auto get = [this, i](Field f) { return fields_[f].empty() ? 0.0f : fields_[f][i]; };
    Particle p;
    p.pos = {get(kX), get(kY)};
    p.startPos = {get(kStartX), get(kStartY)};
    p.dir = {get(kDirX), get(kDirY)};
    p.radialAccel = get(kRadialAccel);
    p.tangentialAccel = get(kTangentialAccel);
    p.angle = get(kAngle);
    p.degreesPerSecond = get(kDegreesPerSecond);
    p.radius = get(kRadius);
    p.deltaRadius = get(kDeltaRadius);
    p.size = get(kSize);
    p.deltaSize = get(kDeltaSize);
    p.rotation = get(kRotation);
    p.deltaRotation = get(kDeltaRotation);
    p.color = {get(kRed), get(kGreen), get(kBlue), get(kAlpha)};
    p.deltaColor = {get(kDeltaRed), get(kDeltaGreen), get(kDeltaBlue), get(kDeltaAlpha)};
    p.timeToLive = get(kLife);
    return p;
}

// With scales 2 and 1 the mean is 1.5, so a radius of 100 arrives as 150 and becomes 200 across
// and 100 up. A scale of zero on both axes puts the particle on the centre.
Vec2 ParticleEmitter::orbitPoint(Vec2 centre, float angle, float radius, Scale s) {
    // The radius is already scaled by the mean scale; an unequal scale makes the circle an ellipse.
    const float toX = s.length != 0 ? s.x / s.length : 0;
    const float toY = s.length != 0 ? s.y / s.length : 0;
    return centre + Vec2{std::cos(angle) * radius * toX, std::sin(angle) * radius * toY};
}

void ParticleEmitter::writeQuad(std::size_t i, const QuadStyle& style, const Affine& parentWorld, Vertex* out) const {
    const Vec2 pos{field(kX)[i], field(kY)[i]};
    // Half the size, because the corners lie one step of right and up either side of the centre: a
    // size of 20 reaches 10 each way.
    const float half = field(kSize)[i] * 0.5f;
    const float turn = field(kRotation)[i] * kDegrees;
    // Most particles never spin; cos 0 and sin 0 are exact, so skipping them changes nothing.
    const float cs = turn == 0 ? half : std::cos(turn) * half, sn = turn == 0 ? 0.0f : std::sin(turn) * half;
    // Clockwise spin on a y-up screen: (1, 0) turns towards (cos, -sin). Corners of the unit square
    // around the particle, turned and sized, then taken to the scene and on to the output.
    const Vec2 right{cs, -sn}, up{sn, cs};
    const Affine& output = *style.output;
    const Vec2 corners[4] = {output.apply(parentWorld.apply(pos - right - up)),
                             output.apply(parentWorld.apply(pos + right - up)),
                             output.apply(parentWorld.apply(pos + right + up)),
                             output.apply(parentWorld.apply(pos - right + up))};
    const float a = clamp01(field(kAlpha)[i]) * style.opacity;
    // For premultiplied blending the colour must already carry the alpha: full red at alpha 0.5 is
    // written as 0.5.
    const float rgbScale = style.premultiply ? a : 1.0f;
    const Color4B col = toColor4B({clamp01(field(kRed)[i]) * style.tint.r * rgbScale,
                                   clamp01(field(kGreen)[i]) * style.tint.g * rgbScale,
                                   clamp01(field(kBlue)[i]) * style.tint.b * rgbScale, a});
    // Corners go bottom left, bottom right, top right, top left, and the texture coordinates
    // follow the same order.
    out[0] = {corners[0].x, corners[0].y, col, 0, style.bottom};
    out[1] = {corners[1].x, corners[1].y, col, 1, style.bottom};
    out[2] = {corners[2].x, corners[2].y, col, 1, style.top};
    out[3] = {corners[3].x, corners[3].y, col, 0, style.top};
}

// The emitter's own world transform is ignored: position and scale went into the particles at
// birth, so they stay behind when the emitter moves. Room for all quads is requested at once, four
// vertices for each particle.
void ParticleEmitter::drawSelf(Renderer& renderer, const Affine& parentWorld, const Affine&, float opacity) const {
    if (count_ == 0 || !config_.texture) return;
    const BlendMode blend = blendOf(config_);
    Vertex* out = renderer.quads(*config_.texture, blend, count_);
    if (out == nullptr) return;
    const Color3B tint = color();
    QuadStyle style;
    style.tint = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, 1};
    style.opacity = opacity;
    style.premultiply = blend == BlendMode::Premultiplied;
    // A flipped picture swaps the two vertical texture coordinates, while the corners stay as they
    // are.
    style.top = config_.yFlipped ? 1.0f : 0.0f;
    style.bottom = 1.0f - style.top;
    style.output = &renderer.outputTransform();
    for (std::size_t i = 0; i < count_; ++i, out += 4) writeQuad(i, style, parentWorld, out);
}

}  // namespace engine

namespace engine {

std::size_t ParticleView::size() const { return emitter_->particleCount(); }
// Builds a new Particle on each access, so changing it does not change the emitter. An index may
// mean another particle after an update, as removeDead fills gaps from the end.
Particle ParticleView::operator[](std::size_t i) const { return emitter_->particle(i); }
Particle ParticleView::iterator::operator*() const { return emitter_->particle(index_); }

}  // namespace engine
