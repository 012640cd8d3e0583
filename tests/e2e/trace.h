#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo/plan.h"

namespace e2e {

// The plans come from tools/demo, which writes their scripts.
using demo::Plan;
using demo::Token;

// What a headless run's trace says, in the checker's terms.
struct Trace {
    struct Event {
        Token token;
        double t = 0;
        int line = 0;  // in the trace file, from 1
    };
    std::vector<Event> events;  // the kinds a plan expects, in order
    std::vector<std::string> errors;
    std::vector<nlohmann::json> trees;  // the `nodes` of every dump
};

// Reads a JSON Lines trace; a line that is not JSON is an error of the trace itself.
Trace readTrace(const std::string& path);
// The token of one event, or "" for a kind the checker does not compare.
Token tokenOf(const nlohmann::json& event);

// Everything wrong with a run, as lines for the test's output; empty when it passed.
std::vector<std::string> checkTrace(const Plan& plan, const Trace& trace, const Trace* sameTimes);

}  // namespace e2e
