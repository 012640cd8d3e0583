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

}  // namespace platform
