/*
 * Compares the default window placement with worked rectangles for several screens, then checks
 * that the window with its borders stays inside the usable area.
 */
#include <gtest/gtest.h>

#include "sdl/window_loop.h"

TEST(WindowPlacement, TheLargest3By4WindowWithItsDecorationsFitsTheUsableArea) {
    // In the first row 1053 less 37 above and 1 below leaves 1015 high, and three quarters of that
    // is 761 wide. (1920 - 761 - 2) / 2 rounds down to 578, and the left border makes x 579.
    const struct {
        const char* what;
        SDL_Rect usable;
        platform::Borders borders;
        SDL_Rect place;
    } cases[] = {
        {"a panel above and a title bar", {0, 27, 1920, 1053}, {37, 1, 1, 1}, {579, 64, 761, 1015}},
        {"no window manager", {0, 0, 1920, 1080}, {}, {555, 0, 810, 1080}},
        {"a portrait screen: the width decides", {0, 0, 800, 1280}, {}, {0, 107, 799, 1066}},
        {"a second screen to the right", {1920, 0, 1280, 1024}, {30, 0, 0, 0}, {2187, 30, 745, 994}},
        {"decorations bigger than the screen", {0, 0, 10, 10}, {40, 40, 40, 40}, {40, 40, 1, 1}},
    };
    // The last row cannot fit, so it expects a 1x1 window and skips the containment checks.
    for (const auto& c : cases) {
        const SDL_Rect p = platform::defaultWindowPlacement(c.usable, c.borders);
        EXPECT_EQ(p.x, c.place.x) << c.what;
        EXPECT_EQ(p.y, c.place.y) << c.what;
        EXPECT_EQ(p.w, c.place.w) << c.what;
        EXPECT_EQ(p.h, c.place.h) << c.what;
        // The whole window, decorations and all, stays inside the usable area.
        if (c.usable.w > 100) {
            EXPECT_GE(p.x - c.borders.left, c.usable.x) << c.what;
            EXPECT_GE(p.y - c.borders.top, c.usable.y) << c.what;
            EXPECT_LE(p.x + p.w + c.borders.right, c.usable.x + c.usable.w) << c.what;
            EXPECT_LE(p.y + p.h + c.borders.bottom, c.usable.y + c.usable.h) << c.what;
        }
    }
}
