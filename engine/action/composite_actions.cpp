// Sequence, repeat n and repeat forever: they step their children and pass on the left-over time.
// A forever loop of one rotate-by is a spin: the same steps on plain data.
#include <algorithm>

#include <nlohmann/json.hpp>
#include <cmath>
#include <limits>

#include "action/action.h"
#include "action/rotate_by.h"
#include "action/spin.h"
#include "scene/node.h"

namespace engine {

namespace {

// A forever loop whose pass is shorter than this makes one pass per frame: passes of next to no
// time would otherwise spin for a long while (or for ever) on one frame's time.
constexpr double kInstant = 1e-3;

double totalDuration(const std::vector<IntervalPtr>& steps) {
    double total = 0;
    for (const auto& s : steps) {
        total += s->duration();
    }
    return total;
}

class Sequence : public IntervalAction {
public:
    explicit Sequence(std::vector<IntervalPtr> steps) : IntervalAction(totalDuration(steps)), steps_(std::move(steps)) {}

    void reset() override {
        IntervalAction::reset();
        current_ = 0;
        for (auto& s : steps_) {
            s->reset();
        }
    }

    // Used under easing: puts the sequence at time t * duration, finishing the steps passed.
    void update(Node& target, float t) override {
        const double time = t * duration();
        double begin = 0;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            IntervalAction& s = *steps_[i];
            if (i >= current_) {
                s.startWith(target);
                current_ = i + 1;
            }
            const double length = s.duration();
            const bool last = i + 1 == steps_.size();
            if (time < begin + length || last) {
                s.update(target, length > 0 ? static_cast<float>((time - begin) / length) : 1.0f);
                return;
            }
            s.update(target, 1.0f);
            begin += length;
        }
    }

protected:
    double advance(Node& target, double dt) override {
        double remaining = dt;
        while (current_ < steps_.size()) {
            IntervalAction& s = *steps_[current_];
            remaining = s.step(target, remaining);
            if (!s.isDone()) {
                return 0;
            }
            ++current_;
        }
        finish();
        return remaining;
    }

private:
    std::vector<IntervalPtr> steps_;
    std::size_t current_ = 0;
};

class Repeat : public IntervalAction {
public:
    Repeat(IntervalPtr inner, int times)
        : IntervalAction(inner->duration() * std::max(times, 0)), inner_(std::move(inner)), times_(std::max(times, 0)) {}

    void reset() override {
        IntervalAction::reset();
        inner_->reset();
        passes_ = 0;
    }

    // Used under easing: pass k of n covers progress k/n .. (k+1)/n.
    void update(Node& target, float t) override {
        if (times_ == 0) {
            return;
        }
        const double position = static_cast<double>(t) * times_;
        const int pass = std::clamp(static_cast<int>(std::floor(position)), 0, times_ - 1);
        if (pass != easedPass_) {
            if (easedPass_ >= 0) {
                inner_->update(target, 1.0f);
            }
            inner_->reset();
            inner_->startWith(target);
            easedPass_ = pass;
        }
        inner_->update(target, static_cast<float>(position - pass));
    }

protected:
    void start(Node&) override { easedPass_ = -1; }

    double advance(Node& target, double dt) override {
        double remaining = dt;
        while (passes_ < times_) {
            remaining = inner_->step(target, remaining);
            if (!inner_->isDone()) {
                return 0;
            }
            if (++passes_ < times_) {
                inner_->reset();
            }
        }
        finish();
        return remaining;
    }

private:
    IntervalPtr inner_;
    int times_;
    int passes_ = 0;
    int easedPass_ = -1;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(IntervalPtr inner) : inner_(std::move(inner)) {}
    double duration() const override { return -1; }
    void reset() override {
        Action::reset();
        inner_->reset();
    }

protected:
    double advance(Node& target, double dt) override {
        double remaining = dt;
        for (;;) {
            remaining = inner_->step(target, remaining);
            if (!inner_->isDone()) {
                return 0;
            }
            inner_->reset();
            if (inner_->duration() < kInstant) {
                return 0;  // a pass that takes no time would loop without end
            }
        }
    }

private:
    IntervalPtr inner_;
};

}  // namespace

Spin::Spin(double seconds, double angle) : duration_(seconds), angle_(angle), roundAway_(angle >= 0 ? 0.5 : -0.5) {
    // Below 2^36 degrees a product with progress stays under onGrid()'s 2^52 limit. Progress
    // below 1 - 2^-24 can't round to 1 as a float.
    const bool onTheGrid = std::fabs(angle) < 0x1p36;
    const double passEnd = seconds > 0 ? seconds - IntervalAction::kDoneSlack : -std::numeric_limits<double>::infinity();
    insideEnd_ = onTheGrid ? std::min(passEnd, seconds * (1 - 0x1p-24)) : -std::numeric_limits<double>::infinity();
}

// RepeatForever::advance() over RotateBy's steps, as plain data.
double Spin::acrossPassEnd(double dt, double rotation) {
    double remaining = dt;
    for (;;) {
        elapsed_ += remaining;
        if (elapsed_ >= duration_ - IntervalAction::kDoneSlack) {
            rotation += angle_ - applied_;
            remaining = elapsed_ - duration_;
        } else {
            const double total = turnedAt(angle_, intervalProgress(elapsed_, duration_));
            rotation += total - applied_;
            applied_ = total;
            return rotation;
        }
        restart();
        if (duration_ < kInstant) {
            return rotation;  // a pass that takes no time would loop without end
        }
    }
}

void SpinAction::reset() {
    Action::reset();
    spin_.restart();
}

double SpinAction::advance(Node& target, double dt) {
    target.setRotation(spin_.turn(dt, target.rotationExact()));
    return 0;
}

IntervalPtr sequence(std::vector<IntervalPtr> steps) {
    std::erase(steps, nullptr);
    return std::make_unique<Sequence>(std::move(steps));
}

IntervalPtr repeat(IntervalPtr inner, int times) {
    if (!inner) {
        return nullptr;
    }
    return std::make_unique<Repeat>(std::move(inner), times);
}

ActionPtr repeatForever(IntervalPtr inner) {
    if (!inner) {
        return nullptr;
    }
    if (const auto* turn = dynamic_cast<const RotateBy*>(inner.get())) {
        if (std::optional<Spin> spin = turn->spinForever()) {
            return std::make_unique<SpinAction>(*spin);
        }
    }
    return std::make_unique<RepeatForever>(std::move(inner));
}

}  // namespace engine
