#include "engine/action/action.h"

#include <algorithm>

namespace engine {

namespace {
// An interval counts as done this close to its end: float frame times do not sum exactly.
constexpr double kDoneSlack = 1e-6;
}  // namespace

double Action::step(Node& target, double dt) {
    if (done_) {
        return dt;
    }
    if (!started_) {
        started_ = true;
        start(target);
    }
    return advance(target, dt);
}

void Action::reset() {
    started_ = false;
    done_ = false;
}

void IntervalAction::reset() {
    Action::reset();
    elapsed_ = 0;
}

double IntervalAction::advance(Node& target, double dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kDoneSlack) {
        update(target, 1.0f);
        finish();
        // May be a hair below zero: the next action then starts that much earlier, so no drift.
        return elapsed_ - duration_;
    }
    const double t = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0, 1.0) : 0.0;
    update(target, static_cast<float>(t));
    return 0;
}

}  // namespace engine
