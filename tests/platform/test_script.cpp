#include <gtest/gtest.h>

#include "headless/script.h"

using platform::ParsedLine;
using platform::ScriptCommand;
using platform::ScriptLineError;
using Op = ScriptCommand::Op;

namespace {

struct Good {
    const char* line;
    Op op;
    std::vector<double> args;
    const char* name;
};

struct Bad {
    const char* line;
    const char* message;  // a part of the error
};

}  // namespace

TEST(ScriptLine, GoodLinesGiveTheirCommand) {
    const Good cases[] = {
        {"wait 1.5", Op::Wait, {1.5}, ""},
        {"wait 0", Op::Wait, {0}, ""},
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
        ASSERT_NE(command, nullptr) << c.line;
        EXPECT_EQ(command->op, c.op) << c.line;
        EXPECT_EQ(command->args, c.args) << c.line;
        EXPECT_EQ(command->name, c.name) << c.line;
    }
}

TEST(ScriptLine, BlankAndCommentLinesAreNothing) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # wait 1"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(platform::parseScriptLine(line))) << line;
    }
}

TEST(ScriptLine, BadLinesSayWhatIsWrong) {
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
        EXPECT_NE(error->message.find(c.message), std::string::npos) << c.line << " -> " << error->message;
    }
}

TEST(ScriptLine, AFrameCarriesItsTouchesInOrder) {
    using Phase = ScriptCommand::FrameTouch::Phase;
    const ParsedLine parsed = platform::parseScriptLine("frame 0.016666668 down 0 10 20 move 3 -1.5 1030 up 0 11 21");
    const auto* command = std::get_if<ScriptCommand>(&parsed);
    ASSERT_NE(command, nullptr);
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
    for (const char* line : {"wait 86400", "tap -1000000 1000000", "shot " /* 251 characters follow */}) {
        std::string text = line;
        if (text == "shot ") text += std::string(251, 'a');
        EXPECT_TRUE(std::holds_alternative<ScriptCommand>(platform::parseScriptLine(text))) << text;
    }
}

// Error lines show at most 80 characters of the input, with control characters (and a BOM) escaped.
TEST(ScriptLine, ErrorsQuoteTheInputShortAndEscaped) {
    const struct {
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

TEST(Script, ErrorsNameTheFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\nwiat 2\n", "s.txt:2: unknown command 'wiat'"},
        {"move 1 2", "s.txt:1: no finger is down"},
        {"down 1 2\nup\nup", "s.txt:3: no finger is down to lift"},
        {"down 1 2\ndown 3 4", "s.txt:2: the finger is already down"},
        {"down 1 2\ntap 3 4", "s.txt:2: the finger is already down"},
        {"glide 1 2 1", "s.txt:1: no finger is down"},
        {"drag 1 2 3 4 1\ncircle 1 2 3 1", "s.txt:2: no finger is down"},
    };
    for (const auto& c : cases) {
        const platform::ScriptParse parsed = platform::parseScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.ok()) << c.text;
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << " -> " << parsed.error;
        EXPECT_TRUE(parsed.script.commands.empty());
    }
}

TEST(Script, FingerMayStayDownAtTheEnd) {
    EXPECT_TRUE(platform::parseScript("down 1 2\nglide 3 4 1\ncircle 3 4 10 1\nmove 5 6", "s").ok());
}
