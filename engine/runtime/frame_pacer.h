#pragma once

namespace engine {

// Keeps the game to its frame interval on displays that call back faster (a 120 Hz phone, a
// 144 Hz monitor): of the platform's frame callbacks, it picks those at which a frame is due,
// at most one an interval and on average exactly one, whatever the display's rate.
class FramePacer {
public:
    explicit FramePacer(double interval) : interval_(interval) {}

    void setInterval(double interval) { interval_ = interval; }
    // Whether the callback at `now` (seconds, any steady clock) ticks and draws a frame.
    bool due(double now);
    // Seconds since the last due frame (the frame's dt), valid after due() returned true.
    double elapsed() const { return elapsed_; }
    // Seconds from `now` to the next due frame (0 when one is due now): how long a loop without
    // a display to pace it may sleep.
    double untilDue(double now) const;

private:
    double interval_;
    bool started_ = false;
    double next_ = 0;
    double last_ = 0;
    double elapsed_ = 0;
};

}  // namespace engine
