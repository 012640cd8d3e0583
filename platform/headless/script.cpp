/*
 * Turns script text into checked commands, and can lay those commands out as a timeline without
 * running the game. Text goes from `readScriptFile` to `parseScript`, which splits it into lines,
 * has `parseScriptLine` check each one by the grammar table, and follows across lines whether the
 * finger is down. The first problem ends the parse with a message and no commands. For the
 * timeline, `scriptTimeline` feeds the commands in order to `TimelineBuilder`, whose frame counts
 * and points must match what `HeadlessRunner` plays, and `timelineJson` prints the result.
 */
#include "headless/script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>

namespace platform {

namespace {

using Op = ScriptCommand::Op;

// What a number stands for decides its checks. `Point` is a single coordinate, so a position takes
// two of them, and it alone may be negative; `Side` must also be whole.
enum class Arg { Point, Time, Length, Side };

// A view side of `resize`, as --size takes it.
constexpr double kMaxSide = 8192;
// Finger ids of a recorded frame: the window numbers its fingers from 0.
constexpr int kMaxFingerId = 1000000;

// One command's game time: longer ones are mistakes that would play for days.
constexpr double kMaxCommandSeconds = 24 * 60 * 60;
// Points and radii stay far inside what a float holds; the layout is 768 x 1024.
constexpr double kMaxCoordinate = 1e6;
// DIR/NAME.png must fit a file name of 255 bytes.
constexpr std::size_t kMaxShotName = 255 - 4;
// Error lines quote this much of the input at most.
constexpr std::size_t kMaxQuoted = 80;
// The game's longest script is a few KB; this keeps a runaway file (or /dev/zero) out of memory.
constexpr std::uintmax_t kMaxScriptBytes = 16u << 20;

// The order of `args` is also the order of the parsed values in `ScriptCommand::args`, which the
// runner and the timeline read by fixed index. Changing a row means changing those indexes too.
struct Grammar {
    std::string_view word;
    Op op;
    std::vector<Arg> args;  // numbers, in order; `shot` takes a name instead
};

// Built once, on the first call. The order of the rows is the order in which an unknown-command
// error lists the words. `shot` and `frame` are found here by word, but their arguments are read
// by code of their own.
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

// The words are views into `line`, so the text behind it must outlive them. Blanks in a row count
// as one gap: "tap  10 20 " gives three words.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // The two are equal when only blanks were left at the end of the line, which must not add
        // an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be one finite number: "12px" fails because parsing stops before its end, and
// "inf" fails the last test. `from_chars` ignores the locale, so the decimal sign is a point
// everywhere, but it takes no leading plus, which is why that is skipped first.
bool parseNumber(std::string_view word, double& out) {
    const char* first = word.data();
    const char* last = word.data() + word.size();
    if (first != last && *first == '+') ++first;
    const auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last && std::isfinite(out);
}

// A picture name becomes DIR/NAME.png, so it must stay a plain file name inside DIR.
bool isSafeShotName(std::string_view name) {
    // Refusing a leading dot rules out "." and ".." as well as hidden files; the slash is kept out
    // by the list of characters below.
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// Input as an error line may show it: cut short, and nothing a terminal would act on or hide.
std::string quoted(std::string_view text) {
    std::string out = "'";
    // The limit counts input bytes, not what they become: 80 unprintable bytes give 320 characters
    // of output.
    for (std::size_t i = 0; i < text.size() && i < kMaxQuoted; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The backslash and the quote are escaped too, so the text cannot seem to end early or be
        // taken for an escape: a tab shows as \x09.
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '\'') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    if (text.size() > kMaxQuoted) out += "...";
    return out + "'";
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

// An empty result means the value is within its limit. Only size is judged here; callers refuse
// negative times, radii and sides themselves. A time of 86400 passes and 86401 does not.
std::string limitError(Arg arg, double value) {
    if (arg == Arg::Time) {
        return value > kMaxCommandSeconds ? "must be at most " + std::to_string(static_cast<int>(kMaxCommandSeconds)) +
                                                " (24 hours)"
                                          : "";
    }
    return std::abs(value) > kMaxCoordinate ? "must be within 1000000 of 0" : "";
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
    if (std::string limit = limitError(Arg::Time, dt); !limit.empty()) return ScriptLineError{"frame: time " + limit};
    command.args.push_back(dt);
    // Each touch takes four words, starting after `frame DT`: in "frame 0.02 down 0 10 20 move 1 5
    // 6" the groups begin at 2 and 6. A frame with no touches is valid and just lets time pass.
    for (std::size_t i = 2; i < words.size(); i += 4) {
        ScriptCommand::FrameTouch t;
        const std::string_view kind = words[i];
        if (kind == "down") t.phase = Phase::Down;
        else if (kind == "move") t.phase = Phase::Move;
        else if (kind == "up") t.phase = Phase::Up;
        else return ScriptLineError{"frame: " + quoted(kind) + " is not down, move or up"};
        const std::string touch = "frame: " + std::string(kind);
        // The group's last word is at i + 3. "frame 0.02 down 0 10" has 5 words, so index 5 is
        // past the end and Y is missing.
        if (i + 3 >= words.size()) return ScriptLineError{touch + " takes ID X Y"};
        double id = 0;
        // Range and wholeness are tested while the id is still a double, because converting a
        // value that an int cannot hold is undefined.
        if (!parseNumber(words[i + 1], id) || id < 0 || id > kMaxFingerId || id != std::floor(id)) {
            return ScriptLineError{touch + ": finger id " + quoted(words[i + 1]) + " must be a whole number 0 to " +
                                   std::to_string(kMaxFingerId)};
        }
        if (!parseNumber(words[i + 2], t.x) || !parseNumber(words[i + 3], t.y)) {
            return ScriptLineError{touch + " needs two numbers for its point"};
        }
        for (const double v : {t.x, t.y}) {
            if (std::string limit = limitError(Arg::Point, v); !limit.empty()) {
                return ScriptLineError{touch + ": coordinate " + limit};
            }
        }
        t.id = static_cast<int>(id);
        command.touches.push_back(t);
    }
    return command;
}

// Expects `words[0]` to be the command word that matched `g`, so the arguments start at index 1.
// Values are added in grammar order, and a command is returned only when every one has passed.
ParsedLine parseArguments(const Grammar& g, const std::vector<std::string_view>& words) {
    const std::string word(g.word);
    ScriptCommand command;
    command.op = g.op;
    if (g.op == Op::Shot) {
        if (words.size() != 2) return ScriptLineError{"shot takes one picture name"};
        if (!isSafeShotName(words[1])) {
            return ScriptLineError{"shot name " + quoted(words[1]) +
                                   " must be letters, digits, '_', '-' or '.' (not first)"};
        }
        if (words[1].size() > kMaxShotName) {
            return ScriptLineError{"shot name " + quoted(words[1]) + " is longer than " +
                                   std::to_string(kMaxShotName) + " characters"};
        }
        command.name = std::string(words[1]);
        return command;
    }
    if (g.op == Op::Frame) return parseFrame(words);
    // The count must match exactly, since the runner and the timeline index `args` without
    // checking its size. "tap 10" gives "tap takes 2 numbers, got 1".
    if (words.size() - 1 != g.args.size()) {
        return ScriptLineError{word + " takes " + std::to_string(g.args.size()) + " number" +
                               (g.args.size() == 1 ? "" : "s") + ", got " + std::to_string(words.size() - 1)};
    }
    for (std::size_t i = 0; i < g.args.size(); ++i) {
        double value = 0;
        if (!parseNumber(words[i + 1], value)) {
            return ScriptLineError{word + ": " + quoted(words[i + 1]) + " is not a number"};
        }
        if (g.args[i] != Arg::Point && value < 0) {
            return ScriptLineError{word + ": " + argName(g.args[i]) + " must not be negative"};
        }
        // Sides are later cast to int, so a fraction is refused here rather than silently dropped,
        // and zero would leave no picture to draw.
        if (g.args[i] == Arg::Side && (value < 1 || value > kMaxSide || value != std::floor(value))) {
            return ScriptLineError{word + ": " + argName(g.args[i]) + " must be a whole number 1 to 8192"};
        }
        if (std::string limit = limitError(g.args[i], value); !limit.empty()) {
            return ScriptLineError{word + ": " + argName(g.args[i]) + " " + limit};
        }
        command.args.push_back(value);
    }
    return command;
}

// Which commands need the finger down, which put it down, which lift it.
std::string fingerError(Op op, bool& down) {
    // `down` is the finger's state before this command and is updated for the next one. An empty
    // result means the command may follow; after an error the state is left as it was.
    switch (op) {
        case Op::Down:
        case Op::Drag:
        case Op::Tap:
            if (down) return "the finger is already down (lift it with up first)";
            // Only `down` leaves the finger on the screen; `drag` and `tap` lift it again within
            // the same command.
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
        // The rest neither need nor change the finger. That includes `frame`, whose touches carry
        // ids of their own and are not checked against this state.
        default:
            return {};
    }
}

// Builds a timeline as the runner plays: points in float as the runner's, one frame a finger event.
class TimelineBuilder {
public:
    // `timeline.frames` is both the total so far and the number of the next frame, counted from 0.
    ScriptTimeline timeline;

    // Commands must come in script order, because the frame count and the finger's place carry
    // over from one to the next.
    void add(const ScriptCommand& c) {
        line_ = c.line;
        switch (c.op) {
            case Op::Wait: timeline.frames += framesFor(c.args[0]); break;
            case Op::Down: touch(Kind::Down, point(c, 0)); break;
            case Op::Move: touch(Kind::Move, point(c, 0)); break;
            case Op::Up: touch(Kind::Up, finger_); break;
            case Op::Glide: glide(point(c, 0), c.args[2]); break;
            case Op::Circle: circle(point(c, 0), c.args[2], c.args[3]); break;
            case Op::Drag:
                touch(Kind::Down, point(c, 0));
                glide(point(c, 2), c.args[4]);
                touch(Kind::Up, finger_);
                break;
            case Op::Tap:
                touch(Kind::Down, point(c, 0));
                touch(Kind::Up, finger_);
                break;
            case Op::Shot: mark(Kind::Shot).name = c.name; break;
            case Op::Background: mark(Kind::Background); break;
            case Op::Foreground: mark(Kind::Foreground); break;
            case Op::Dump: mark(Kind::Dump); break;
            case Op::Resize: {
                ScriptStep& step = mark(Kind::Resize);
                step.width = static_cast<int>(c.args[0]);
                step.height = static_cast<int>(c.args[1]);
                break;
            }
            case Op::Frame: recorded(c); break;
        }
    }

private:
    using Kind = ScriptStep::Kind;
    struct Point {
        float x, y;
    };

    // Must round exactly as the runner's `framesFor` does, or the steps after a wait or glide
    // would be placed on the wrong frame.
    static long framesFor(double seconds) { return std::lround(seconds * 60.0); }
    static Point point(const ScriptCommand& c, std::size_t first) {
        return {static_cast<float>(c.args[first]), static_cast<float>(c.args[first + 1])};
    }

    // Stamps the step with the current frame and does not advance it, so a shot after "wait 1" is
    // at frame 60. The reference is good only until the next step is added, since the vector may
    // move.
    ScriptStep& mark(Kind kind) {
        ScriptStep step;
        step.frame = timeline.frames;
        step.kind = kind;
        step.line = line_;
        timeline.steps.push_back(step);
        return timeline.steps.back();
    }
    ScriptStep& fingerStep(Kind kind, int finger, Point at) {
        ScriptStep& step = mark(kind);
        step.finger = finger;
        step.x = at.x;
        step.y = at.y;
        return step;
    }
    // The step gets the frame number before the increment. A tap at the start thus has its down at
    // 0 and its up at 1, and a shot right after it is at 2.
    void touch(Kind kind, Point at) {
        finger_ = at;
        fingerStep(kind, 0, at);
        ++timeline.frames;
    }
    void glide(Point to, double seconds) {
        // Copied first, because `touch` overwrites `finger_` on each pass and the line must keep
        // its starting point.
        const Point from = finger_;
        const long frames = framesFor(seconds);
        // A time that rounds to no frames still moves the finger once, and so costs one frame, as
        // in the runner.
        if (frames == 0) {
            touch(Kind::Move, to);
            return;
        }
        for (long k = 1; k <= frames; ++k) {
            const float f = static_cast<float>(k) / static_cast<float>(frames);
            touch(Kind::Move, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
    }
    void circle(Point centre, double radius, double seconds) {
        const long frames = framesFor(seconds);
        // Counts both ends, so a circle lasts one frame more than its time: 0.5 s is 31 moves, the
        // last one due left of the centre.
        for (long k = 0; k <= frames; ++k) {
            // One turn a second, starting due right of the centre.
            const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / 60.0;
            touch(Kind::Move, {static_cast<float>(centre.x + radius * std::cos(angle)),
                               static_cast<float>(centre.y + radius * std::sin(angle))});
        }
    }
    // The touches share one frame and keep their recorded ids. `finger_` stays as it was, and the
    // frame's own length is not kept in the timeline.
    void recorded(const ScriptCommand& c) {
        using Phase = ScriptCommand::FrameTouch::Phase;
        for (const ScriptCommand::FrameTouch& t : c.touches) {
            const Kind kind = t.phase == Phase::Down ? Kind::Down : t.phase == Phase::Move ? Kind::Move : Kind::Up;
            fingerStep(kind, t.id, {static_cast<float>(t.x), static_cast<float>(t.y)});
        }
        ++timeline.frames;
    }

    Point finger_{0, 0};
    int line_ = 0;
};

// These words are the "kind" values of the JSON. Glides, circles, drags and taps have none, being
// already broken down into down, move and up.
const char* kindName(ScriptStep::Kind kind) {
    switch (kind) {
        case ScriptStep::Kind::Down: return "down";
        case ScriptStep::Kind::Move: return "move";
        case ScriptStep::Kind::Up: return "up";
        case ScriptStep::Kind::Shot: return "shot";
        case ScriptStep::Kind::Background: return "background";
        case ScriptStep::Kind::Foreground: return "foreground";
        case ScriptStep::Kind::Dump: return "dump";
        case ScriptStep::Kind::Resize: return "resize";
    }
    return "";
}

}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    // A comment may follow a command, and a line with nothing before the '#' counts as blank. The
    // cut comes before the words are split, so no argument can contain a '#'.
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    const std::vector<std::string_view> words = splitWords(line);
    // Blank lines are neither a command nor an error; `parseScript` counts them and goes on.
    if (words.empty()) return std::monostate{};
    // The match is exact, case included: "Tap" is an unknown command.
    for (const Grammar& g : grammar()) {
        if (g.word == words[0]) return parseArguments(g, words);
    }
    return ScriptLineError{"unknown command " + quoted(words[0]) + " (known: " + joinWords() + ")"};
}

ScriptParse parseScript(std::string_view text, const std::string& name) {
    ScriptParse result;
    // Scripts as editors save them: a UTF-8 byte-order mark first, and lines ended by LF,
    // CRLF or a lone CR.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    bool fingerDown = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // The `<=` gives empty text one blank line. A last line without a line end stops the loop
    // because `next` is then one past the size.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // CRLF must be stepped over as one line end, or each would count as two lines and the
        // numbers in errors would be wrong. In "up\r\nwait 1" the next line starts at 4, not 3.
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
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
            // Drops the commands already read, so a caller cannot play the first part of a broken
            // script.
            result.script.commands.clear();
            return result;
        }
        start = next;
    }
    return result;
}

// `error` is set on any failure, parse errors included. `bad` tells the two sorts apart: true for
// a file that is there but is no valid script, false for one that cannot be read. `runHeadless`
// picks its exit code by it.
ScriptFile readScriptFile(const std::string& path) {
    ScriptFile file;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        file.error = "cannot read the script " + path;
        return file;
    }
    file.bad = true;  // from here on, the file is there but no script
    // Tested before opening, since opening a pipe could wait for a writer and a device may have no
    // end.
    if (!std::filesystem::is_regular_file(status)) {
        file.error = path + ": not a regular file";
        return file;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.bad = false;
        file.error = "cannot read the script " + path;
        return file;
    }
    // Read in pieces and stop past the limit, so a file that grows while read is caught too.
    std::string text;
    std::array<char, 65536> piece{};
    // The last piece is usually short, which marks the stream as failed but still gives a positive
    // count, so it is kept; the next read then gives 0 and ends the loop. The text can pass the
    // limit by at most one piece.
    while (text.size() <= kMaxScriptBytes && in.read(piece.data(), piece.size()).gcount() > 0) {
        text.append(piece.data(), static_cast<std::size_t>(in.gcount()));
    }
    // `bad` is a real read error. Testing the stream itself would not do, because reaching the end
    // of the file also leaves it failed.
    if (in.bad()) {
        file.bad = false;
        file.error = "cannot read the script " + path;
        return file;
    }
    if (text.size() > kMaxScriptBytes) {
        file.error = path + ": longer than the limit of " + std::to_string(kMaxScriptBytes >> 20) + " MB";
        return file;
    }
    file.parse = parseScript(text, path);
    if (!file.parse.ok()) file.error = file.parse.error;
    return file;
}

ScriptTimeline scriptTimeline(const Script& script) {
    TimelineBuilder builder;
    for (const ScriptCommand& command : script.commands) builder.add(command);
    // The move is spelled out because a member of a local object is not moved by a plain return.
    return std::move(builder.timeline);
}

std::string timelineJson(const ScriptTimeline& timeline) {
    using Kind = ScriptStep::Kind;
    // Made an array outright, so a script with no steps prints [] and not null.
    nlohmann::json steps = nlohmann::json::array();
    for (const ScriptStep& s : timeline.steps) {
        nlohmann::json step{{"frame", s.frame}, {"kind", kindName(s.kind)}, {"line", s.line}};
        // A step carries only the fields its kind uses, so readers must look at "kind" before
        // asking for the others.
        if (s.kind == Kind::Down || s.kind == Kind::Move || s.kind == Kind::Up) {
            step["finger"] = s.finger;
            step["x"] = s.x;
            step["y"] = s.y;
        } else if (s.kind == Kind::Shot) {
            step["name"] = s.name;
        } else if (s.kind == Kind::Resize) {
            step["width"] = s.width;
            step["height"] = s.height;
        }
        steps.push_back(std::move(step));
    }
    // "frames" is the length of the whole run, so waits after the last step still count: "tap 10
    // 20" and then "wait 1" gives 62.
    return nlohmann::json{{"fps", 60}, {"frames", timeline.frames}, {"steps", std::move(steps)}}.dump();
}

}  // namespace platform
