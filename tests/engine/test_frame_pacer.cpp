#include <gtest/gtest.h>

#include <cmath>

#include "runtime/frame_pacer.h"

namespace {

struct Paced {
    int frames = 0;
    double gameTime = 0;
    double longestGap = 0;
    double shortestGap = 1;
};

// `seconds` of a display calling back `hz` times a second, each callback `jitter` seconds off
// its time in turn (early, late).
Paced pace(double hz, double seconds, double jitter = 0) {
    engine::FramePacer pacer(1.0 / 60);
    Paced p;
    const int callbacks = static_cast<int>(std::lround(hz * seconds));
    for (int i = 0; i <= callbacks; ++i) {
        const double now = 100 + i / hz + (i % 2 ? jitter : -jitter);
        if (!pacer.due(now)) continue;
        ++p.frames;
        if (p.frames > 1) {
            p.gameTime += pacer.elapsed();
            p.longestGap = std::max(p.longestGap, pacer.elapsed());
            p.shortestGap = std::min(p.shortestGap, pacer.elapsed());
        }
    }
    return p;
}

}  // namespace

// Rubbing counts moves a frame, so a fast display must not let the game tick faster.
TEST(FramePacer, SixtyFramesASecondWhateverTheDisplaysRate) {
    struct Case {
        double hz;
        double jitter;
        int frames;  // in 10 s
    };
    const Case cases[] = {
        {60, 0, 601}, {60, 0.002, 601}, {120, 0, 601}, {120, 0.001, 601}, {144, 0, 601}, {90, 0, 601}, {240, 0, 601},
        {30, 0, 301},  // a slow display: every callback is a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hz << " Hz, jitter " << c.jitter);
        const Paced p = pace(c.hz, 10, c.jitter);
        EXPECT_NEAR(p.frames, c.frames, 1);
        // The frames' time is the time that passed: the game neither runs fast nor loses time.
        EXPECT_NEAR(p.gameTime, 10, 1.0 / c.hz + 2 * c.jitter + 1e-9);
        // However fast the display, never two frames within three quarters of an interval.
        EXPECT_GE(p.shortestGap, std::min(0.75 / 60, 1 / c.hz - 2 * c.jitter) - 1e-9);
    }
}

TEST(FramePacer, AStallStartsTheCountAgainInsteadOfCatchingUp) {
    engine::FramePacer pacer(1.0 / 60);
    const double hz = 120;
    int frames = 0;
    for (int i = 0; i < 240; ++i) frames += pacer.due(i / hz);
    // Half a second with no callback (the page hidden), then 120 Hz again.
    const double back = 240 / hz + 0.5;
    int after = 0;
    for (int i = 0; i < 12; ++i) after += pacer.due(back + i / hz);
    EXPECT_EQ(after, 6);  // one every other callback, no burst
    EXPECT_NEAR(frames, 120, 1);
}

TEST(FramePacer, SaysHowLongALoopWithoutADisplayMaySleep) {
    engine::FramePacer pacer(1.0 / 60);
    EXPECT_EQ(pacer.untilDue(5), 0);
    ASSERT_TRUE(pacer.due(5));
    EXPECT_NEAR(pacer.untilDue(5), 0.75 / 60, 1e-9);
    EXPECT_FALSE(pacer.due(5.005));
    EXPECT_TRUE(pacer.due(5 + 0.75 / 60));
}
