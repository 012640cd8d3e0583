/*
 * Steps a sprite through a list of picture files as interval progress runs from 0 to 1. Starting
 * finds out whether the target is a sprite, and updates then swap its texture by file name, only
 * when the frame changes.
 */
#include <algorithm>
#include <cmath>

#include "action/action.h"
#include "base/log.h"
#include "scene/sprite.h"

namespace engine {

namespace {

// Frame i shows from i * frameDelay on; the last frame stays when the animation ends.
class Animate final : public IntervalAction {
public:
    // The base is initialised first, so the file count is read before the list is moved.
    Animate(std::vector<std::string> files, double frameDelay)
        : IntervalAction(frameDelay * static_cast<double>(files.size())), files_(std::move(files)) {}

    void update(Node& target, float t) override {
        if (!sprite_ || files_.empty()) {
            return;
        }
        const int count = static_cast<int>(files_.size());
        // With 4 files, t = 0.5 gives frame 2; t = 1 gives 4, clamped to 3, and eased progress
        // below 0 stays on frame 0.
        const int frame = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
        if (frame != shown_) {
            shown_ = frame;
            sprite_->setTexture(files_[static_cast<std::size_t>(frame)]);
        }
    }

protected:
    void start(Node& target) override {
        // No frame has index -1, so the first update after a start sets its picture.
        shown_ = -1;
        sprite_ = dynamic_cast<Sprite*>(&target);
        if (!sprite_) {
            logError("animate: node '%s' (%s) is not a sprite; its frames are not shown", target.name().c_str(),
                     target.typeName());
        }
    }

private:
    std::vector<std::string> files_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

IntervalPtr animate(std::vector<std::string> files, float frameDelay) {
    return std::make_unique<Animate>(std::move(files), std::max(0.0, static_cast<double>(frameDelay)));
}

}  // namespace engine
