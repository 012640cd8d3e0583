// The command line of tiny-oven: the demo's options and the script's frames.
#include <gtest/gtest.h>

#include "common/options.h"

namespace {

// One command line and what parsing it should give. demo and pizza are compared just when ok is
// true, so the false and 0 in refused rows are fillers.
struct Line {
    std::vector<std::string> args;
    bool ok;
    bool demo;
    int pizza;
};

class DemoOptions : public ::testing::TestWithParam<Line> {};

TEST_P(DemoOptions, Parse) {
    const platform::OptionsParse p = platform::parseOptions(GetParam().args);
    // An empty error is how parseOptions reports success; the text is printed on a mismatch to
    // show which rule refused the line.
    EXPECT_EQ(p.error.empty(), GetParam().ok) << p.error;
    if (GetParam().ok) {
        EXPECT_EQ(p.options.demo, GetParam().demo);
        EXPECT_EQ(p.options.pizza, GetParam().pizza);
    }
}

// The pizza is 1 unless chosen, even without the demo. 3 is accepted, while 5, a word and a
// missing value are refused. The demo needs --headless and cannot be combined with a script;
// --record goes without --headless and is refused with it; --reads is refused without it.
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
                      Line{{"--headless", "--record", "session.txt"}, false, false, 0},
                      Line{{"--reads", "reads.txt"}, false, false, 0}));

// As Line, but with one expectation: an accepted row must have framesJson set, so the row needs no
// value for it.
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

// The first two rows show that the order of the options is free and that --size may join them. The
// others break one condition at a time: no --headless, no script, the demo in place of a script,
// and then --trace, --screenshots or --reads as a second output.
INSTANTIATE_TEST_SUITE_P(
    Options, FramesOptions,
    ::testing::Values(FramesLine{{"--headless", "--script", "a.txt", "--frames-json"}, true},
                      FramesLine{{"--frames-json", "--headless", "--size", "540x960", "--script", "a.txt"}, true},
                      FramesLine{{"--script", "a.txt", "--frames-json"}, false},
                      FramesLine{{"--headless", "--frames-json"}, false},
                      FramesLine{{"--headless", "--demo", "--frames-json"}, false},
                      FramesLine{{"--headless", "--script", "a.txt", "--frames-json", "--trace", "t.jsonl"}, false},
                      FramesLine{{"--headless", "--script", "a.txt", "--frames-json", "--screenshots", "d"}, false},
                      FramesLine{{"--headless", "--script", "a.txt", "--frames-json", "--reads", "r.txt"}, false}));

}  // namespace

// An output that is the script being read, or another output's file, is refused before anything
// runs: a slip on the command line never overwrites the script.
TEST(OutputClash, AnOutputIsNeitherTheScriptNorAnotherOutput) {
    // Paths are matched by where they lead, not by spelling: ./s.txt clashes with s.txt, and
    // out/../out with out. The message still quotes the path as typed. The clash holds between two
    // outputs as well as between an output and the script.
    const struct {
        std::vector<std::string> args;
        const char* says;  // nullptr: no clash
    } cases[] = {
        {{"--headless", "--script", "s.txt", "--trace", "t.jsonl", "--screenshots", "shots"}, nullptr},
        {{"--headless", "--script", "s.txt", "--trace", "s.txt"}, "--trace s.txt is the script being read"},
        {{"--headless", "--script", "s.txt", "--trace", "./s.txt"}, "--trace ./s.txt is the script being read"},
        {{"--headless", "--script", "s.txt", "--screenshots", "s.txt"}, "--screenshots s.txt is the script"},
        {{"--record", "r.txt", "--trace", "r.txt"}, "--trace and --record name the same file r.txt"},
        {{"--headless", "--trace", "out", "--screenshots", "out/../out"}, "--trace and --screenshots name the same"},
        {{"--headless", "--script", "s.txt", "--reads", "s.txt"}, "--reads s.txt is the script being read"},
        {{"--headless", "--trace", "r.txt", "--reads", "r.txt"}, "--trace and --reads name the same file r.txt"},
    };
    for (const auto& c : cases) {
        const platform::OptionsParse p = platform::parseOptions(c.args);
        // These lines are well formed as far as the parser goes; the clash is found by a separate
        // call on the parsed options. A caller that checks error alone would miss it.
        ASSERT_TRUE(p.error.empty()) << p.error;
        const auto clash = platform::outputClash(p.options);
        if (c.says == nullptr) {
            EXPECT_FALSE(clash) << *clash;
        } else {
            ASSERT_TRUE(clash) << c.says;
            // Searching backwards from position 0 can match at index 0 or nowhere, so this tests a
            // prefix. A row may therefore give just the beginning of the message.
            EXPECT_EQ(clash->rfind(c.says, 0), 0u) << *clash;
        }
    }
}

// The remark travels in notice, apart from error, and is empty once --demo gives the pizza a use.
TEST(OutputClash, APizzaWithoutTheDemoIsSaidToDoNothing) {
    EXPECT_EQ(platform::parseOptions({"--headless", "--pizza", "2"}).notice,
              "--pizza chooses the demo's pizza; without --demo it does nothing");
    EXPECT_EQ(platform::parseOptions({"--headless", "--demo", "--pizza", "2"}).notice, "");
}
