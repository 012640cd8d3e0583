#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "event/touch.h"

namespace platform {

// Platform finger ids -> our own touch ids, from 1 (0 is the mouse's).
class FingerIds {
public:
    // Our id for this finger's event, or nothing for a finger that went down before we were
    // watching. An end or a cancel lets the finger go.
    std::optional<int> track(std::int64_t finger, engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) return ids_[finger] = next_++;
        const auto it = ids_.find(finger);
        if (it == ids_.end()) return std::nullopt;
        const int id = it->second;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Cancelled) ids_.erase(it);
        return id;
    }

private:
    std::map<std::int64_t, int> ids_;
    int next_ = 1;
};

// The mouse as one finger of its own: a press starts it, lifting ends it, a hover is no touch.
class MouseFinger {
public:
    static constexpr int kTouchId = 0;

    // Whether a mouse event in this phase is a touch.
    bool accept(engine::TouchPhase phase) {
        if (phase == engine::TouchPhase::Began) return down_ = true;
        if (!down_) return false;
        if (phase == engine::TouchPhase::Ended) down_ = false;
        return true;
    }

private:
    bool down_ = false;
};

}  // namespace platform
