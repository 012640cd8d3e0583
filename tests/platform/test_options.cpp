// The command line of tiny-oven: the demo's options and the script's frames.
#include <gtest/gtest.h>

#include "common/options.h"

namespace {

struct Line {
    std::vector<std::string> args;
    bool ok;
    bool demo;
    int pizza;
};

class DemoOptions : public ::testing::TestWithParam<Line> {};

TEST_P(DemoOptions, Parse) {
    const platform::OptionsParse p = platform::parseOptions(GetParam().args);
    EXPECT_EQ(p.error.empty(), GetParam().ok) << p.error;
    if (GetParam().ok) {
        EXPECT_EQ(p.options.demo, GetParam().demo);
        EXPECT_EQ(p.options.pizza, GetParam().pizza);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, DemoOptions,
    ::testing::Values(Line{{"--headless", "--demo"}, true, true, 1},
                      Line{{"--headless", "--demo", "--pizza", "3"}, true, true, 3},
                      Line{{"--headless", "--demo", "--pizza", "5"}, false, false, 0},
                      Line{{"--headless", "--demo", "--pizza", "x"}, false, false, 0},
                      Line{{"--headless", "--demo", "--pizza"}, false, false, 0},
                      Line{{"--demo"}, false, false, 0},
                      Line{{"--headless", "--demo", "--script", "a.txt"}, false, false, 0},
                      Line{{"--headless"}, true, false, 1},
                      Line{{"--record", "session.txt"}, true, false, 1},
                      Line{{"--headless", "--record", "session.txt"}, false, false, 0}));

struct FramesLine {
    std::vector<std::string> args;
    bool ok;
};

class FramesOptions : public ::testing::TestWithParam<FramesLine> {};

// The frames are read from a script given on the line and written nowhere but stdout.
TEST_P(FramesOptions, Parse) {
    const platform::OptionsParse p = platform::parseOptions(GetParam().args);
    EXPECT_EQ(p.error.empty(), GetParam().ok) << p.error;
    if (GetParam().ok) {
        EXPECT_TRUE(p.options.framesJson);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, FramesOptions,
    ::testing::Values(FramesLine{{"--headless", "--script", "a.txt", "--frames-json"}, true},
                      FramesLine{{"--frames-json", "--headless", "--size", "540x960", "--script", "a.txt"}, true},
                      FramesLine{{"--script", "a.txt", "--frames-json"}, false},
                      FramesLine{{"--headless", "--frames-json"}, false},
                      FramesLine{{"--headless", "--demo", "--frames-json"}, false},
                      FramesLine{{"--headless", "--script", "a.txt", "--frames-json", "--trace", "t.jsonl"}, false},
                      FramesLine{{"--headless", "--script", "a.txt", "--frames-json", "--screenshots", "d"}, false}));

}  // namespace
