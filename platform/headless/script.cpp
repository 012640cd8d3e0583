#include "platform/headless/script.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace platform {

namespace {

using Op = ScriptCommand::Op;

enum class Arg { Point, Time, Length, Side };

// A view side of `resize`, as --size takes it.
constexpr double kMaxSide = 8192;

struct Grammar {
    std::string_view word;
    Op op;
    std::vector<Arg> args;  // numbers, in order; `shot` takes a name instead
};

const std::vector<Grammar>& grammar() {
    static const std::vector<Grammar> table = {
        {"wait", Op::Wait, {Arg::Time}},
        {"down", Op::Down, {Arg::Point, Arg::Point}},
        {"move", Op::Move, {Arg::Point, Arg::Point}},
        {"up", Op::Up, {}},
        {"glide", Op::Glide, {Arg::Point, Arg::Point, Arg::Time}},
        {"circle", Op::Circle, {Arg::Point, Arg::Point, Arg::Length, Arg::Time}},
        {"drag", Op::Drag, {Arg::Point, Arg::Point, Arg::Point, Arg::Point, Arg::Time}},
        {"tap", Op::Tap, {Arg::Point, Arg::Point}},
        {"shot", Op::Shot, {}},
        {"background", Op::Background, {}},
        {"foreground", Op::Foreground, {}},
        {"dump", Op::Dump, {}},
        {"resize", Op::Resize, {Arg::Side, Arg::Side}},
        {"frame", Op::Frame, {Arg::Time}},  // then the frame's touches
    };
    return table;
}

std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool parseNumber(std::string_view word, double& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// A picture name becomes DIR/NAME.png, so it must stay a plain file name inside DIR.
bool isSafeShotName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::string joinWords() {
    std::string s;
    for (const Grammar& g : grammar()) {
        if (!s.empty()) s += ", ";
        s += g.word;
    }
    return s;
}

const char* argName(Arg arg) {
    switch (arg) {
        case Arg::Point: return "coordinate";
        case Arg::Time: return "time in seconds";
        case Arg::Length: return "radius";
        case Arg::Side: return "side in pixels";
    }
    return "number";
}

// `frame DT` then groups of `down|move|up ID X Y`, as a recorded session writes them.
ParsedLine parseFrame(const std::vector<std::string_view>& words) {
    using Phase = ScriptCommand::FrameTouch::Phase;
    ScriptCommand command;
    command.op = Op::Frame;
    double dt = 0;
    if (words.size() < 2 || !parseNumber(words[1], dt) || dt < 0) {
        return ScriptLineError{"frame takes a time in seconds first (frame DT [down|move|up ID X Y]...)"};
    }
    command.args.push_back(dt);
    for (std::size_t i = 2; i < words.size(); i += 4) {
        ScriptCommand::FrameTouch t;
        const std::string_view kind = words[i];
        if (kind == "down") t.phase = Phase::Down;
        else if (kind == "move") t.phase = Phase::Move;
        else if (kind == "up") t.phase = Phase::Up;
        else return ScriptLineError{"frame: '" + std::string(kind) + "' is not down, move or up"};
        if (i + 3 >= words.size()) return ScriptLineError{"frame: " + std::string(kind) + " takes ID X Y"};
        double id = 0;
        if (!parseNumber(words[i + 1], id) || id < 0 || id > 1000 || id != std::floor(id)) {
            return ScriptLineError{"frame: finger id '" + std::string(words[i + 1]) + "' must be a whole number 0 to 1000"};
        }
        if (!parseNumber(words[i + 2], t.x) || !parseNumber(words[i + 3], t.y)) {
            return ScriptLineError{"frame: " + std::string(kind) + " needs two numbers for its point"};
        }
        t.id = static_cast<int>(id);
        command.touches.push_back(t);
    }
    return command;
}

ParsedLine parseArguments(const Grammar& g, const std::vector<std::string_view>& words) {
    const std::string word(g.word);
    ScriptCommand command;
    command.op = g.op;
    if (g.op == Op::Shot) {
        if (words.size() != 2) return ScriptLineError{"shot takes one picture name"};
        if (!isSafeShotName(words[1])) {
            return ScriptLineError{"shot name '" + std::string(words[1]) +
                                   "' must be letters, digits, '_', '-' or '.' (not first)"};
        }
        command.name = std::string(words[1]);
        return command;
    }
    if (g.op == Op::Frame) return parseFrame(words);
    if (words.size() - 1 != g.args.size()) {
        return ScriptLineError{word + " takes " + std::to_string(g.args.size()) + " number" +
                               (g.args.size() == 1 ? "" : "s") + ", got " + std::to_string(words.size() - 1)};
    }
    for (std::size_t i = 0; i < g.args.size(); ++i) {
        double value = 0;
        if (!parseNumber(words[i + 1], value)) {
            return ScriptLineError{word + ": '" + std::string(words[i + 1]) + "' is not a number"};
        }
        if (g.args[i] != Arg::Point && value < 0) {
            return ScriptLineError{word + ": " + argName(g.args[i]) + " must not be negative"};
        }
        if (g.args[i] == Arg::Side && (value < 1 || value > kMaxSide || value != std::floor(value))) {
            return ScriptLineError{word + ": " + argName(g.args[i]) + " must be a whole number 1 to 8192"};
        }
        command.args.push_back(value);
    }
    return command;
}

// Which commands need the finger down, which put it down, which lift it.
std::string fingerError(Op op, bool& down) {
    switch (op) {
        case Op::Down:
        case Op::Drag:
        case Op::Tap:
            if (down) return "the finger is already down (lift it with up first)";
            down = op == Op::Down;
            return {};
        case Op::Move:
        case Op::Glide:
        case Op::Circle:
            if (!down) return "no finger is down (put one down with down X Y first)";
            return {};
        case Op::Up:
            if (!down) return "no finger is down to lift";
            down = false;
            return {};
        default:
            return {};
    }
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty()) return std::monostate{};
    for (const Grammar& g : grammar()) {
        if (g.word == words[0]) return parseArguments(g, words);
    }
    return ScriptLineError{"unknown command '" + std::string(words[0]) + "' (known: " + joinWords() + ")"};
}

ScriptParse parseScript(std::string_view text, const std::string& name) {
    ScriptParse result;
    bool fingerDown = false;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        ParsedLine parsed = parseScriptLine(text.substr(start, end - start));
        std::string problem;
        if (const auto* error = std::get_if<ScriptLineError>(&parsed)) {
            problem = error->message;
        } else if (auto* command = std::get_if<ScriptCommand>(&parsed)) {
            problem = fingerError(command->op, fingerDown);
            command->line = lineNumber;
            if (problem.empty()) result.script.commands.push_back(std::move(*command));
        }
        if (!problem.empty()) {
            result.error = name + ":" + std::to_string(lineNumber) + ": " + problem;
            result.script.commands.clear();
            return result;
        }
        start = end + 1;
    }
    return result;
}

}  // namespace platform
