#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One line of a headless script. Points are design points (768 x 1024, origin bottom-left),
// times are seconds.
struct ScriptCommand {
    enum class Op { Wait, Down, Move, Up, Glide, Circle, Drag, Tap, Shot, Background, Foreground, Dump, Resize, Frame };
    // One touch of a `frame`, queued before its tick: finger ID goes down, moves or lifts at a point.
    struct FrameTouch {
        enum class Phase { Down, Move, Up };
        Phase phase = Phase::Down;
        int id = 0;
        double x = 0, y = 0;
    };
    Op op = Op::Wait;
    std::vector<double> args;
    std::string name;                  // shot
    std::vector<FrameTouch> touches;   // frame
    int line = 0;
};

struct ScriptLineError {
    std::string message;
};

// Nothing (blank or comment), a command, or what is wrong with the line.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptLineError>;
ParsedLine parseScriptLine(std::string_view line);

struct Script {
    std::vector<ScriptCommand> commands;
};

// A whole script; also checks the finger's state from line to line (no `move` before `down`).
// On error, `error` is "NAME:LINE: message".
struct ScriptParse {
    Script script;
    std::string error;
    bool ok() const { return error.empty(); }
};
ScriptParse parseScript(std::string_view text, const std::string& name);

// A script file read and parsed whole. `error` empty: `parse` holds the script. Otherwise `bad`
// tells a bad file or line (not a regular file, too long, a bad line) from one that cannot be read.
struct ScriptFile {
    ScriptParse parse;
    std::string error;
    bool bad = false;
};
ScriptFile readScriptFile(const std::string& path);

// What a script does frame by frame as the headless runner plays it, for a player that sends the
// same input in real time (the browser tests). Every finger event takes one frame of its own, a
// wait its frames, a recorded `frame` one frame; shots, dumps, resizes and the lifecycle take none.
struct ScriptStep {
    enum class Kind { Down, Move, Up, Shot, Background, Foreground, Dump, Resize };
    long frame = 0;  // the frame the step comes before
    Kind kind = Kind::Down;
    int finger = 0;  // down, move, up: the script's own finger is 0
    float x = 0, y = 0;            // down, move, up: the design point the runner sends
    std::string name;              // shot
    int width = 0, height = 0;     // resize
    int line = 0;
};
struct ScriptTimeline {
    std::vector<ScriptStep> steps;
    long frames = 0;  // the whole script
};
ScriptTimeline scriptTimeline(const Script& script);
// {"fps": 60, "frames": N, "steps": [{"frame", "kind", "line", ...}]}: the finger's steps with
// "finger", "x", "y", a shot with "name", a resize with "width" and "height".
std::string timelineJson(const ScriptTimeline& timeline);

}  // namespace platform
