#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry.h"

namespace engine {

class IntervalAction;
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
    // A loop's pass under way takes the frame directly: true if it did (the loop goes on). The
    // node tries this before step().
    bool stepLoopedPass(Node& target, double dt);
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
    // A loop of one interval action names it here: while a pass of it is under way, the node's
    // loop hands the frame straight to it.
    void loopOver(IntervalAction* pass);

private:
    // One byte, so that a loop's pass is seen to be under way with a single test.
    enum class Phase : unsigned char { Idle, Running, Done };
    Phase phase_ = Phase::Idle;
    IntervalAction* loopedPass_ = nullptr;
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
    // A loop's direct path: takes the step and returns true, unless it would start or end the
    // pass (then it does nothing, and step() handles it). Only the simple actions have one.
    virtual bool stepWithinPass(Node& target, double dt) { return false; }

protected:
    double advance(Node& target, double dt) override;
    template <class Update>
    bool stepWithinPassBy(double dt, Update&& update) {
        return stepBefore(passEnd_, dt, [&](double q) { update(static_cast<float>(q < 0 ? 0.0 : q)); });
    }
    // The same, while the elapsed time stays below `end` (at most the pass's end), handing over
    // elapsed / duration, which may be a hair below 0.
    template <class Update>
    bool stepBefore(double end, double dt, Update&& update) {
        const double elapsed = elapsed_ + dt;
        if (!(elapsed < end) || !running()) {
            return false;
        }
        elapsed_ = elapsed;
        // intervalProgress() without its tests: here the duration is positive and elapsed below
        // it, so only the clamp at 0 can apply (a pass may start a hair early).
        update(elapsed / duration_);
        return true;
    }

    // Below this elapsed time a pass is under way.
    double passEnd() const { return passEnd_; }

private:
    double duration_;
    double elapsed_ = 0;
    // Below this a pass is under way; a pass of no time never is.
    double passEnd_ = duration_ > 0 ? duration_ - kDoneSlack : -std::numeric_limits<double>::infinity();
};

// The base of the simple interval actions: a loop's direct path calls their update() without
// going through the vtable.
template <class Derived>
class BasicInterval : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    bool stepWithinPass(Node& target, double dt) final {
        return stepWithinPassBy(dt, [&](float t) { static_cast<Derived*>(this)->Derived::update(target, t); });
    }
};

inline bool Action::stepLoopedPass(Node& target, double dt) {
    return loopedPass_ != nullptr && loopedPass_->stepWithinPass(target, dt);
}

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
