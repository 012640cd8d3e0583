#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/log.h"

namespace platform {

// --reads: every file the game looks for, once, with the group it was first looked for in, so
// the browser can fetch the files in the order they are played. The group is the scene being
// made, else the scene made last ("MainScreen" before any), and "music" for a file played as
// music. It watches the events on their way to the next sink (the trace, if any) for the scenes
// made and the music played.
class FileReads : public engine::EventSink {
public:
    explicit FileReads(engine::EventSink* next = nullptr) : next_(next) {}

    // What engine::Assets tells its look observer: `group` is empty outside a scene's making.
    void looked(const std::string& group, const std::string& name);
    void event(nlohmann::json ev) override;
    // "GROUP NAME" a line, the files in the order they were first looked for.
    std::string text() const;

private:
    engine::EventSink* next_;
    std::string lastMade_ = "MainScreen";
    std::vector<std::string> order_;
    std::unordered_map<std::string, std::string> groups_;
    std::unordered_set<std::string> music_;
};

}  // namespace platform
