/*
 * Feeds sequences of touch phases to the touch translation and checks each answer: platform finger
 * ids become small ids of the game's own, and mouse events count as touches only from press to
 * lift. Each table runs against one object, so a row's answer depends on the rows before it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "common/touch_input.h"

using engine::TouchPhase;

TEST(TouchInput, FingersGetOurOwnIdsUntilTheyLift) {
    // Ids count up and are not reused: finger 900 gets 1 at first and 3 when it comes down again,
    // 2 having gone to finger 7.
    platform::FingerIds ids;
    const struct {
        const char* what;
        std::int64_t finger;
        TouchPhase phase;
        std::optional<int> id;
    } cases[] = {
        {"down before we were watching", 7, TouchPhase::Moved, std::nullopt},
        {"the first finger down", 900, TouchPhase::Began, 1},
        {"a second finger down", 7, TouchPhase::Began, 2},
        {"the first one moves", 900, TouchPhase::Moved, 1},
        {"the first one lifts", 900, TouchPhase::Ended, 1},
        {"and is gone", 900, TouchPhase::Moved, std::nullopt},
        {"the second one is cancelled", 7, TouchPhase::Cancelled, 2},
        {"and is gone too", 7, TouchPhase::Ended, std::nullopt},
        {"the same platform id again is a new finger", 900, TouchPhase::Began, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(ids.track(c.finger, c.phase), c.id) << c.what;
}

TEST(TouchInput, TheMouseIsAFingerOnlyWhilePressed) {
    platform::MouseFinger mouse;
    const struct {
        const char* what;
        TouchPhase phase;
        bool touch;
    } cases[] = {
        {"a hover", TouchPhase::Moved, false},
        {"a lift without a press", TouchPhase::Ended, false},
        {"the press", TouchPhase::Began, true},
        {"a drag", TouchPhase::Moved, true},
        {"the lift", TouchPhase::Ended, true},
        {"a hover after it", TouchPhase::Moved, false},
    };
    // The lift itself still counts as a touch; the pressed state ends only after it.
    for (const auto& c : cases) EXPECT_EQ(mouse.accept(c.phase), c.touch) << c.what;
}
