#include "runtime/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {

// A callback this much of an interval early still takes the frame: displays near the frame rate
// jitter, and a 144 Hz callback lands at most 40% of an interval from a due time.
constexpr double kEarly = 0.25;

}  // namespace

bool FramePacer::due(double now) {
    if (!started_) {
        started_ = true;
        last_ = now;
        next_ = now + interval_;
        elapsed_ = interval_;
        return true;
    }
    if (now < next_ - kEarly * interval_) return false;
    elapsed_ = now - last_;
    last_ = now;
    next_ += interval_;
    // A stall (the page hidden, a slow frame): start the count again rather than catching up.
    if (next_ <= now) next_ = now + interval_;
    return true;
}

double FramePacer::untilDue(double now) const {
    return started_ ? std::max(0.0, next_ - kEarly * interval_ - now) : 0.0;
}

}  // namespace engine
