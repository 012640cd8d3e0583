// A headless script, parsed whole as the executable parses one.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::ScriptParse parsed =
        platform::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    // Every kept command is one the runner can play: times and points are checked and finite.
    for (const platform::ScriptCommand& c : parsed.script.commands) {
        for (const double v : c.args) {
            if (!(v >= -1e6 && v <= 1e6)) __builtin_trap();
        }
    }
    return 0;
}
