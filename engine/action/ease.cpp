#include "action/action.h"

namespace engine {

namespace {

// Runs the inner action's own update with an eased progress; its timing is the wrapper's.
class EaseBackInOut : public IntervalAction {
public:
    explicit EaseBackInOut(IntervalPtr inner) : IntervalAction(inner->duration()), inner_(std::move(inner)) {}

    void update(Node& target, float t) override { inner_->update(target, backInOut(t)); }
    void reset() override {
        IntervalAction::reset();
        inner_->reset();
    }

protected:
    void start(Node& target) override { inner_->startWith(target); }

private:
    IntervalPtr inner_;
};

}  // namespace

float backInOut(float t) {
    constexpr float overshoot = 1.70158f * 1.525f;
    if (t >= 1.0f) {
        return 1.0f;  // exactly on the target at the end
    }
    const float u = t * 2.0f;
    if (u < 1.0f) {
        return (u * u * ((overshoot + 1.0f) * u - overshoot)) / 2.0f;
    }
    const float v = u - 2.0f;
    return (v * v * ((overshoot + 1.0f) * v + overshoot)) / 2.0f + 1.0f;
}

IntervalPtr easeBackInOut(IntervalPtr inner) {
    if (!inner) {
        return nullptr;
    }
    return std::make_unique<EaseBackInOut>(std::move(inner));
}

}  // namespace engine
