#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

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
    bool isDone() const { return done_; }
    // Forgets progress so the action can run again (repeat), start values are captured anew.
    virtual void reset();
    // Total seconds, or a negative number for forever.
    virtual double duration() const = 0;

protected:
    virtual void start(Node& target) {}
    // Advances progress; sets done via finish() and returns the left-over time.
    virtual double advance(Node& target, double dt) = 0;
    void finish() { done_ = true; }

private:
    bool started_ = false;
    bool done_ = false;
};

// Has a duration; maps elapsed time to progress t in 0..1 and calls update(t).
class IntervalAction : public Action {
public:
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
ActionPtr repeatForever(IntervalPtr inner);

// The back-in-out curve (overshoot 1.70158 x 1.525).
float backInOut(float t);

}  // namespace engine
