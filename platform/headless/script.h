#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// One line of a headless script. Points are design points (768 x 1024, origin bottom-left),
// times are seconds.
struct ScriptCommand {
    enum class Op { Wait, Down, Move, Up, Glide, Circle, Drag, Tap, Shot, Background, Foreground, Dump };
    Op op = Op::Wait;
    std::vector<double> args;
    std::string name;  // shot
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
