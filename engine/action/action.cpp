#include "action/action.h"

namespace engine {

void Action::reset() { phase_ = Phase::Idle; }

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
    update(target, intervalProgress(elapsed_, duration_));
    return 0;
}

}  // namespace engine
