#pragma once

#include <memory>
#include <string>

#include "engine/director/director.h"
#include "platform/headless/script.h"

namespace platform {

class Offscreen;

// Script points are design points of a 768 x 1024 space: (x, y) is the drawing-space point
// (x * layout width / 768, y * layout height / 1024) of the running scene, so one script plays
// alike at every size, and goes on playing after a resize.
engine::Vec2 scriptPointToDrawing(engine::Vec2 scriptPoint, const engine::ViewFit& fit);
engine::Vec2 scriptPointToView(engine::Vec2 scriptPoint, const engine::ViewFit& fit);
// And back: where a view pixel is in design points.
engine::Vec2 viewToScriptPoint(engine::Vec2 viewPoint, const engine::ViewFit& fit);

// Plays a script against the director on a virtual clock of exactly 60 frames a second.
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
