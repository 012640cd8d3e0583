// The actions that interpolate one property of a node, and the delay.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "action/action.h"
#include "action/rotate_by.h"
#include "scene/node.h"

namespace engine {

namespace {

// Negative seconds become 0, and so does NaN, as the comparison in max fails. A zero interval ends
// on its first step with t = 1.
double nonNegative(float seconds) { return std::max(0.0, static_cast<double>(seconds)); }

// Ends exactly on `to` (start + (to - start) * 1 need not be `to` in float); eased progress
// may run past 1 and then overshoots.
float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }

// Sets an absolute position each update from the one captured at the start, so changes others make
// to the position meanwhile are overwritten.
class MoveTo final : public IntervalAction {
public:
    MoveTo(double seconds, Vec2 to) : IntervalAction(seconds), to_(to) {}
    void update(Node& target, float t) override {
        target.setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
    }

protected:
    void start(Node& target) override { from_ = target.position(); }

private:
    Vec2 to_;
    Vec2 from_;
};

// Each axis runs from its own captured start, so a node scaled unevenly reaches both targets at
// the same moment.
class ScaleTo final : public IntervalAction {
public:
    ScaleTo(double seconds, float sx, float sy) : IntervalAction(seconds), toX_(sx), toY_(sy) {}
    void update(Node& target, float t) override {
        target.setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
    }

protected:
    void start(Node& target) override {
        fromX_ = target.scaleX();
        fromY_ = target.scaleY();
    }

private:
    float toX_, toY_;
    float fromX_ = 1, fromY_ = 1;
};

// Straight from the start angle to the target, no wrapping: it ends on the very angle asked for.
class RotateTo final : public IntervalAction {
public:
    RotateTo(double seconds, double to) : IntervalAction(seconds), to_(to) {}
    void update(Node& target, float t) override {
        // From 350 to 10 the node turns back through 340 degrees, not on through 20.
        target.setRotation(t == 1.0f ? to_ : from_ + (to_ - from_) * t);
    }

protected:
    void start(Node& target) override { from_ = target.rotationExact(); }

private:
    double to_;
    double from_ = 0;
};

// Never shows the target value before the end: the value is rounded towards the start.
class FadeTo final : public IntervalAction {
public:
    FadeTo(double seconds, int to) : IntervalAction(seconds), to_(std::clamp(to, 0, 255)) {}
    void update(Node& target, float t) override {
        if (t == 1.0f) {
            target.setOpacity(to_);
            return;
        }
        const float value = static_cast<float>(from_) + static_cast<float>(to_ - from_) * t;
        // Halfway from 0 to 255 is 127.5: fading in shows 127, fading out shows 128.
        target.setOpacity(static_cast<int>(to_ > from_ ? std::floor(value) : std::ceil(value)));
    }

protected:
    void start(Node& target) override { from_ = target.opacity(); }

private:
    int to_;
    int from_ = 255;
};

// Does nothing to the node; the base class's elapsed time is the whole effect.
class Delay final : public IntervalAction {
public:
    explicit Delay(double seconds) : IntervalAction(seconds) {}
    void update(Node&, float) override {}
};

}  // namespace

double onGrid(double degrees) {
    const double scaled = degrees * 65536.0;
    // Written as a negated less-than so that NaN also returns here; converting it, or a value too
    // large for the integer, would be undefined.
    if (!(std::fabs(scaled) < 0x1p52)) {
        return degrees;
    }
    // The cast drops the fraction, so adding half a step away from zero first rounds to nearest:
    // 0.00001 degree scales to about 0.655, becomes 1.155, then 1, one grid step.
    return static_cast<double>(static_cast<std::int64_t>(scaled + (scaled >= 0 ? 0.5 : -0.5))) / 65536.0;
}

// Turning by 90, t = 0.25 adds 22.5 and t = 0.5 adds another 22.5, as 45 less the 22.5 already
// applied. When easing moves progress backwards the increment changes sign and takes the excess
// back.
void RotateBy::update(Node& target, float t) {
    const double total = turnedAt(angle_, t);
    target.rotateBy(total - applied_);
    applied_ = total;
}

std::optional<Spin> RotateBy::spinForever() const {
    // A new Spin begins at elapsed time 0 with nothing applied, so progress already made would be
    // lost.
    if (running() || isDone()) {
        return std::nullopt;
    }
    return Spin(duration(), angle_);
}

IntervalPtr moveTo(float seconds, Vec2 target) { return std::make_unique<MoveTo>(nonNegative(seconds), target); }
IntervalPtr scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }
IntervalPtr scaleTo(float seconds, float scaleX, float scaleY) {
    return std::make_unique<ScaleTo>(nonNegative(seconds), scaleX, scaleY);
}
IntervalPtr rotateTo(float seconds, float degrees) { return std::make_unique<RotateTo>(nonNegative(seconds), degrees); }
IntervalPtr rotateBy(float seconds, float degrees) { return std::make_unique<RotateBy>(nonNegative(seconds), degrees); }
// Fades from the opacity the node has when the action starts, which need not be 0.
IntervalPtr fadeIn(float seconds) { return fadeTo(seconds, 255); }
IntervalPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }
IntervalPtr fadeTo(float seconds, int opacity) { return std::make_unique<FadeTo>(nonNegative(seconds), opacity); }
IntervalPtr delay(float seconds) { return std::make_unique<Delay>(nonNegative(seconds)); }

}  // namespace engine
