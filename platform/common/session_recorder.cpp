#include "common/session_recorder.h"

#include <cerrno>
#include <charconv>

#include "runtime/runtime.h"
#include "common/file_write.h"
#include "common/script_points.h"

namespace platform {

namespace {

// The shortest text that reads back as exactly this value: a replay ticks the very same times.
std::string exact(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

const char* word(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began: return "down";
        case engine::TouchPhase::Moved: return "move";
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: return "up";
    }
    return "up";
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& path, std::string& error) {
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder);
    recorder->path_ = path;
    recorder->out_.open(path, std::ios::out | std::ios::trunc);
    if (!recorder->out_) {
        error = "cannot write the recording " + path;
        return nullptr;
    }
    recorder->line("# A tiny-oven window session; replay it with");
    recorder->line("#   tiny-oven --headless --size WxH --script THIS_FILE");
    recorder->line("# where WxH is the first resize below.");
    return recorder;
}

void SessionRecorder::resize(int width, int height) {
    line("resize " + std::to_string(width) + " " + std::to_string(height));
}

void SessionRecorder::frame(float dt) {
    // The runtime keeps only the last of a run of moves; so does the recording.
    engine::coalesceMoves(pending_);
    const engine::ViewFit fit = engine::runtime().viewFit();
    std::string text = "frame " + exact(dt);
    for (const engine::TouchEvent& e : pending_) {
        const engine::Vec2 p = viewToScriptPoint(e.viewPoint, fit);
        text += std::string(" ") + word(e.phase) + " " + std::to_string(e.id) + " " + exact(p.x) + " " + exact(p.y);
    }
    pending_.clear();
    line(text);
}

void SessionRecorder::line(const std::string& text) {
    if (failed_) return;  // past a gap the recording could not be replayed anyway
    errno = 0;
    // Flushed line by line, so a session that ends in a crash is still on disk.
    out_ << text << '\n' << std::flush;
    if (!out_) sayCannotWrite(path_, errno, failed_);
}

bool SessionRecorder::close() {
    if (!out_.is_open()) return !failed_;
    errno = 0;
    out_.close();
    if (!out_) sayCannotWrite(path_, errno, failed_);
    return !failed_;
}

}  // namespace platform
