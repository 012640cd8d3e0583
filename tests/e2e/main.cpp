// e2e_plan: writes the scripts of the end-to-end scenarios and checks the traces they leave.
//   e2e_plan script SCENARIO OUT [--shots]
//   e2e_plan check SCENARIO TRACE [--same-times REFERENCE_TRACE]
//   e2e_plan demos DIR            writes the demo games DIR/pizza1.txt .. pizza4.txt
//   e2e_plan demos-current DIR    fails when DIR's demo games are not what the plan writes
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "e2e/plan.h"
#include "e2e/trace.h"

namespace {

int usage() {
    std::cerr << "usage: e2e_plan script SCENARIO OUT [--shots] | check SCENARIO TRACE [--same-times TRACE] |"
                 " demos DIR | demos-current DIR\n";
    return 2;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) std::cerr << "e2e_plan: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int check(const std::string& scenario, const std::string& tracePath, const char* referencePath) {
    const e2e::Plan plan = e2e::buildPlan(scenario);
    const e2e::Trace trace = e2e::readTrace(tracePath);
    e2e::Trace reference;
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

int demos(const std::string& dir, bool compareOnly) {
    int stale = 0;
    for (int pizza = 1; pizza <= 4; ++pizza) {
        const std::string name = "pizza" + std::to_string(pizza);
        const std::string path = dir + "/" + name + ".txt";
        const std::string text = e2e::scriptText(e2e::buildPlan(name), true);
        if (!compareOnly) {
            if (!writeFile(path, text)) return 1;
        } else if (readFile(path) != text) {
            std::cerr << path << " is not the demo the e2e plan plays; rewrite it with: e2e_plan demos " << dir << "\n";
            ++stale;
        }
    }
    return stale ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string verb = argv[1];
    try {
        if (verb == "script" && (argc == 4 || (argc == 5 && std::strcmp(argv[4], "--shots") == 0))) {
            return writeFile(argv[3], e2e::scriptText(e2e::buildPlan(argv[2]), argc == 5)) ? 0 : 1;
        }
        if (verb == "check" && argc == 4) return check(argv[2], argv[3], nullptr);
        if (verb == "check" && argc == 6 && std::strcmp(argv[4], "--same-times") == 0) return check(argv[2], argv[3], argv[5]);
        if (verb == "demos" && argc == 3) return demos(argv[2], false);
        if (verb == "demos-current" && argc == 3) return demos(argv[2], true);
    } catch (const std::exception& e) {
        std::cerr << "e2e_plan: " << e.what() << "\n";
        return 2;
    }
    return usage();
}
