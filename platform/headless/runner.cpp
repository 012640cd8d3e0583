/*
 * Plays a script by turning its commands into touches and clock ticks on the engine's current
 * runtime. Control passes from `run` through `runCommand`; finger commands other than recorded
 * frames end in `touch`, which queues one event and ticks one frame, so a gesture is a row of
 * single-frame events. `finger_` carries the last script point from one command to the next, which
 * is how a glide knows its start and a lift its place. Screenshots and tree dumps take the state
 * as it stands, with no tick of their own.
 */
#include "headless/runner.h"

#include <cmath>
#include <numbers>

#include "base/log.h"
#include "scene/dump.h"
#include "scene/sprite.h"
#include "common/lifecycle.h"
#include "headless/offscreen.h"

namespace platform {

namespace {

// One finger plays the whole script.
constexpr int kScriptFinger = 0;

// Rounds to the nearest frame, so a short time can come to none: 0.5 s gives 30, 0.008 s gives 0.
// `TimelineBuilder` rounds the same way, and the two must agree.
long framesFor(double seconds) { return std::lround(seconds * 60.0); }

// `first` is the index of x, with y right after it: a drag has its start at 0, its end at 2 and
// its seconds at 4.
engine::Vec2 pointArg(const ScriptCommand& c, std::size_t first) {
    return {static_cast<float>(c.args[first]), static_cast<float>(c.args[first + 1])};
}

// The class the game gives its scenes: that of the scene's layer.
std::string sceneName(const engine::Scene& scene) {
    return scene.children().empty() ? scene.typeName() : scene.children().front()->typeName();
}

}  // namespace

HeadlessRunner::HeadlessRunner(std::string screenshotsDir) : screenshotsDir_(std::move(screenshotsDir)) {}

// Defined here, where `Offscreen` is complete: `unique_ptr` needs the full type to delete it, and
// the header has just a forward declaration.
HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::run(const Script& script, std::string& error) {
    for (const ScriptCommand& command : script.commands) {
        if (!runCommand(command, error)) return false;
    }
    return true;
}

bool HeadlessRunner::runCommand(const ScriptCommand& c, std::string& error) {
    using Op = ScriptCommand::Op;
    switch (c.op) {
        case Op::Wait: waitFrames(framesFor(c.args[0])); break;
        case Op::Down: touch(engine::TouchPhase::Began, pointArg(c, 0)); break;
        case Op::Move: touch(engine::TouchPhase::Moved, pointArg(c, 0)); break;
        // A lift has no point of its own, so it happens where the finger last was.
        case Op::Up: touch(engine::TouchPhase::Ended, finger_); break;
        case Op::Glide: glide(pointArg(c, 0), c.args[2]); break;
        case Op::Circle: circle(pointArg(c, 0), c.args[2], c.args[3]); break;
        case Op::Drag:
            touch(engine::TouchPhase::Began, pointArg(c, 0));
            glide(pointArg(c, 2), c.args[4]);
            touch(engine::TouchPhase::Ended, finger_);
            break;
        case Op::Tap:
            touch(engine::TouchPhase::Began, pointArg(c, 0));
            touch(engine::TouchPhase::Ended, finger_);
            break;
        case Op::Shot: return shot(c.name, error);
        case Op::Background: sendToBackground(); break;
        case Op::Foreground: bringToForeground(); break;
        case Op::Dump: dump(); break;
        case Op::Resize:
            engine::runtime().setViewPixels({static_cast<float>(c.args[0]), static_cast<float>(c.args[1])});
            break;
        case Op::Frame: recordedFrame(c); break;
    }
    return true;
}

void HeadlessRunner::frame() {
    engine::runtime().tick(kFrameSeconds);
    ++frames_;
}

// The touches are queued before the one tick, so several fingers can act in the same frame. It
// counts as one frame whatever its length, and it leaves `finger_` alone.
void HeadlessRunner::recordedFrame(const ScriptCommand& c) {
    using Phase = ScriptCommand::FrameTouch::Phase;
    engine::Runtime& rt = engine::runtime();
    for (const ScriptCommand::FrameTouch& t : c.touches) {
        const engine::TouchPhase phase = t.phase == Phase::Down ? engine::TouchPhase::Began
                                         : t.phase == Phase::Move ? engine::TouchPhase::Moved
                                                                  : engine::TouchPhase::Ended;
        const engine::Vec2 at{static_cast<float>(t.x), static_cast<float>(t.y)};
        rt.queueTouch({t.id, phase, scriptPointToView(at, rt.viewFit())});
    }
    // The window's own frame time, exactly as it was recorded.
    rt.tick(static_cast<float>(c.args[0]));
    ++frames_;
}

void HeadlessRunner::waitFrames(long frames) {
    for (long i = 0; i < frames; ++i) frame();
}

void HeadlessRunner::touch(engine::TouchPhase phase, engine::Vec2 scriptPoint) {
    finger_ = scriptPoint;
    engine::Runtime& rt = engine::runtime();
    rt.queueTouch({kScriptFinger, phase, scriptPointToView(scriptPoint, rt.viewFit())});
    frame();
}

void HeadlessRunner::glide(engine::Vec2 to, double seconds) {
    const engine::Vec2 from = finger_;
    const long frames = framesFor(seconds);
    // With no frames the loop below would not run and the finger would never arrive, so one move
    // takes it there.
    if (frames == 0) {
        touch(engine::TouchPhase::Moved, to);
        return;
    }
    // Starts at 1 because the finger is already at `from`, and ends with f = 1 at the target: 0 to
    // 100 in 0.05 s is 3 frames, at about 33, 67 and 100.
    for (long k = 1; k <= frames; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(frames);
        touch(engine::TouchPhase::Moved, from + (to - from) * f);
    }
}

void HeadlessRunner::circle(engine::Vec2 centre, double radius, double seconds) {
    const long frames = framesFor(seconds);
    // Both ends are included, so a one-second circle takes 61 frames and closes where it began.
    for (long k = 0; k <= frames; ++k) {
        // One turn a second, starting due right of the centre.
        const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / 60.0;
        touch(engine::TouchPhase::Moved, {static_cast<float>(centre.x + radius * std::cos(angle)),
                                          static_cast<float>(centre.y + radius * std::sin(angle))});
    }
}

bool HeadlessRunner::shot(const std::string& name, std::string& error) {
    if (screenshotsDir_.empty()) {
        engine::logError("shot %s: no --screenshots directory given, picture not written", name.c_str());
        return true;
    }
    const engine::Runtime& rt = engine::runtime();
    const engine::Size view = rt.viewPolicy().viewPixels;
    const int width = static_cast<int>(view.width), height = static_cast<int>(view.height);
    // The surface is kept between shots and made anew when the view's size has changed, as after
    // `resize`.
    if (!offscreen_ || offscreen_->width() != width || offscreen_->height() != height) {
        offscreen_ = Offscreen::create(width, height, error);
        if (!offscreen_) return false;
    }
    rt.draw(offscreen_->renderer());
    return offscreen_->writePng(screenshotsDir_ + "/" + name + ".png", error);
}

void HeadlessRunner::dump() {
    const engine::Scene* scene = engine::runtime().runningScene();
    if (scene == nullptr) {
        engine::logError("dump: no scene is running");
        return;
    }
    engine::emitEvent({{"type", "tree"}, {"scene", sceneName(*scene)}, {"nodes", engine::dumpTree(*scene)}});
}

}  // namespace platform
