#include <cstdio>
#include <filesystem>

#include "shell/native_init.h"
#include "runtime/application.h"
#include "audio/audio.h"
#include "base/log.h"
#include "runtime/runtime.h"
#include "sdl/session.h"
#include "headless/runner.h"
#include "headless/script.h"
#include "sdl/mixer_check.h"

namespace platform {

namespace {

constexpr int kBadScriptLine = 2;

int fail(const std::string& message) {
    std::fprintf(stderr, "tiny-oven: %s\n", message.c_str());
    return 1;
}

// The demo's script lives under the resource root: demo/pizzaN.txt.
bool readDemo(const engine::Assets& assets, int pizza, std::string& path, std::string& text) {
    path = "demo/pizza" + std::to_string(pizza) + ".txt";
    const auto bytes = assets.readFile(path);
    if (!bytes) return false;
    text.assign(bytes->begin(), bytes->end());
    return true;
}

}  // namespace

// Checks a script whole before anything runs; false with the error printed.
bool parseWhole(const std::string& text, const std::string& name, Script& script) {
    ScriptParse parsed = parseScript(text, name);
    if (!parsed.ok()) {
        std::fprintf(stderr, "tiny-oven: %s\n", parsed.error.c_str());
        return false;
    }
    script = std::move(parsed.script);
    return true;
}

namespace {

// The game from launch to the script's end, on a runtime of its own that is gone on return.
int play(const Options& options, Session& session, Script script) {
    std::string error;
    // The sounds are decoded as in the window (the check outlives the runtime that uses it).
    std::unique_ptr<MixerCheck> soundCheck;
    engine::RecordingAudio audio;
    const engine::Size view{static_cast<float>(options.size.width), static_cast<float>(options.size.height)};
    engine::RuntimeScope engine(session.runtimeDesc(&audio, view));
    if (options.demo) {
        std::string name, text;
        if (!readDemo(session.assets(), options.pizza, name, text)) return fail("cannot read the demo script " + name);
        if (!parseWhole(text, name, script)) return kBadScriptLine;
    }
    if (!options.screenshots.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(options.screenshots, ec);
        if (!std::filesystem::is_directory(options.screenshots, ec)) {
            return fail("cannot make the screenshots folder " + options.screenshots);
        }
    }
    // A broken sound says so here too.
    std::string audioError;
    soundCheck = MixerCheck::open(audioError);
    if (soundCheck) {
        audio.setDecodeCheck([&](const std::string& path, bool music) { return soundCheck->problem(path, music); });
    } else {
        engine::logError("%s; sounds are checked only for being there", audioError.c_str());
    }
    session.listReads();
    tiny_oven_native_init(nullptr);
    if (engine::Application* app = engine.runtime().application(); app == nullptr || !app->launch()) {
        return fail("the game did not launch");
    }
    HeadlessRunner runner(options.screenshots);
    const bool ok = runner.run(script, error);
    return ok ? 0 : fail(error);
}

}  // namespace

int runHeadless(const Options& options) {
    // A script from the command line is checked before anything is opened or written.
    Script script;
    if (!options.script.empty()) {
        ScriptFile file = readScriptFile(options.script);
        if (!file.error.empty()) {
            if (!file.bad) return fail(file.error);
            std::fprintf(stderr, "tiny-oven: %s\n", file.error.c_str());
            return kBadScriptLine;
        }
        script = std::move(file.parse.script);
    }
    if (options.framesJson) {
        std::printf("%s\n", timelineJson(scriptTimeline(script)).c_str());
        return 0;
    }
    std::string error;
    std::unique_ptr<Session> session = Session::open(options, error);
    if (!session) return fail(error);
    const int code = play(options, *session, std::move(script));
    // A trace or list that could not be written whole is a failed run, however the game went.
    const bool traced = session->closeTrace();
    const bool listed = session->closeReads();
    return traced && listed ? code : 1;
}

}  // namespace platform
