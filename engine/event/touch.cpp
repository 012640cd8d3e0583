#include "event/touch.h"

#include <algorithm>

#include "scene/node.h"
#include "scene/sprite.h"

namespace engine {

void TouchDispatcher::collectListeners(Node& node, std::vector<TouchListener*>& out) {
    // Reverse drawing order: children in front of the node, the node, children behind it.
    const std::vector<Node*>& kids = node.sortedChildren();
    auto it = kids.rbegin();
    for (; it != kids.rend() && (*it)->zOrder() >= 0; ++it) {
        collectListeners(**it, out);
    }
    for (const auto& listener : node.touchListeners()) {
        out.push_back(listener.get());
    }
    for (; it != kids.rend(); ++it) {
        collectListeners(**it, out);
    }
}

TouchDispatcher::Active* TouchDispatcher::find(int id) {
    const auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Active& a) { return a.touch.id() == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void coalesceMoves(std::vector<TouchEvent>& events) {
    // From the back: a move is dropped when the same finger moves again later without a press,
    // lift or cancel in between. Few fingers, so a flat list of those already moving will do.
    std::vector<int> movesLater;
    std::size_t kept = events.size();
    for (std::size_t i = events.size(); i-- > 0;) {
        const TouchEvent& e = events[i];
        const auto it = std::find(movesLater.begin(), movesLater.end(), e.id);
        if (e.phase != TouchPhase::Moved) {
            if (it != movesLater.end()) movesLater.erase(it);
        } else if (it != movesLater.end()) {
            continue;
        } else {
            movesLater.push_back(e.id);
        }
        events[--kept] = e;
    }
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(kept));
}

void TouchDispatcher::dropAll() {
    touches_.clear();
    ++generation_;
}

void TouchDispatcher::dispatch(Scene& scene, const TouchEvent& event, Vec2 drawingPoint) {
    // Listeners get a copy: a handler that drops every touch (a scene change) must not pull the
    // touch it is holding from under its own feet.
    Touch touch(event.id, event.viewPoint, drawingPoint);
    switch (event.phase) {
        case TouchPhase::Began:
            if (find(event.id)) {
                // The platform lost this finger's lift: close the old touch as cancelled first.
                Touch lost = touch;
                lost.setCancelled();
                ended(lost);
            }
            began(scene, touch);
            break;
        case TouchPhase::Moved:
            moved(touch);
            break;
        case TouchPhase::Ended:
            ended(touch);
            break;
        case TouchPhase::Cancelled:
            touch.setCancelled();
            ended(touch);
            break;
    }
}

void TouchDispatcher::began(Scene& scene, Touch touch) {
    const std::uint64_t generation = generation_;
    order_.clear();
    collectListeners(scene, order_);
    std::vector<TouchListener*> claimedBy;
    for (TouchListener* listener : order_) {
        if (listener->isPaused() || !listener->onBegan) {
            continue;
        }
        const bool claims = listener->onBegan(touch);
        if (generation != generation_) {
            return;  // dropped by the handler: the touch ends here
        }
        if (claims) {
            claimedBy.push_back(listener);
            if (listener->swallow) {
                break;
            }
        }
    }
    if (!claimedBy.empty()) {
        touches_.push_back({touch, std::move(claimedBy)});
    }
}

void TouchDispatcher::moved(Touch touch) {
    Active* active = find(touch.id());
    if (!active) {
        return;
    }
    active->touch.moveTo(touch.locationInView(), touch.location());
    deliver(active->claimedBy, &TouchListener::onMoved, touch);
}

void TouchDispatcher::ended(Touch touch) {
    Active* active = find(touch.id());
    if (!active) {
        return;
    }
    std::vector<TouchListener*> claimers = std::move(active->claimedBy);
    touches_.erase(touches_.begin() + (active - touches_.data()));
    deliver(std::move(claimers), &TouchListener::onEnded, touch);
}

void TouchDispatcher::deliver(std::vector<TouchListener*> claimers, Handler TouchListener::*handler, Touch& touch) {
    // `claimers` is a copy: the touch's own record may not survive a handler.
    const std::uint64_t generation = generation_;
    for (TouchListener* listener : claimers) {
        if (listener->isPaused() || !(listener->*handler)) {
            continue;
        }
        (listener->*handler)(touch);
        if (generation != generation_) {
            return;  // dropped by the handler: the touch ends here
        }
    }
}

}  // namespace engine
