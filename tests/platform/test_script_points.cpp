/*
 * Checks the conversion of script points, which span 768 x 1024 at every view size, into drawing
 * points and view pixels, and then the way back from the pixels to both. The same ViewPolicy fit
 * serves both directions, so they must agree.
 */
#include <gtest/gtest.h>

#include "headless/runner.h"

TEST(ScriptPoints, DesignPointsBecomeViewPixelsAtEverySize) {
    const struct {
        engine::Size view;
        // On the narrow view x shrinks by 576 / 768 while y keeps its value: script x 100 becomes
        // 75 points, then 75 * 1.875 = 140.625 pixels. The pixel y is flipped: (1024 - 200) *
        // 1.875 = 1545.
        engine::Vec2 script;
        engine::Vec2 drawing;
        engine::Vec2 pixels;
    } cases[] = {
        // 768x1024: one point is one pixel, y flipped.
        {{768, 1024}, {0, 0}, {0, 0}, {0, 1024}},
        {{768, 1024}, {768, 1024}, {768, 1024}, {768, 0}},
        {{768, 1024}, {100, 200}, {100, 200}, {100, 824}},
        // 1080x1920: scale 1.875, visible 576 x 1024 points.
        {{1080, 1920}, {768, 1024}, {576, 1024}, {1080, 0}},
        {{1080, 1920}, {384, 512}, {288, 512}, {540, 960}},
        {{1080, 1920}, {100, 200}, {75, 200}, {140.625f, 1545}},
    };
    for (const auto& c : cases) {
        engine::ViewPolicy policy;
        policy.viewPixels = c.view;
        const engine::Vec2 drawing = platform::scriptPointToDrawing(c.script, policy.fit());
        const engine::Vec2 pixels = platform::scriptPointToView(c.script, policy.fit());
        EXPECT_FLOAT_EQ(drawing.x, c.drawing.x) << c.view.width;
        EXPECT_FLOAT_EQ(drawing.y, c.drawing.y) << c.view.width;
        EXPECT_FLOAT_EQ(pixels.x, c.pixels.x) << c.view.width;
        EXPECT_FLOAT_EQ(pixels.y, c.pixels.y) << c.view.width;
        // And back, as the runtime converts a touch.
        const engine::Vec2 back = policy.viewToDrawing(pixels);
        EXPECT_NEAR(back.x, c.drawing.x, 1e-3);
        EXPECT_NEAR(back.y, c.drawing.y, 1e-3);
        const engine::Vec2 script = platform::viewToScriptPoint(pixels, policy.fit());
        EXPECT_NEAR(script.x, c.script.x, 1e-3);
        EXPECT_NEAR(script.y, c.script.y, 1e-3);
    }
}
