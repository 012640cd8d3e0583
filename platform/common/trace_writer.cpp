#include "common/trace_writer.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "common/file_write.h"
#include "runtime/runtime.h"

namespace platform {

namespace {

std::string threeDecimals(double t) {
    if (!std::isfinite(t)) t = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", t);
    return buffer;
}

void appendField(std::string& line, const std::string& key, const nlohmann::json& value) {
    line += ',';
    line += nlohmann::json(key).dump();
    line += ':';
    // Invalid UTF-8 in a text (a log line, a file name) is replaced rather than thrown.
    line += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string traceLine(double t, const nlohmann::json& ev) {
    std::string line = "{\"t\":" + threeDecimals(t);
    if (!ev.is_object()) {
        appendField(line, "type", "error");
        appendField(line, "text", "not an event: " + ev.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return line + '}';
    }
    // "t" then "type" lead, so a reader can filter lines by their start.
    if (const auto type = ev.find("type"); type != ev.end()) appendField(line, "type", *type);
    for (const auto& [key, value] : ev.items()) {
        if (key != "type" && key != "t") appendField(line, key, value);
    }
    return line + '}';
}

TraceWriter::TraceWriter(std::ostream& out, Clock clock, std::string fileName)
    : out_(out), clock_(std::move(clock)), fileName_(std::move(fileName)) {
    if (!clock_) clock_ = [] { return engine::runtime().time(); };
}

void TraceWriter::event(nlohmann::json ev) {
    if (failed_) return;  // a cut trace is not written on, past its gap
    errno = 0;
    out_ << traceLine(clock_(), ev) << '\n';
    // Flushed per line so a crash or a kill still leaves every event before it.
    out_.flush();
    if (!out_) sayCannotWrite(fileName_.empty() ? "the trace" : fileName_, errno, failed_);
}

}  // namespace platform
