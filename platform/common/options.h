#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PixelSize {
    int width = 0;
    int height = 0;
};

// The command line of tiny-oven.
struct Options {
    bool headless = false;
    bool help = false;
    bool demo = false;                    // --demo: the built-in whole game, headless
    bool framesJson = false;              // --frames-json: the script's frames on stdout, no game
    int pizza = 1;                        // --pizza N for the demo, 1..4
    PixelSize size{768, 1024};            // --size, headless
    std::optional<PixelSize> window;      // --window, desktop
    std::string script, trace, screenshots, resources;
    std::string record;                   // --record FILE, desktop: the session as a script
    std::string reads;                    // --reads FILE, headless: each file the game looks for, and its group
};

struct OptionsParse {
    Options options;
    std::string error;   // empty when the line was good
    std::string notice;  // an option given that does nothing (said, and the run goes on)
};

// Why the files a run would write cannot be written, if they cannot: an output (--trace,
// --record, --screenshots, --reads) that is the script being read, or the same file as another output.
// Checked before anything is opened, so a mistyped line never overwrites the script.
std::optional<std::string> outputClash(const Options& options);

OptionsParse parseOptions(const std::vector<std::string>& args);
// "WxH" with both sides in 1..8192.
std::optional<PixelSize> parsePixelSize(const std::string& text);
const char* usage();

}  // namespace platform
