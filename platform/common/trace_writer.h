#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "base/log.h"

namespace platform {

// JSON Lines: one event a line, {"t": <game seconds, 3 decimals>, "type": ..., other fields}.
class TraceWriter : public engine::EventSink {
public:
    using Clock = std::function<double()>;
    // `clock` gives the event time; by default the runtime's game time. `fileName` names the
    // file behind `out` in the one line said when a write to it fails.
    explicit TraceWriter(std::ostream& out, Clock clock = {}, std::string fileName = {});

    void event(nlohmann::json ev) override;
    // Whether a write failed (a full disk): said once, and the run ends with 1.
    bool failed() const { return failed_; }

private:
    std::ostream& out_;
    Clock clock_;
    std::string fileName_;
    bool failed_ = false;
};

// The line written for one event at time t (without the newline).
std::string traceLine(double t, const nlohmann::json& ev);

}  // namespace platform
