#pragma once

#include <cstdint>

#include "action/action.h"

namespace engine {

// A forever loop of one rotate-by as plain data. Stirring starts hundreds at once, so a node
// keeps its spins in an array and turns them in one loop. The angles are the very ones a loop of
// RotateBy actions gives: the same 2^-16 degree grid, the same pass ends.
class Spin {
public:
    Spin(double seconds, double angle);

    // One frame: returns `rotation` with this spin's increment added.
    double turn(double dt, double rotation) {
        const double elapsed = elapsed_ + dt;
        if (!(elapsed < insideEnd_)) {
            return acrossPassEnd(dt, rotation);
        }
        // Inside the pass the grid's rounding is a single conversion, and progress stays below 1.
        elapsed_ = elapsed;
        const double q = elapsed / duration_;
        // -0 and +0 give the same total here, so the clamp at 0 can be a max.
        const float t = static_cast<float>(q > 0 ? q : 0.0);
        const double total = static_cast<double>(static_cast<std::int64_t>(angle_ * t * kGrid + roundAway_)) / kGrid;
        rotation += total - applied_;
        applied_ = total;
        return rotation;
    }
    // Back to the start of a pass.
    void restart() {
        elapsed_ = 0;
        applied_ = 0;
    }

private:
    static constexpr double kGrid = 65536.0;
    // Frames that reach a pass's end, or that the shortcut above cannot take, as the actions do it.
    double acrossPassEnd(double dt, double rotation);

    double elapsed_ = 0;  // into the pass
    double applied_ = 0;  // of the pass's angle so far, on the grid
    // Below this elapsed time turn() takes its shortcut: before float progress could round up
    // to 1, and never for angles so large that onGrid() keeps them as they are.
    double insideEnd_;
    double duration_;
    double angle_;
    // Half a grid step away from zero: the angle's sign is the product's (progress is >= 0).
    double roundAway_;
};

// Turns the spins of [first, last) in order: returns `rotation` with their increments added.
inline double turnSpins(Spin* first, Spin* last, double dt, double rotation) {
    for (Spin* s = first; s != last; ++s) {
        rotation = s->turn(dt, rotation);
    }
    return rotation;
}

// What repeatForever() makes of a rotate-by. A node that runs it takes the spin out and keeps
// it as data; stepped as an action, it turns its target just the same.
class SpinAction final : public Action {
public:
    explicit SpinAction(Spin spin) : spin_(spin) {}
    const Spin& spin() const { return spin_; }
    double duration() const override { return -1; }
    void reset() override;

protected:
    double advance(Node& target, double dt) override;

private:
    Spin spin_;
};

}  // namespace engine
