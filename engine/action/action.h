#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace engine {

class Node;

// An action runs on one node and is advanced every frame by dt. Interval actions capture their
// start values on their first step and end exactly on their target.
class Action {
public:
    virtual ~Action() = default;

    // Advances by dt seconds; returns the time left over once the action is done (0 otherwise),
    // so a sequence hands it to its next child and nothing drifts.
    double step(Node& target, double dt);
    bool isDone() const { return phase_ == Phase::Done; }
    // Forgets progress so the action can run again (repeat), start values are captured anew.
    virtual void reset();
    // Total seconds, or a negative number for forever.
    virtual double duration() const = 0;

protected:
    virtual void start(Node& target) {}
    // Advances progress; sets done via finish() and returns the left-over time.
    virtual double advance(Node& target, double dt) = 0;
    void finish() { phase_ = Phase::Done; }
    // Started and not done.
    bool running() const { return phase_ == Phase::Running; }

private:
    enum class Phase : unsigned char { Idle, Running, Done };
    Phase phase_ = Phase::Idle;
};

// Progress 0..1 of an interval of `duration` seconds, `elapsed` seconds in.
inline float intervalProgress(double elapsed, double duration) {
    return static_cast<float>(duration > 0 ? std::clamp(elapsed / duration, 0.0, 1.0) : 0.0);
}

// Has a duration; maps elapsed time to progress t in 0..1 and calls update(t).
class IntervalAction : public Action {
public:
    // An interval counts as done this close to its end: float frame times do not sum exactly.
    static constexpr double kDoneSlack = 1e-6;

    explicit IntervalAction(double duration) : duration_(duration) {}
    double duration() const override { return duration_; }
    void reset() override;
    // Progress 0..1 (easing wrappers call it with an eased t).
    virtual void update(Node& target, float t) = 0;
    // Start values are captured here (also by easing wrappers).
    void startWith(Node& target) { start(target); }

protected:
    double advance(Node& target, double dt) override;

private:
    double duration_;
    double elapsed_ = 0;
};

inline double Action::step(Node& target, double dt) {
    if (phase_ == Phase::Done) {
        return dt;
    }
    if (phase_ == Phase::Idle) {
        phase_ = Phase::Running;
        start(target);
    }
    return advance(target, dt);
}

using ActionPtr = std::unique_ptr<Action>;
using IntervalPtr = std::unique_ptr<IntervalAction>;

// --- factories
IntervalPtr moveTo(float seconds, Vec2 target);
IntervalPtr scaleTo(float seconds, float scale);
IntervalPtr scaleTo(float seconds, float scaleX, float scaleY);
IntervalPtr rotateTo(float seconds, float degrees);
// Adds its angle in increments, so concurrent rotate-bys add their speeds.
IntervalPtr rotateBy(float seconds, float degrees);
IntervalPtr fadeIn(float seconds);
IntervalPtr fadeOut(float seconds);
IntervalPtr fadeTo(float seconds, int opacity);
IntervalPtr delay(float seconds);
// Pictures by file name, `frameDelay` seconds each; leaves the last picture showing.
IntervalPtr animate(std::vector<std::string> files, float frameDelay);
IntervalPtr easeBackInOut(IntervalPtr inner);

IntervalPtr sequence(std::vector<IntervalPtr> steps);
template <class... A>
IntervalPtr sequence(A... steps) {
    std::vector<IntervalPtr> v;
    (v.push_back(std::move(steps)), ...);
    return sequence(std::move(v));
}
IntervalPtr repeat(IntervalPtr inner, int times);
// A forever loop of one rotate-by is a spin, which its node keeps as plain data.
ActionPtr repeatForever(IntervalPtr inner);

// The back-in-out curve (overshoot 1.70158 x 1.525).
float backInOut(float t);

}  // namespace engine
