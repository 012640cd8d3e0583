#pragma once

#include <string>
#include <vector>

#include "demo/script_file.h"

namespace demo {

// One expected trace event in short form: "effect Button.mp3", "running MainScreen",
// "host openURL LoadingChartboost", "music resume", "volume 5", "background".
using Token = std::string;

// A scenario: the script it plays and what its trace must show, both written by the same steps
// so that they cannot drift apart.
struct Plan {
    std::vector<std::string> script;  // lines of the headless script
    std::vector<Token> expected;      // the trace's tokens, in order
    // Pairs of `dump` commands (by their order in the script) whose trees must be equal.
    std::vector<std::pair<int, int>> equalDumps;
    // A scenario with the same game-time course as another (the name of that scenario).
    std::string sameTimesAs;
};

// The scenarios: "pizza1".."pizza4" (the demo games), "sound_off", "background", and
// "restart_<point>@<pizza>" / "home_<point>@<pizza>": the settings menu's restart or home at a
// point of the game (a shot name of the demo, such as "stage3_tomato"), playing that pizza.
// Throws std::invalid_argument for an unknown name or a point the game never reaches.
Plan buildPlan(const std::string& scenario);

// The script as a file: a header, then its lines. Without shots when `withShots` is false.
std::string scriptText(const Plan& plan, bool withShots);

// The demo games pizza1.txt .. pizza4.txt, with their shots: the scripts shipped in resources/demo.
std::vector<ScriptFile> demoScripts();

}  // namespace demo
