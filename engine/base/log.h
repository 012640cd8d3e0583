#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// Where engine and game events go: the headless trace, the desktop console, a test's recorder.
// Every event is a JSON object with at least "type"; the sink adds the time.
class EventSink {
public:
    virtual ~EventSink() = default;
    virtual void event(nlohmann::json ev) = 0;
};

// The running engine's sink (Runtime::events); nullptr: events only go to stderr for errors.
EventSink* eventSink();

// Sends an event to the sink, if any.
void emitEvent(nlohmann::json ev);

// printf-style debug log line: {"type":"log","text":...}.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));

// System log line with a tag (the phone's system log): {"type":"syslog","tag":...,"text":...}.
enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };
void logSystem(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// An asset or input error: one line on stderr and {"type":"error","text":...}.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
