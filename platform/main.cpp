// tiny-oven: the game in a desktop window, or headless on a virtual clock with a script.
#include <cstdio>
#include <string>
#include <vector>

#include "sdl/session.h"
#include "common/options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const platform::OptionsParse parsed = platform::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tiny-oven: %s\n%s", parsed.error.c_str(), platform::usage());
        return 1;
    }
    if (parsed.options.help) {
        std::fputs(platform::usage(), stdout);
        return 0;
    }
    if (!parsed.notice.empty()) std::fprintf(stderr, "tiny-oven: %s\n", parsed.notice.c_str());
    // Like a bad script line: refused before anything is read or written.
    if (const auto clash = platform::outputClash(parsed.options)) {
        std::fprintf(stderr, "tiny-oven: %s\n", clash->c_str());
        return 2;
    }
    return parsed.options.headless ? platform::runHeadless(parsed.options) : platform::runDesktop(parsed.options);
}
