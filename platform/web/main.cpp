// tiny-oven in the browser: the game on the page's canvas, with WebGL, WebAudio and touch.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/native_init.h"
#include "runtime/application.h"
#include "assets/assets.h"
#include "runtime/runtime.h"
#include "host/host.h"
#include "common/trace_writer.h"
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
    std::unique_ptr<engine::EventSink> trace;
    std::unique_ptr<platform::web::WebAudio> audio;
    std::unique_ptr<platform::web::WebLoop> loop;
    // The resources' packages' groups, by the page's index.
    std::vector<std::string> groups;
};

WebGame& theGame() {
    static WebGame game;
    return game;
}

// The non-empty pieces of `text` between `separator`s.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The page's packages: those still to come are expected, so a scene waits for its own.
void expectPackages(WebGame& game) {
    engine::FileArrivals& arrivals = game.assets->arrivals();
    for (const std::string& line : split(platform::web::pagePackages(), '\n')) {
        std::vector<std::string> words = split(line, '\t');
        if (words.size() < 2) continue;
        const std::string group = words[1];
        const bool here = words[0] == "1";
        words.erase(words.begin(), words.begin() + 2);
        arrivals.expect(group, std::move(words));
        game.groups.push_back(group);
        if (here) arrivals.arrived(group);
    }
    arrivals.onWaiting(platform::web::pageGameWaitsFor);
}

// With ?trace, the same events as the executable's --trace, line by line to the page.
// (Straight to the page, not through a stream: the browser's download has no iostreams.)
struct PageTrace : engine::EventSink {
    void event(nlohmann::json ev) override { platform::web::pageTraceLine(platform::traceLine(engine::runtime().time(), ev)); }
};

void openTrace(WebGame& game) { game.trace = std::make_unique<PageTrace>(); }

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

// The page has put package `index`'s files in place.
extern "C" EMSCRIPTEN_KEEPALIVE void tiny_oven_files_arrived(int index) {
    WebGame& game = theGame();
    if (index >= 0 && static_cast<std::size_t>(index) < game.groups.size()) {
        game.assets->arrivals().arrived(game.groups[static_cast<std::size_t>(index)]);
    }
}

int main() {
    WebGame& game = theGame();
    if (platform::web::pageWantsTrace()) openTrace(game);
    game.assets = std::make_unique<engine::Assets>(kResourceRoot);
    expectPackages(game);
    addWebHandlers(game.host);
    game.audio = std::make_unique<platform::web::WebAudio>(*game.assets);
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
