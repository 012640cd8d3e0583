/*
 * Turns the JSON Lines trace of a run into short text tokens and holds them against a plan.
 * readTrace parses line by line and sorts what it finds into events, errors and tree dumps, with
 * tokenOf giving the spelling. checkTrace then makes its checks one after another on the finished
 * trace, all adding to one list of problems, so a failure in one does not hide the others. Tokens
 * are compared as plain strings, so tokenOf and the plans must spell them alike, down to the
 * spaces.
 */
#include "e2e/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>

namespace e2e {

namespace {

// A missing field or one that is not a string gives "" instead of an exception. An event without
// its name thus becomes a token such as "running ", which shows up as a mismatch.
std::string str(const nlohmann::json& event, const char* key) {
    const auto it = event.find(key);
    return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// %g keeps six significant digits and drops trailing zeros, so 1.0 becomes "1" and 0.50 becomes
// "0.5"; a plan must write volumes the same way.
std::string number(const nlohmann::json& event, const char* key) {
    const auto it = event.find(key);
    if (it == event.end() || !it->is_number()) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%g", it->get<double>());
    return text;
}

std::string describe(const Trace::Event& e) {
    char at[48];
    std::snprintf(at, sizeof at, "t=%.3f line %d: ", e.t, e.line);
    return at + e.token;
}

// The first place where the trace leaves the plan, with what came around it.
void compareTokens(const Plan& plan, const Trace& trace, std::vector<std::string>& problems) {
    const auto& expected = plan.expected;
    const auto& actual = trace.events;
    std::size_t i = 0;
    while (i < expected.size() && i < actual.size() && expected[i] == actual[i].token) ++i;
    // Both lists must be used up: a trace that stops early or runs on after the plan is a
    // departure too.
    if (i == expected.size() && i == actual.size()) return;

    problems.push_back("the trace leaves the expected course at event " + std::to_string(i + 1) + ":");
    // Up to six agreeing events are shown: i = 10 starts at 4, i = 2 at 0. The test comes first
    // because i - 6 would wrap round in an unsigned type.
    const std::size_t from = i >= 6 ? i - 6 : 0;
    for (std::size_t k = from; k < i; ++k) problems.push_back("    ok        " + describe(actual[k]));
    problems.push_back(i < expected.size() ? "    expected  " + expected[i] : "    expected  (the end of the trace)");
    problems.push_back(i < actual.size() ? "    got       " + describe(actual[i]) : "    got       (the end of the trace)");
    for (std::size_t k = i + 1; k < std::min(actual.size(), i + 6); ++k) problems.push_back("    then      " + describe(actual[k]));
    for (std::size_t k = i + 1; k < std::min(expected.size(), i + 6); ++k) problems.push_back("    expected then  " + expected[k]);
}

// Events whose game time says where the play is: sounds, scenes, host calls.
bool marksTheCourse(const Token& token) {
    // The space after each kind matters: without it "effect" would also take in "effects" events,
    // which an interruption may add.
    for (const char* kind : {"effect ", "scene ", "running ", "host "}) {
        if (token.rfind(kind, 0) == 0) return true;
    }
    return false;
}

// The pointers lead into trace.events, so the trace must outlive the result and stay unchanged.
std::vector<const Trace::Event*> course(const Trace& trace) {
    std::vector<const Trace::Event*> out;
    for (const auto& e : trace.events) {
        if (marksTheCourse(e.token)) out.push_back(&e);
    }
    return out;
}

// The same events at the same game times as a run without the interruption.
void compareTimes(const Trace& trace, const Trace& reference, std::vector<std::string>& problems) {
    const auto mine = course(trace);
    const auto theirs = course(reference);
    if (mine.size() != theirs.size()) {
        problems.push_back("the run has " + std::to_string(mine.size()) + " sounds, scenes and host calls, the run without the interruption " +
                           std::to_string(theirs.size()));
    }
    for (std::size_t i = 0; i < std::min(mine.size(), theirs.size()); ++i) {
        // Tokens must be equal and times within half a millisecond: 3.0004 against 3 passes, 3.001
        // does not. The first difference ends the comparison, as a shift would repeat itself in
        // the events after it.
        if (mine[i]->token != theirs[i]->token || std::abs(mine[i]->t - theirs[i]->t) > 0.0005) {
            problems.push_back("not where the run without the interruption was: " + describe(*mine[i]) + ", there " + describe(*theirs[i]));
            return;
        }
    }
}

}  // namespace

Token tokenOf(const nlohmann::json& e) {
    const std::string type = str(e, "type");
    if (type == "running" || type == "scene") return type + " " + str(e, "name");
    if (type == "host") return "host " + str(e, "method") + " " + str(e, "message");
    if (type == "effect") return "effect " + str(e, "file");
    if (type == "music") {
        const std::string file = str(e, "file");
        return "music " + str(e, "action") + (file.empty() ? "" : " " + file);
    }
    if (type == "effects") return "effects " + str(e, "action");
    if (type == "volume") return "volume " + number(e, "value");
    if (type == "background" || type == "foreground") return type;
    return "";
}

Trace readTrace(const std::string& path) {
    Trace trace;
    std::ifstream in(path);
    if (!in) {
        trace.errors.push_back("cannot read the trace " + path);
        return trace;
    }
    std::string text;
    // The loop header counts blank and broken lines too, so the numbers match those of the file.
    for (int line = 1; std::getline(in, text); ++line) {
        if (text.empty()) continue;
        // With false as the last argument a bad line gives a discarded value instead of throwing,
        // so one broken line costs one error and reading goes on.
        nlohmann::json e = nlohmann::json::parse(text, nullptr, false);
        if (e.is_discarded() || !e.is_object()) {
            trace.errors.push_back(path + ":" + std::to_string(line) + ": not a JSON object");
            continue;
        }
        const std::string type = str(e, "type");
        if (type == "error") {
            trace.errors.push_back("line " + std::to_string(line) + ": " + str(e, "text"));
        } else if (type == "tree") {
            // A dump without nodes still adds a null entry, which keeps the later dumps at the
            // positions the plan counts on.
            trace.trees.push_back(e.value("nodes", nlohmann::json()));
        }
        Token token = tokenOf(e);
        if (!token.empty()) trace.events.push_back({std::move(token), e.value("t", 0.0), line});
    }
    return trace;
}

std::vector<std::string> checkTrace(const Plan& plan, const Trace& trace, const Trace* sameTimes) {
    std::vector<std::string> problems;
    for (const std::string& error : trace.errors) problems.push_back("error event: " + error);
    compareTokens(plan, trace, problems);

    std::string lastRunning;
    for (const auto& e : trace.events) {
        if (e.token.rfind("running ", 0) == 0) lastRunning = e.token.substr(8);
    }
    if (lastRunning != "MainScreen") problems.push_back("the title is not running at the end (last running: \"" + lastRunning + "\")");

    // The pairs count dumps from 0, the messages from 1. Testing the larger index guards both
    // lookups: the pair (0, 1) with a single dump reports 1 present and 2 asked for.
    for (const auto& [a, b] : plan.equalDumps) {
        if (std::max(a, b) >= static_cast<int>(trace.trees.size())) {
            problems.push_back("the trace has " + std::to_string(trace.trees.size()) + " tree dumps, the script asks for " +
                               std::to_string(std::max(a, b) + 1));
        } else if (trace.trees[a] != trace.trees[b]) {
            problems.push_back("the scene changed between dump " + std::to_string(a + 1) + " and dump " + std::to_string(b + 1) +
                               ", while the game was in the background");
        }
    }
    if (sameTimes) compareTimes(trace, *sameTimes, problems);
    return problems;
}

}  // namespace e2e
