// tiny-oven in the browser: the game on the page's canvas, with WebGL, WebAudio and touch.
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>

#include "shell/config.h"
#include "shell/native_init.h"
#include "runtime/application.h"
#include "assets/assets.h"
#include "runtime/runtime.h"
#include "host/host.h"
#include "common/trace_writer.h"
#include "web/line_buffer.h"
#include "web/page.h"
#include "web/web_audio.h"
#include "web/web_loop.h"

namespace {

// Where the page's data file puts the resources.
constexpr const char* kResourceRoot = "/resources";
constexpr const char* kCanvas = "#canvas";

// What the page runs on, for as long as the page lives (the browser ends it, not us).
struct WebGame {
    std::unique_ptr<engine::Assets> assets;
    engine::TableHost host;
    std::unique_ptr<platform::web::LineBuffer> traceBuffer;
    std::unique_ptr<std::ostream> traceStream;
    std::unique_ptr<platform::TraceWriter> trace;
    std::unique_ptr<platform::web::WebAudio> audio;
    std::unique_ptr<platform::web::WebLoop> loop;
};

// With ?trace, the same events as the executable's --trace, line by line to the page.
void openTrace(WebGame& game) {
    game.traceBuffer = std::make_unique<platform::web::LineBuffer>(platform::web::pageTraceLine);
    game.traceStream = std::make_unique<std::ostream>(game.traceBuffer.get());
    game.trace = std::make_unique<platform::TraceWriter>(*game.traceStream);
}

// A children's game never leaves its page: openURL is traced (by the table) and logged, and an
// embedding page may listen for it; nothing is opened.
void addWebHandlers(engine::TableHost& host) {
    host.add(kHostClass, "openURL", "(Ljava/lang/String;)V",
             [](const std::string& text) { platform::web::pageHostMessage("openURL", text); });
}

int fail(const std::string& message) {
    std::fprintf(stderr, "tiny-oven: %s\n", message.c_str());
    platform::web::pageShowError(message);
    return 1;
}

}  // namespace

int main() {
    static WebGame game;
    if (platform::web::pageWantsTrace()) openTrace(game);
    game.assets = std::make_unique<engine::Assets>(kResourceRoot);
    addWebHandlers(game.host);
    game.audio = std::make_unique<platform::web::WebAudio>();
    // For as long as the page lives: the browser ends it, not us.
    engine::setup({game.assets.get(), game.audio.get(), &game.host, game.trace.get(), {768, 1024}});

    tiny_oven_native_init(nullptr);
    engine::Application* app = engine::runtime().application();
    if (app == nullptr) return fail("the game did not start");
    std::string error;
    game.loop = platform::web::WebLoop::open(kCanvas, app->surfaceAttributes(), error);
    if (!game.loop) return fail(error);
    if (!app->launch()) return fail("the game did not launch");
    game.loop->run();
    return 0;
}
