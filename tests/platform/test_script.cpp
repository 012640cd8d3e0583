/*
 * Checks the script text format from the single line up to the frames it plays. parseScriptLine
 * turns one line into nothing, a command or an error, and knows nothing of the lines around it.
 * parseScript runs over a whole text, adds line numbers and follows whether the finger is down, so
 * a line that is good alone can still fail there. scriptTimeline then lays the parsed commands out
 * on frames at 60 a second, and the expected frame numbers below follow from that rate. Most tests
 * are tables of cases run through one loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "headless/script.h"

using platform::ParsedLine;
using platform::ScriptCommand;
using platform::ScriptLineError;
using Op = ScriptCommand::Op;

namespace {

// args holds just the numbers, in the order written. name stays empty for commands that carry no
// picture name.
struct Good {
    const char* line;
    Op op;
    std::vector<double> args;
    const char* name;
};

// A part of the message is enough, so the wording around it may change without breaking a case.
struct Bad {
    const char* line;
    const char* message;  // a part of the error
};

}  // namespace

TEST(ScriptLine, GoodLinesGiveTheirCommand) {
    // Besides one line for each command, the rows cover loose spelling: leading blanks, tabs
    // between words, a trailing comment, a carriage return at the end, a plus sign and a number
    // that starts with its point.
    const Good cases[] = {
        {"wait 1.5", Op::Wait, {1.5}, ""},
        {"wait 0", Op::Wait, {0}, ""},
        {"wait .5", Op::Wait, {0.5}, ""},
        {"  down 100 200  # the flour", Op::Down, {100, 200}, ""},
        {"move -5 1024.5", Op::Move, {-5, 1024.5}, ""},
        {"up", Op::Up, {}, ""},
        {"glide 10 20 0.5", Op::Glide, {10, 20, 0.5}, ""},
        {"circle 384 400 80 2", Op::Circle, {384, 400, 80, 2}, ""},
        {"drag\t1 2\t3 4 0.25", Op::Drag, {1, 2, 3, 4, 0.25}, ""},
        {"tap +384 512\r", Op::Tap, {384, 512}, ""},
        {"shot stage1-start_2.a", Op::Shot, {}, "stage1-start_2.a"},
        {"background", Op::Background, {}, ""},
        {"foreground", Op::Foreground, {}, ""},
        {"dump", Op::Dump, {}, ""},
        {"resize 540 960", Op::Resize, {540, 960}, ""},
        {"frame 0.0166", Op::Frame, {0.0166}, ""},
    };
    for (const Good& c : cases) {
        const ParsedLine parsed = platform::parseScriptLine(c.line);
        const auto* command = std::get_if<ScriptCommand>(&parsed);
        // Stops the whole test at the first line that gives no command, because the checks below
        // follow the pointer.
        ASSERT_NE(command, nullptr) << c.line;
        EXPECT_EQ(command->op, c.op) << c.line;
        // The doubles are compared exactly, so 0.0166 must be read as the same double the compiler
        // makes of the literal.
        EXPECT_EQ(command->args, c.args) << c.line;
        EXPECT_EQ(command->name, c.name) << c.line;
    }
}

TEST(ScriptLine, BlankAndCommentLinesAreNothing) {
    // Such a line is neither a command nor an error, which lets a script hold notes and gaps. The
    // last case shows that a command behind the # is not read.
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # wait 1"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(platform::parseScriptLine(line))) << line;
    }
}

TEST(ScriptLine, BadLinesSayWhatIsWrong) {
    // Command names are case-sensitive, and a number must use up its whole word, so 1s fails
    // instead of being read as 1. nan and inf are refused although strtod would take them. A
    // picture name may hold a dot, as in the good case above, but may not begin with one or hold a
    // slash.
    const Bad cases[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "wait takes 1 number, got 0"},
        {"wait 1 2", "wait takes 1 number, got 2"},
        {"wait -1", "must not be negative"},
        {"wait 1s", "'1s' is not a number"},
        {"wait nan", "'nan' is not a number"},
        {"wait inf", "'inf' is not a number"},
        {"down 100", "down takes 2 numbers, got 1"},
        {"tap 1,2 3", "'1,2' is not a number"},
        {"up 3", "up takes 0 numbers"},
        {"circle 1 2 -3 1", "radius must not be negative"},
        {"glide 1 2 -0.5", "must not be negative"},
        {"shot", "shot takes one picture name"},
        {"shot a b", "shot takes one picture name"},
        {"shot ../escape", "must be letters"},
        {"shot /tmp/x", "must be letters"},
        {"shot .hidden", "must be letters"},
        {"resize 540", "resize takes 2 numbers, got 1"},
        {"resize 0 960", "must be a whole number 1 to 8192"},
        {"resize 540.5 960", "must be a whole number 1 to 8192"},
        {"resize 540 9000", "must be a whole number 1 to 8192"},
        {"frame", "frame takes a time in seconds first"},
        {"frame -0.1", "frame takes a time in seconds first"},
        {"frame 0.1 hop 0 1 2", "'hop' is not down, move or up"},
        {"frame 0.1 down 0 1", "down takes ID X Y"},
        {"frame 0.1 down 1.5 1 2", "must be a whole number 0 to 1000000"},
        {"frame 0.1 move 0 x 2", "move needs two numbers"},
        {"frame 90000", "frame: time must be at most 86400"},
        {"frame 0.1 up 0 1 2e6", "coordinate must be within 1000000"},
        {"wait 86400.01", "wait: time in seconds must be at most 86400 (24 hours)"},
        {"wait 2e17", "must be at most 86400"},
        {"drag 1 2 3 4 1e9", "must be at most 86400"},
        {"circle 1 2 3 100000", "must be at most 86400"},
        {"circle 1 2 1e7 1", "radius must be within 1000000"},
        {"tap -1e300 5", "coordinate must be within 1000000"},
    };
    for (const Bad& c : cases) {
        const ParsedLine parsed = platform::parseScriptLine(c.line);
        const auto* error = std::get_if<ScriptLineError>(&parsed);
        ASSERT_NE(error, nullptr) << c.line;
        // find gives npos when the expected part is missing, so anything else is a match.
        EXPECT_NE(error->message.find(c.message), std::string::npos) << c.line << " -> " << error->message;
    }
}

TEST(ScriptLine, AFrameCarriesItsTouchesInOrder) {
    using Phase = ScriptCommand::FrameTouch::Phase;
    // Three touches of two fingers are mixed on purpose: they must come out in the written order,
    // not grouped by finger. Finger 3 moves without a down, and the line still parses because one
    // line alone has no finger state to check against.
    const ParsedLine parsed = platform::parseScriptLine("frame 0.016666668 down 0 10 20 move 3 -1.5 1030 up 0 11 21");
    const auto* command = std::get_if<ScriptCommand>(&parsed);
    ASSERT_NE(command, nullptr);
    // The time is the sole entry in args; the numbers of the touches go into touches instead.
    EXPECT_EQ(command->args, std::vector<double>{0.016666668});
    ASSERT_EQ(command->touches.size(), 3u);
    EXPECT_EQ(command->touches[0].phase, Phase::Down);
    EXPECT_EQ(command->touches[1].phase, Phase::Move);
    EXPECT_EQ(command->touches[1].id, 3);
    EXPECT_EQ(command->touches[1].x, -1.5);
    EXPECT_EQ(command->touches[1].y, 1030);
    EXPECT_EQ(command->touches[2].phase, Phase::Up);
}

TEST(ScriptLine, LimitsAreInclusive) {
    // Each value is the largest its rule lets through. The error tests hold the other side:
    // 86400.01 seconds and a name of 252 characters are refused.
    for (const char* line : {"wait 86400", "tap -1000000 1000000", "shot " /* 251 characters follow */}) {
        std::string text = line;
        // The bare "shot " is filled up here to a name of exactly 251 letters.
        if (text == "shot ") text += std::string(251, 'a');
        EXPECT_TRUE(std::holds_alternative<ScriptCommand>(platform::parseScriptLine(text))) << text;
    }
}

// Error lines show at most 80 characters of the input, with control characters (and a BOM) escaped.
TEST(ScriptLine, ErrorsQuoteTheInputShortAndEscaped) {
    const struct {
        // A std::string rather than a char pointer, because one case has a zero byte in the
        // middle. Its length of 7 is given by hand, or the text would end after "wa".
        std::string line;
        std::string quote;
    } cases[] = {
        {"\x1b[2Jwait 1", "unknown command '\\x1b[2Jwait'"},
        {"\xef\xbb\xbfwait 1", "unknown command '\\xef\\xbb\\xbfwait'"},
        {std::string("wa\0it 1", 7), "unknown command 'wa\\x00it'"},
        {"wait 1\x7f", "wait: '1\\x7f' is not a number"},
        {"shot " + std::string(252, 'b'), "shot name '" + std::string(80, 'b') + "...' is longer than 251 characters"},
        {std::string(1 << 20, 'x'), "unknown command '" + std::string(80, 'x') + "...' (known:"},
    };
    for (const auto& c : cases) {
        const ParsedLine parsed = platform::parseScriptLine(c.line);
        const auto* error = std::get_if<ScriptLineError>(&parsed);
        ASSERT_NE(error, nullptr) << c.quote;
        EXPECT_NE(error->message.find(c.quote), std::string::npos) << error->message;
        // The last case is a word of 1048576 characters, so this fails if the input reaches the
        // message uncut.
        EXPECT_LT(error->message.size(), 300u);
    }
}

TEST(Script, KeepsLineNumbersOfCommands) {
    const platform::ScriptParse parsed = platform::parseScript("# start\n\nwait 1\ntap 1 2\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.script.commands.size(), 2u);
    EXPECT_EQ(parsed.script.commands[0].line, 3);
    EXPECT_EQ(parsed.script.commands[1].line, 4);
}

// Scripts as editors save them: the same commands on the same lines whatever the line ends,
// with or without a byte-order mark; a mark anywhere but the start is still an error.
TEST(Script, ByteOrderMarkAndEveryLineEndAreRead) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"LF", "# start\nwait 1\ntap 1 2\n"},
        {"CRLF", "# start\r\nwait 1\r\ntap 1 2\r\n"},
        {"CR only", "# start\rwait 1\rtap 1 2\r"},
        {"a mark first", "\xEF\xBB\xBF# start\nwait 1\ntap 1 2"},
        {"a mark, then CRLF", "\xEF\xBB\xBF# start\r\nwait 1\r\ntap 1 2\r\n"},
    };
    for (const auto& c : cases) {
        const platform::ScriptParse parsed = platform::parseScript(c.text, "s.txt");
        ASSERT_TRUE(parsed.ok()) << c.what << ": " << parsed.error;
        ASSERT_EQ(parsed.script.commands.size(), 2u) << c.what;
        EXPECT_EQ(parsed.script.commands[0].line, 2) << c.what;
        EXPECT_EQ(parsed.script.commands[1].line, 3) << c.what;
    }
    EXPECT_FALSE(platform::parseScript("wait 1\n\xEF\xBB\xBFwait 1\n", "s.txt").ok());
}

TEST(Script, ErrorsNameTheFileAndLine) {
    // A tap or a drag needs the finger up and leaves it up, which is why the circle after a drag
    // finds none down. A glide, a circle or a move needs it down.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\nwiat 2\n", "s.txt:2: unknown command 'wiat'"},
        {"move 1 2", "s.txt:1: no finger is down"},
        {"down 1 2\nup\nup", "s.txt:3: no finger is down to lift"},
        {"down 1 2\ndown 3 4", "s.txt:2: the finger is already down"},
        {"down 1 2\ntap 3 4", "s.txt:2: the finger is already down"},
        {"down 1 1\n\n# hold\ntap 2 2", "s.txt:4: the finger is already down"},
        {"glide 1 2 1", "s.txt:1: no finger is down"},
        {"drag 1 2 3 4 1\ncircle 1 2 3 1", "s.txt:2: no finger is down"},
    };
    for (const auto& c : cases) {
        const platform::ScriptParse parsed = platform::parseScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.ok()) << c.text;
        // rfind from position 0 can match only at the very start, so the message must begin with
        // the file and line.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << " -> " << parsed.error;
        EXPECT_TRUE(parsed.script.commands.empty());
    }
}

TEST(Script, FingerMayStayDownAtTheEnd) {
    EXPECT_TRUE(platform::parseScript("down 1 2\nglide 3 4 1\ncircle 3 4 10 1\nmove 5 6", "s").ok());
}

namespace {

using Kind = platform::ScriptStep::Kind;

// Uses EXPECT because ASSERT cannot return from a function that gives a value. After a failed
// parse the timeline is still built, and the recorded failure explains the wrong steps that
// follow.
platform::ScriptTimeline timelineOf(const char* text) {
    const platform::ScriptParse parsed = platform::parseScript(text, "s");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return platform::scriptTimeline(parsed.script);
}

// The part of a timeline step that the tests compare as a list. Steps without a place, such as a
// shot or a resize, have x and y at 0.
struct Step {
    long frame;
    Kind kind;
    float x, y;
    bool operator==(const Step&) const = default;
};

// Drops the script line, finger, name and sides, so tests that care about those read
// timeline.steps directly.
std::vector<Step> stepsOf(const platform::ScriptTimeline& timeline) {
    std::vector<Step> out;
    for (const platform::ScriptStep& s : timeline.steps) out.push_back({s.frame, s.kind, s.x, s.y});
    return out;
}

}  // namespace

// The frames the runner plays: one for every finger event, a wait's worth for a wait, none for
// a shot or the lifecycle.
TEST(ScriptTimeline, EveryFingerEventTakesOneFrame) {
    // The wait fills frames 0 to 59, so down falls on 60. The glide's 0.05 s is 3 frames of 20
    // points each, up takes 64, and the tap takes 65 and 66. The second wait adds 30 frames to 67,
    // which gives 97.
    const platform::ScriptTimeline t =
        timelineOf("wait 1\ndown 0 0\nglide 60 0 0.05\nup\nshot a\ntap 5 6\nbackground\nwait 0.5\nforeground\ndump");
    const std::vector<Step> expected{
        {60, Kind::Down, 0, 0},  {61, Kind::Move, 20, 0}, {62, Kind::Move, 40, 0},
        {63, Kind::Move, 60, 0}, {64, Kind::Up, 60, 0},   {65, Kind::Shot, 0, 0},
        {65, Kind::Down, 5, 6},  {66, Kind::Up, 5, 6},    {67, Kind::Background, 0, 0},
        {97, Kind::Foreground, 0, 0}, {97, Kind::Dump, 0, 0},
    };
    EXPECT_EQ(stepsOf(t), expected);
    // A count of frames, not the number of the last one: foreground and dump stand at 97, after
    // frame 96 has played.
    EXPECT_EQ(t.frames, 97);
    EXPECT_EQ(t.steps[5].name, "a");
    EXPECT_EQ(t.steps[6].line, 6);
}

TEST(ScriptTimeline, AGlideOfNoFramesIsOneMoveAndACircleTurnsOnceASecondFromDueRight) {
    const platform::ScriptTimeline t = timelineOf("down 10 10\nglide 20 20 0.001\ncircle 100 100 10 0.5\nup");
    // 0.001 s is far less than a frame, yet one move must remain or the finger would never reach
    // the glide's end.
    EXPECT_EQ(stepsOf(t)[1], (Step{1, Kind::Move, 20, 20}));
    std::vector<platform::ScriptStep> circle;
    for (const platform::ScriptStep& s : t.steps) {
        if (s.line == 3) circle.push_back(s);
    }
    // Half a second is 30 frames of 6 degrees each, plus a first move onto the circle at angle
    // zero. That makes index 15 the quarter turn and index 30 the half turn.
    ASSERT_EQ(circle.size(), 31u);
    // The points on the circle are rounded floats, so they are compared with a small tolerance.
    const auto near = [](const platform::ScriptStep& s, float x, float y) {
        return std::abs(s.x - x) < 1e-4f && std::abs(s.y - y) < 1e-4f;
    };
    EXPECT_TRUE(near(circle[0], 110, 100));
    EXPECT_TRUE(near(circle[15], 100, 110)) << "a quarter turn up";
    EXPECT_TRUE(near(circle[30], 90, 100)) << "half a turn";
    EXPECT_EQ(t.steps.back().kind, Kind::Up);
    EXPECT_TRUE(near(t.steps.back(), 90, 100)) << "up where the circle ended";
}

TEST(ScriptTimeline, ADragIsDownGlideUpAtTheGlidesEnd) {
    // The 30 points are split over 3 frames. Unlike a circle, the glide does not repeat its
    // starting point, and the up gets a frame of its own after the last move.
    const std::vector<Step> expected{
        {0, Kind::Down, 0, 0}, {1, Kind::Move, 10, 0}, {2, Kind::Move, 20, 0}, {3, Kind::Move, 30, 0}, {4, Kind::Up, 30, 0}};
    EXPECT_EQ(stepsOf(timelineOf("drag 0 0 30 0 0.05")), expected);
}

// A recorded frame is one frame, whatever its length, with its fingers' touches before it.
TEST(ScriptTimeline, ARecordedFrameKeepsItsFingersAndAResizeItsSides) {
    const platform::ScriptTimeline t = timelineOf("frame 0.02 down 0 1 2 down 3 4 5\nresize 540 960\nframe 0.5 up 3 4 5");
    ASSERT_EQ(t.steps.size(), 4u);
    // Both downs share frame 0. The resize takes no frame, so it stands on frame 1 together with
    // the touch of the next recorded frame.
    EXPECT_EQ(stepsOf(t), (std::vector<Step>{{0, Kind::Down, 1, 2}, {0, Kind::Down, 4, 5}, {1, Kind::Resize, 0, 0},
                                             {1, Kind::Up, 4, 5}}));
    EXPECT_EQ(t.steps[1].finger, 3);
    EXPECT_EQ(t.steps[2].width, 540);
    EXPECT_EQ(t.steps[2].height, 960);
    // As a wait, the 0.5 s would have been 30 frames.
    EXPECT_EQ(t.frames, 2);
}

TEST(ScriptTimeline, TheJsonCarriesEachStepsOwnFields) {
    const nlohmann::json j = nlohmann::json::parse(platform::timelineJson(timelineOf("tap 5 6\nshot a\nresize 540 960\nwait 1")));
    EXPECT_EQ(j["fps"], 60);
    // The tap takes 2 frames and the wait 60. The wait leaves no step in the list, just its frames
    // in this total.
    EXPECT_EQ(j["frames"], 62);
    // The comparison covers whole objects, so a stray field, such as an x on a shot, fails it too.
    // The order of keys does not matter.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        {"frame": 0, "kind": "down", "line": 1, "finger": 0, "x": 5.0, "y": 6.0},
        {"frame": 1, "kind": "up", "line": 1, "finger": 0, "x": 5.0, "y": 6.0},
        {"frame": 2, "kind": "shot", "line": 2, "name": "a"},
        {"frame": 2, "kind": "resize", "line": 3, "width": 540, "height": 960}])");
    EXPECT_EQ(j["steps"], expected);
}
