#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <string>

#include "shell/native_init.h"
#include "runtime/application.h"
#include "audio/audio.h"
#include "runtime/runtime.h"
#include "sdl/session.h"
#include "sdl/mixer_audio.h"
#include "sdl/quiet_alsa.h"
#include "sdl/window_loop.h"

namespace platform {

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "tiny-oven: %s\n", message.c_str());
    return 1;
}

// Music and effects through the sound card; without one, the game goes on silent. With a trace,
// what the sound card plays is traced as a headless run traces it.
std::unique_ptr<engine::Audio> openAudio(bool traced) {
    std::string error;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (std::unique_ptr<MixerAudio> mixer = MixerAudio::open(error)) {
            if (traced) return std::make_unique<engine::TracedAudio>(std::move(mixer));
            return mixer;
        }
    } else {
        error = std::string("no audio: ") + SDL_GetError();
    }
    std::fprintf(stderr, "tiny-oven: %s; playing without sound\n", error.c_str());
    return std::make_unique<engine::RecordingAudio>();
}

// Without a display SDL falls back to drivers that show nothing; they count as a display only
// when asked for by name.
bool isStandInDriver(const char* driver) {
    if (driver == nullptr) return true;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return false;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked == nullptr || name != asked;
}

// The game in its window until it is closed, on a runtime of its own that is gone on return.
int playWindow(const Options& options, Session& session, engine::Audio& audio) {
    std::string error;
    // Made once the game says what surface it wants, but outliving the runtime: the scenes go
    // while the audio and the window they use are still there.
    std::unique_ptr<WindowLoop> window;
    engine::RuntimeScope engine(session.runtimeDesc(&audio, {768, 1024}));
    tiny_oven_native_init(nullptr);
    engine::Application* app = engine.runtime().application();
    if (app == nullptr) return fail("the game did not start");

    std::optional<WindowLoop::Size> requested;
    if (options.window) requested = WindowLoop::Size{options.window->width, options.window->height};
    window = WindowLoop::open(requested, app->surfaceAttributes(), error);
    if (!window) return fail(error);
    std::unique_ptr<SessionRecorder> recorder;
    if (!options.record.empty()) {
        recorder = SessionRecorder::open(options.record, error);
        if (!recorder) return fail(error);
    }
    if (!app->launch()) return fail("the game did not launch");
    // A file that could not be written (a full disk) is said when it happens; the child plays on
    // until the window is closed, and the run then ends with 1.
    window->run(recorder.get());
    return recorder && !recorder->close() ? 1 : 0;
}

int runWindow(const Options& options) {
    std::string error;
    std::unique_ptr<Session> session = Session::open(options, error);
    if (!session) return fail(error);
    std::unique_ptr<engine::Audio> audio = openAudio(!options.trace.empty());
    const int code = playWindow(options, *session, *audio);
    return session->closeTrace() ? code : 1;
}

}  // namespace

int runDesktop(const Options& options) {
    std::string why;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
    } else if (isStandInDriver(SDL_GetCurrentVideoDriver())) {
        why = std::string("only SDL's ") + SDL_GetCurrentVideoDriver() + " video driver";
        SDL_Quit();
    }
    if (!why.empty()) {
        std::fprintf(stderr, "tiny-oven: no display (%s); run without one with --headless\n", why.c_str());
        return 1;
    }
    const int code = runWindow(options);
#if defined(__SANITIZE_ADDRESS__)
    // Leaks are looked for while the libraries are still loaded: SDL_Quit unloads the GL driver,
    // and what that still holds would be reported without a name to suppress it by.
    __lsan_do_leak_check();
#endif
    SDL_Quit();
    return code;
}

}  // namespace platform
