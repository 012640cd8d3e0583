#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "event/touch.h"

namespace platform {

// Writes a window session as a script the headless runner replays to the same trace: the view's
// size (`resize`), the app leaving and coming back (`background`, `foreground`) and every frame
// (`frame DT` with the touches handled in it, in design points of the running scene).
class SessionRecorder {
public:
    // Nothing (with `error`) when the file cannot be written.
    static std::unique_ptr<SessionRecorder> open(const std::string& path, std::string& error);

    // A touch queued for the coming frame, in view pixels.
    void touch(const engine::TouchEvent& event) { pending_.push_back(event); }
    void resize(int width, int height);
    void background() { line("background"); }
    void foreground() { line("foreground"); }
    // Just before the runtime's tick of `dt`: that frame's time and touches, converted with the
    // fit the runtime is about to use.
    void frame(float dt);
    // Closes the file; false if a write or the close failed (said once, when it happened).
    bool close();
    bool failed() const { return failed_; }

private:
    SessionRecorder() = default;
    void line(const std::string& text);

    std::string path_;
    std::ofstream out_;
    bool failed_ = false;
    std::vector<engine::TouchEvent> pending_;
};

}  // namespace platform
