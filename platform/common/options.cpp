/*
 * Turns the command line into Options, then checks that the choices fit together and that no
 * output file collides with another file. parseOptions works on the text alone and stops at the
 * first bad argument, leaving the options half filled, so error has to be looked at before
 * options. outputClash is a separate step because it asks the file system.
 */
#include "common/options.h"

#include <filesystem>

#include <charconv>

namespace platform {

namespace {

// Big enough for any screen, small enough that a frame's surface can always be allocated.
constexpr int kMaxSide = 8192;

// The whole text has to be the number: "540px" stops at the p and is refused, as are an empty text
// and a value too big for int. "-5" does parse, and the range test turns it down.
bool parseSide(const std::string& text, int& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
}

}  // namespace

std::optional<PixelSize> parsePixelSize(const std::string& text) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    PixelSize size;
    // The split is at the first x, so "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" as
    // the height, which parseSide refuses.
    if (!parseSide(text.substr(0, x), size.width) || !parseSide(text.substr(x + 1), size.height)) return std::nullopt;
    return size;
}

const char* usage() {
    return "usage: tiny-oven [--window WxH] [--resources DIR] [--trace FILE] [--record FILE]\n"
           "       tiny-oven --headless [--size WxH] [--script FILE] [--trace FILE] [--screenshots DIR]"
           " [--resources DIR] [--reads FILE]\n"
           "       tiny-oven --headless --demo [--pizza N] [--size WxH] [--trace FILE] [--screenshots DIR]"
           " [--reads FILE]\n"
           "       tiny-oven --headless --script FILE --frames-json\n";
}

OptionsParse parseOptions(const std::vector<std::string>& args) {
    OptionsParse result;
    Options& o = result.options;
    bool pizzaGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") { o.headless = true; continue; }
        // Parsing goes on after --help, so a bad option later in the line still sets error.
        if (a == "--help" || a == "-h") { o.help = true; continue; }
        if (a == "--demo") { o.demo = true; continue; }
        if (a == "--frames-json") { o.framesJson = true; continue; }
        const bool takesValue = a == "--size" || a == "--window" || a == "--script" || a == "--trace" ||
                                a == "--screenshots" || a == "--resources" || a == "--pizza" ||
                                a == "--record" || a == "--reads";
        if (!takesValue) {
            result.error = "unknown option '" + a + "'";
            return result;
        }
        // An empty value is refused because an empty string in Options means the option was not
        // given.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            result.error = a + " needs a value";
            return result;
        }
        // Steps past the value so the loop does not read it as an option. When an option is
        // repeated, the last value wins.
        const std::string& value = args[++i];
        if (a == "--size" || a == "--window") {
            const std::optional<PixelSize> size = parsePixelSize(value);
            if (!size) {
                result.error = a + " '" + value + "': expected WxH, e.g. 540x960 (sides 1 to " +
                               std::to_string(kMaxSide) + ")";
                return result;
            }
            if (a == "--size") o.size = *size; else o.window = size;
        } else if (a == "--pizza") {
            pizzaGiven = true;
            // Exactly one character is allowed, so "12" and "01" are both refused; "3" becomes '3'
            // - '0', which is 3.
            if (value.size() != 1 || value[0] < '1' || value[0] > '4') {
                result.error = "--pizza '" + value + "': expected 1, 2, 3 or 4";
                return result;
            }
            o.pizza = value[0] - '0';
        } else if (a == "--script") {
            o.script = value;
        } else if (a == "--record") {
            o.record = value;
        } else if (a == "--reads") {
            o.reads = value;
        } else if (a == "--trace") {
            o.trace = value;
        } else if (a == "--screenshots") {
            o.screenshots = value;
        } else {
            // Only --resources gets this far. A new option added to takesValue needs its own
            // branch above, or its value would land here.
            o.resources = value;
        }
    }
    // These checks wait until the loop is over, so the order of the options does not matter. The
    // first match gives the message: --demo with --script but no --headless is told about the
    // script only.
    if (o.demo && !o.script.empty()) {
        result.error = "--demo plays its own script; leave out --script";
    } else if (o.demo && !o.headless) {
        result.error = "--demo runs headless; add --headless";
    } else if (!o.record.empty() && o.headless) {
        result.error = "--record writes down a window session; leave out --headless (a script replays it)";
    } else if (!o.reads.empty() && !o.headless) {
        result.error = "--reads lists the files of a headless run; add --headless";
    } else if (o.framesJson && (!o.headless || o.script.empty() || o.demo)) {
        result.error = "--frames-json reads a script without playing it; give --headless --script FILE";
    } else if (o.framesJson && (!o.trace.empty() || !o.screenshots.empty() || !o.reads.empty())) {
        result.error = "--frames-json writes no file; leave out --trace, --screenshots and --reads";
    }
    // The flag is needed because pizza is 1 by default, which looks the same as a given "--pizza
    // 1".
    if (pizzaGiven && !o.demo) result.notice = "--pizza chooses the demo's pizza; without --demo it does nothing";
    return result;
}

namespace {

// Two names of one file: the same path once made absolute and tidied, or, where both exist, the
// same file on disk (a link, another spelling).
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    // With an error_code these calls report a file system error instead of throwing.
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    // Works for outputs not created yet: "out/../t.json" and "t.json" match even when there is no
    // folder out.
    return fs::weakly_canonical(fs::absolute(a, ec), ec) == fs::weakly_canonical(fs::absolute(b, ec), ec);
}

}  // namespace

std::optional<std::string> outputClash(const Options& o) {
    const std::pair<const char*, const std::string*> outputs[] = {
        {"--trace", &o.trace}, {"--record", &o.record}, {"--screenshots", &o.screenshots}, {"--reads", &o.reads}};
    for (std::size_t i = 0; i < std::size(outputs); ++i) {
        const auto& [flag, path] = outputs[i];
        if (path->empty()) continue;
        if (!o.script.empty() && sameFile(*path, o.script)) {
            return std::string(flag) + " " + *path + " is the script being read; give another file";
        }
        // Starting at i + 1 compares each pair once and never a path with itself.
        for (std::size_t j = i + 1; j < std::size(outputs); ++j) {
            const auto& [otherFlag, other] = outputs[j];
            if (!other->empty() && sameFile(*path, *other)) {
                return std::string(flag) + " and " + otherFlag + " name the same file " + *path + "; give each its own";
            }
        }
    }
    return std::nullopt;
}

}  // namespace platform
