#pragma once

#include <optional>

#include "action/action.h"
#include "action/spin.h"

namespace engine {

// Nearest multiple of 2^-16 degree; an integer conversion, not a library call (spins come in
// hundreds). Past 2^52 a double holds only whole numbers anyway.
double onGrid(double degrees);

// How far a turn by `angle` has gone at progress t: on the grid, and the angle itself at the end.
inline double turnedAt(double angle, float t) { return t == 1.0f ? angle : onGrid(angle * t); }

// Adds increments rather than setting the angle, so spins running together add their speeds.
// The applied total is kept on a grid of 2^-16 degree and ends on the angle itself, so the sums
// are exact in double: -100 then +100 comes back to the very start.
class RotateBy final : public IntervalAction {
public:
    RotateBy(double seconds, double angle) : IntervalAction(seconds), angle_(angle) {}
    void update(Node& target, float t) override;
    // This turn looped for ever, as a spin; none once it has started (the loop goes on from there).
    std::optional<Spin> spinForever() const;

protected:
    void start(Node&) override { applied_ = 0; }

private:
    double angle_;
    double applied_ = 0;
};

}  // namespace engine
