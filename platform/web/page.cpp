/*
 * Joins the game to the page's JavaScript: the EM_JS bodies run in the browser, and the C++
 * functions at the end convert strings, flags and tick counts for them. The two address queries
 * read the page's URL; the rest go through window.tinyOven and test for what they need before
 * using it. Strings going out are read from C memory during the call, while the one coming back is
 * allocated here and has to be freed.
 */
#include "web/page.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

// Each call forwards to window.tinyOven when the page has set it up; another page gets nothing.

EM_JS(char*, tiny_oven_page_packages, (), {
    var page = window.tinyOven;
    var lines = page && page.packagesForGame ? page.packagesForGame() : "";
    var size = lengthBytesUTF8(lines) + 1;
    var text = _malloc(size);
    stringToUTF8(lines, text, size);
    return text;
});

EM_JS(void, tiny_oven_page_game_waits_for, (const char* group), {
    var page = window.tinyOven;
    if (page && page.gameWaitsFor) page.gameWaitsFor(UTF8ToString(group));
});

// Only the presence of the name counts, so ?trace=0 asks for the trace as well.
EM_JS(int, tiny_oven_page_wants_trace, (), {
    return new URLSearchParams(window.location.search).has('trace') ? 1 : 0;
});

// The value has to match exactly; a bare ?clock does not count.
EM_JS(int, tiny_oven_page_wants_steady_clock, (), {
    return new URLSearchParams(window.location.search).get('clock') === 'steady' ? 1 : 0;
});

// The clock is made on the first read, held at tick 0: a test sets `until` and `show`, and
// watches `ticks`. It also holds until every file has arrived, so no scene waits for its files
// and the game plays the headless runner's frames.
EM_JS(double, tiny_oven_page_clock_hold, (), {
    var page = window.tinyOven;
    if (!page) return 0;
    if (!page.clock) page.clock = { ticks: 0, until: 0, show: false, onFrame: null };
    return page.files && !page.files.allHere ? page.clock.ticks : page.clock.until;
});

// Clearing the flag makes one request give one drawing. The clock is not created here, so before
// the first hold is read the answer is 0.
EM_JS(int, tiny_oven_page_clock_take_show, (), {
    var clock = window.tinyOven && window.tinyOven.clock;
    if (!clock || !clock.show) return 0;
    clock.show = false;
    return 1;
});

// The tick is stored before onFrame runs, so the callback finds clock.ticks up to date.
EM_JS(void, tiny_oven_page_clock_frame, (double ticks, int shown), {
    var clock = window.tinyOven && window.tinyOven.clock;
    if (!clock) return;
    clock.ticks = ticks;
    if (clock.onFrame) clock.onFrame(ticks, !!shown);
});

EM_JS(void, tiny_oven_page_trace_line, (const char* line), {
    var page = window.tinyOven;
    if (page && page.traceLine) page.traceLine(UTF8ToString(line));
});

EM_JS(void, tiny_oven_page_show_error, (const char* message), {
    var page = window.tinyOven;
    if (page && page.showError) page.showError(UTF8ToString(message));
});

EM_JS(void, tiny_oven_page_frame_drawn, (double tickMs, double drawMs), {
    var page = window.tinyOven;
    if (page && page.frameDrawn) page.frameDrawn(tickMs, drawMs);
});

EM_JS(void, tiny_oven_page_host_message, (const char* method, const char* message), {
    var page = window.tinyOven;
    if (page && page.hostMessage) page.hostMessage(UTF8ToString(method), UTF8ToString(message));
});

namespace platform::web {

bool pageWantsTrace() { return tiny_oven_page_wants_trace() != 0; }
bool pageWantsSteadyClock() { return tiny_oven_page_wants_steady_clock() != 0; }
// A fraction is dropped: 2.5 lets the game go up to tick 2. While files are still arriving the
// hold equals the tick last reported, so the game stands still.
long pageClockHold() { return static_cast<long>(tiny_oven_page_clock_hold()); }
bool pageClockTakeShow() { return tiny_oven_page_clock_take_show() != 0; }
// The count crosses as a double, JavaScript's own number type.
void pageClockFrame(long ticks, bool shown) { tiny_oven_page_clock_frame(static_cast<double>(ticks), shown ? 1 : 0); }
void pageTraceLine(const std::string& line) { tiny_oven_page_trace_line(line.c_str()); }
void pageShowError(const std::string& message) { tiny_oven_page_show_error(message.c_str()); }
void pageFrameDrawn(double tickMs, double drawMs) { tiny_oven_page_frame_drawn(tickMs, drawMs); }
void pageHostMessage(const std::string& method, const std::string& message) {
    tiny_oven_page_host_message(method.c_str(), message.c_str());
}
void pageGameWaitsFor(const std::string& group) { tiny_oven_page_game_waits_for(group.c_str()); }
// The buffer comes from _malloc on the JavaScript side, sized in UTF-8 bytes plus the ending zero:
// "é" needs 3. It is copied, then released here; without the page it holds an empty string, not
// null, and is freed just the same.
std::string pagePackages() {
    char* text = tiny_oven_page_packages();
    std::string lines = text;
    std::free(text);
    return lines;
}

}  // namespace platform::web
