// e2e_plan: writes the script of an end-to-end scenario (from the plans of tools/demo) and
// checks the trace it leaves.
//   e2e_plan script SCENARIO OUT [--shots]
//   e2e_plan check SCENARIO TRACE [--same-times REFERENCE_TRACE]
#include <cstring>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "demo/plan.h"
#include "e2e/trace.h"

namespace {

// Status 2 stands for bad arguments or an exception, which keeps it apart from 1, a failed check
// or a script that could not be written.
int usage() {
    std::cerr << "usage: e2e_plan script SCENARIO OUT [--shots] | check SCENARIO TRACE [--same-times TRACE]\n";
    return 2;
}

bool writeFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" as it is on every platform. A path that cannot be opened leaves the
    // stream failed, so the one test after the write covers that too.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::cerr << "e2e_plan: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

int check(const std::string& scenario, const std::string& tracePath, const char* referencePath) {
    const demo::Plan plan = demo::buildPlan(scenario);
    const e2e::Trace trace = e2e::readTrace(tracePath);
    e2e::Trace reference;
    // A reference that cannot be read does not throw but comes back without events, so a trace
    // with sounds or scenes then fails on their number.
    if (referencePath) reference = e2e::readTrace(referencePath);
    const auto problems = e2e::checkTrace(plan, trace, referencePath ? &reference : nullptr);
    if (problems.empty()) {
        std::cout << scenario << ": " << trace.events.size() << " events as expected\n";
        return 0;
    }
    std::cerr << scenario << " (" << tracePath << "):\n";
    for (const auto& p : problems) std::cerr << "  " << p << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string verb = argv[1];
    try {
        if (verb == "script" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--shots") == 0))) {
            // argc is 5 here only when --shots was given, so it serves as the flag.
            return writeFile(argv[3], demo::scriptText(demo::buildPlan(argv[2]), argc == 5)) ? 0 : 1;
        }
        if (verb == "check" && argc == 4) return check(argv[2], argv[3], nullptr);
        if (verb == "check" && argc == 6 && std::strcmp(argv[4], "--same-times") == 0) return check(argv[2], argv[3], argv[5]);
    } catch (const std::exception& e) {
        std::cerr << "e2e_plan: " << e.what() << "\n";
        return 2;
    }
    return usage();
}
