#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/geometry.h"

namespace engine {

class Node;
class Scene;

// One finger. Locations are kept in view pixels (origin top-left, y down) as the platform
// reports them; location() converts to drawing space (origin bottom-left, y up, points).
class Touch {
public:
    Touch(int id, Vec2 viewPoint, Vec2 drawingPoint) : id_(id), view_(viewPoint), drawing_(drawingPoint) {}
    int id() const { return id_; }
    Vec2 locationInView() const { return view_; }
    Vec2 location() const { return drawing_; }
    void moveTo(Vec2 viewPoint, Vec2 drawingPoint) { view_ = viewPoint; drawing_ = drawingPoint; }
    // Ended by the system (a gesture, a lost lift) rather than by the finger: presses nothing.
    bool isCancelled() const { return cancelled_; }
    void setCancelled() { cancelled_ = true; }

private:
    int id_;
    Vec2 view_;
    Vec2 drawing_;
    bool cancelled_ = false;
};

// One-by-one touch listener. began returns whether it claims the touch; a claimed touch's moves
// and end go only to the listeners that claimed it. A cancel arrives as an end whose touch
// isCancelled(): a stage may take it as any end, a menu item is never pressed by it.
class TouchListener {
public:
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    // A swallowing listener that claims stops the touch there.
    bool swallow = false;

    bool isPaused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    Node* target() const { return target_; }
    void setTarget(Node* n) { target_ = n; }

private:
    bool paused_ = false;
    Node* target_ = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 viewPoint;  // view pixels, origin top-left
};

// Keeps, of each finger's run of moves, only the last (its latest position), in that move's
// place; presses, lifts and cancels are all kept, so no touch is merged into another.
void coalesceMoves(std::vector<TouchEvent>& events);

// Routes touches to the listeners of one scene by scene-graph priority: the listener whose node is
// drawn in front is asked first. Each finger (id) is tracked on its own from began to ended.
// Listeners of hidden nodes still receive; only pausing silences a listener.
class TouchDispatcher {
public:
    void dispatch(Scene& scene, const TouchEvent& event, Vec2 drawingPoint);
    // Forgets every touch in progress (scene transitions). Safe from inside a listener: the
    // touch being dispatched goes no further.
    void dropAll();
    std::size_t activeTouchCount() const { return touches_.size(); }

    // Every listener of a tree in the order a new touch asks them (front-most first).
    static void collectListeners(Node& node, std::vector<TouchListener*>& out);

private:
    struct Active {
        Touch touch;
        std::vector<TouchListener*> claimedBy;
    };
    Active* find(int id);
    void began(Scene& scene, Touch touch);
    // Moves and ends go only to the claimers that are not paused.
    void moved(Touch touch);
    void ended(Touch touch);
    using Handler = std::function<void(Touch&)>;
    void deliver(std::vector<TouchListener*> claimers, Handler TouchListener::*handler, Touch& touch);

    std::vector<Active> touches_;
    std::vector<TouchListener*> order_;  // reused by every began
    std::uint64_t generation_ = 0;       // bumped by dropAll
};

}  // namespace engine
