/*
 * Formats printf-style messages and passes them as JSON events to the running engine's sink. The
 * log functions build their text with formatV and hand it to emitEvent, which drops events when
 * there is no sink. Errors also go to stderr, so they show even before the runtime is set up.
 */
#include "base/log.h"

#include <nlohmann/json.hpp>
#include "runtime/runtime.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {


std::string formatV(const char* format, va_list args) {
    // Measuring consumes a va_list, so it runs on a copy and leaves args intact for the second
    // pass.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    // One extra byte for the terminator vsnprintf writes; the returned string leaves it out.
    std::vector<char> buffer(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

EventSink* eventSink() { return isSetUp() ? runtime().events() : nullptr; }

void emitEvent(nlohmann::json ev) {
    EventSink* sink = eventSink();
    if (sink == nullptr) return;
    try {
        sink->event(std::move(ev));
    } catch (const std::exception& e) {
        // A sink that fails must not take the game down with it.
        std::fprintf(stderr, "tiny-oven: error: event sink failed: %s\n", e.what());
    }
}

void logDebug(const char* format, ...) {
    // Checked first so that no formatting is done when nobody listens.
    if (eventSink() == nullptr) return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    emitEvent({{"type", "log"}, {"text", std::move(text)}});
}

void logSystem(LogPriority priority, const char* tag, const char* format, ...) {
    if (eventSink() == nullptr) return;
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    emitEvent({{"type", "syslog"},
               {"priority", static_cast<int>(priority)},
               {"tag", tag != nullptr ? tag : ""},
               {"text", std::move(text)}});
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatV(format, args);
    va_end(args);
    // Printed before the event is built, because the text is moved into it.
    std::fprintf(stderr, "tiny-oven: error: %s\n", text.c_str());
    std::fflush(stderr);
    emitEvent({{"type", "error"}, {"text", std::move(text)}});
}

}  // namespace engine
