#include "common/file_reads.h"

#include <nlohmann/json.hpp>

namespace platform {

void FileReads::looked(const std::string& group, const std::string& name) {
    if (groups_.contains(name)) return;
    groups_.emplace(name, group.empty() ? lastMade_ : group);
    order_.push_back(name);
}

void FileReads::event(nlohmann::json ev) {
    if (ev.is_object()) {
        const auto text = [&](const char* key) {
            const auto it = ev.find(key);
            return it != ev.end() && it->is_string() ? it->get<std::string>() : std::string();
        };
        // The scene is announced once it is made: what it looks for from then on is its own.
        if (text("type") == "scene" && !text("name").empty()) lastMade_ = text("name");
        // A music file is checked for before it is played, so it is known as music only now.
        if (text("type") == "music" && text("action") == "play" && !text("file").empty()) music_.insert(text("file"));
    }
    if (next_ != nullptr) next_->event(std::move(ev));
}

std::string FileReads::text() const {
    std::string out;
    for (const std::string& name : order_) {
        out += music_.contains(name) ? "music" : groups_.at(name);
        out += ' ';
        out += name;
        out += '\n';
    }
    return out;
}

}  // namespace platform
