// tiny-oven-demo: writes the committed scripts from one model of the game.
//   tiny-oven-demo demos DIR            the demo games, DIR/pizza1.txt .. pizza4.txt (resources/demo)
//   tiny-oven-demo tests DIR            the stage scripts, DIR/stage1.txt .. (tests/scripts)
//   tiny-oven-demo demos-current DIR    fails when DIR's demo games are not what is written here
//   tiny-oven-demo tests-current DIR    the same for the stage scripts
#include <iostream>
#include <string>

#include "demo/plan.h"
#include "demo/script_file.h"
#include "demo/stage_scripts.h"

namespace {

int usage() {
    std::cerr << "usage: tiny-oven-demo demos DIR | tests DIR | demos-current DIR | tests-current DIR\n";
    return 2;
}

int current(const std::string& set, const std::string& dir, const std::vector<demo::ScriptFile>& files) {
    const std::vector<std::string> stale = demo::staleFiles(dir, files);
    for (const std::string& path : stale) {
        std::cerr << path << " is not what tools/demo writes; rewrite it with: tiny-oven-demo " << set << " " << dir
                  << "\n";
    }
    return stale.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return usage();
    const std::string verb = argv[1];
    const std::string dir = argv[2];
    try {
        if (verb == "demos") return demo::writeFiles(dir, demo::demoScripts()) ? 0 : 1;
        if (verb == "tests") return demo::writeFiles(dir, demo::stageScripts()) ? 0 : 1;
        if (verb == "demos-current") return current("demos", dir, demo::demoScripts());
        if (verb == "tests-current") return current("tests", dir, demo::stageScripts());
    } catch (const std::exception& e) {
        std::cerr << "tiny-oven-demo: " << e.what() << "\n";
        return 2;
    }
    return usage();
}
