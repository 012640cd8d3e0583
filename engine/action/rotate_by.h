#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "action/action.h"
#include "scene/node.h"

namespace engine {

// Nearest multiple of 2^-16 degree; an integer conversion, not a library call (spins come in
// hundreds). Past 2^52 a double holds only whole numbers anyway.
double onGrid(double degrees);

// Adds increments rather than setting the angle, so spins running together add their speeds.
// The applied total is kept on a grid of 2^-16 degree and ends on the angle itself, so the sums
// are exact in double: -100 then +100 comes back to the very start.
class RotateBy final : public IntervalAction {
public:
    RotateBy(double seconds, double angle);
    void update(Node& target, float t) override;
    bool stepWithinPass(Node& target, double dt) override { return stepSpin(target, dt); }

    // A spin's frame inside a pass, inlined into the node's loop (spins come in hundreds): the
    // arithmetic of update() where none of its edge cases can arise, so the very same angles.
    bool stepSpin(Node& target, double dt) {
        return stepBefore(spinEnd_, dt, [&](double q) {
            // -0 and +0 give the same total here, so the clamp at 0 can be a max.
            const float t = static_cast<float>(q > 0 ? q : 0.0);
            const double total = static_cast<double>(static_cast<std::int64_t>(angle_ * t * kGrid + roundAway_)) / kGrid;
            target.rotateBy(total - applied_);
            applied_ = total;
        });
    }

protected:
    void start(Node&) override { applied_ = 0; }

private:
    static constexpr double kGrid = 65536.0;
    double angle_;
    double applied_ = 0;
    // Half a grid step away from zero: the angle's sign is the product's (progress is >= 0).
    double roundAway_;
    // Where stepSpin() leaves the frame to the general path: before float progress could round
    // up to 1, and never for angles so large that onGrid() keeps them as they are.
    double spinEnd_;
};

}  // namespace engine
