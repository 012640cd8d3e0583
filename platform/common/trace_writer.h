#pragma once

#include <functional>
#include <ostream>

#include "base/log.h"

namespace platform {

// JSON Lines: one event a line, {"t": <game seconds, 3 decimals>, "type": ..., other fields}.
class TraceWriter : public engine::EventSink {
public:
    using Clock = std::function<double()>;
    // `clock` gives the event time; by default the runtime's game time.
    explicit TraceWriter(std::ostream& out, Clock clock = {});

    void event(nlohmann::json ev) override;

private:
    std::ostream& out_;
    Clock clock_;
};

// The line written for one event at time t (without the newline).
std::string traceLine(double t, const nlohmann::json& ev);

}  // namespace platform
