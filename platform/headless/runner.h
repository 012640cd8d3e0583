#pragma once

#include <memory>
#include <string>

#include "runtime/runtime.h"
#include "common/script_points.h"
#include "headless/script.h"

namespace platform {

class Offscreen;

// Plays a script against the runtime on a virtual clock of exactly 60 frames a second.
// Pictures are drawn only for `shot`.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // `screenshotsDir` empty: `shot` gives an error line and goes on.
    explicit HeadlessRunner(std::string screenshotsDir);
    ~HeadlessRunner();

    // Runs the script to its end; false (with `error`) when a run cannot go on.
    bool run(const Script& script, std::string& error);
    bool runCommand(const ScriptCommand& command, std::string& error);
    // One virtual frame: the queued input, then a tick of 1/60 s.
    void frame();
    long frames() const { return frames_; }

private:
    void touch(engine::TouchPhase phase, engine::Vec2 scriptPoint);
    void glide(engine::Vec2 to, double seconds);
    void circle(engine::Vec2 centre, double radius, double seconds);
    void waitFrames(long frames);
    // A recorded frame: its touches, then a tick of its own length.
    void recordedFrame(const ScriptCommand& command);
    bool shot(const std::string& name, std::string& error);
    void dump();

    std::string screenshotsDir_;
    std::unique_ptr<Offscreen> offscreen_;
    engine::Vec2 finger_;  // last script point of the finger
    long frames_ = 0;
};

}  // namespace platform
