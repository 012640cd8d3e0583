#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"

namespace engine {

class Action;
class Renderer;
class Scene;
class Spin;
class TouchListener;

// A one-shot timer held by its node: runs once when `delay` seconds of its scene's time have passed.
struct Timer {
    std::function<void(float)> callback;
    double delay = 0;
    double elapsed = 0;
    std::uint64_t order = 0;  // global scheduling order, breaks ties between equally due timers
};

// Base of everything in the scene graph. A parent owns its children; nothing else owns a node.
// Actions, timers and touch listeners live in the node they act on, so they die with it.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create();

    // Set-up hook run by the factories; returns false if the node cannot be built.
    virtual bool init() { return true; }

    // --- identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // Class or kind shown in the tree dump ("Sprite", "Level_Screen_1", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- geometry (position of the anchor point, in the parent's space)
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Size contentSize() const { return contentSize_; }
    void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; reads scaleX.
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, positive turns clockwise on screen. Kept in double so that spins add up exactly.
    float rotation() const { return static_cast<float>(rotation_); }
    double rotationExact() const { return rotation_; }
    void setRotation(double degrees) { rotation_ = degrees; }
    void rotateBy(double degrees) { rotation_ += degrees; }
    // Layers and scenes place their origin, not their anchor, at their position.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool v) { ignoreAnchor_ = v; }

    // --- look
    std::uint8_t opacity() const { return opacity_; }
    void setOpacity(int value);  // clamped to 0..255
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    // --- tree
    // Takes ownership; returns the child for the caller's plain pointer member.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int zOrder = 0) {
        T* raw = child.get();
        adoptChild(std::unique_ptr<Node>(std::move(child)), zOrder);
        return raw;
    }
    // Changes a child's z-order; it gets a new arrival, so it is drawn over the others of that z.
    void reorderChild(Node* child, int zOrder);
    int zOrder() const { return zOrder_; }
    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // Children in drawing order (ascending z, then arrival).
    const std::vector<Node*>& sortedChildren() const;
    // Depth-first search by name, this node included.
    Node* findByName(const std::string& name);
    // The scene this node is in, or nullptr.
    Scene* scene();

    // --- transforms and boxes
    // Node space -> parent space, as boxes and touches see it.
    Affine nodeToParentTransform() const;
    // Node space -> parent space as drawn: the same but for a node that turns while its two
    // scales differ, which is squeezed along the screen's axes after its turn.
    Affine drawnToParentTransform() const;
    // Node space -> the space of the root of its tree (the scene).
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle after anchor, scale, rotation and position, in the parent's space.
    Rect boundingBox() const;

    // --- actions (stepped every frame while the node's scene runs; also on hidden nodes)
    // Actions step in the order they were started. A spin (a forever loop of one rotate-by) is
    // kept as plain data and turned in a tight loop, yet still takes its turn in that order.
    void runAction(std::unique_ptr<Action> action);
    // Removes every action and spin at once, values stay where they are.
    void stopAllActions();
    std::size_t runningActionCount() const;

    // --- one-shot timers
    void scheduleOnce(std::function<void(float)> callback, float delay);
    std::size_t pendingTimerCount() const { return timers_.size(); }

    // --- touch listeners whose target is this node
    TouchListener* addTouchListener(std::unique_ptr<TouchListener> listener);
    const std::vector<std::unique_ptr<TouchListener>>& touchListeners() const { return listeners_; }
    // Not recursive: only this node's own listeners.
    void pauseTouchListeners();
    void resumeTouchListeners();

    // --- frame work, called by the scene's tick
    void stepActions(float dt);
    // Advances this node's timers and appends those that fell due.
    struct DueTimer {
        Node* node;
        std::uint64_t order;
        double overshoot;  // how long ago it fell due
    };
    void advanceTimers(float dt, std::vector<DueTimer>& due);
    // Runs and removes the timer with that order number, if it is still there.
    void fireTimer(std::uint64_t order);
    // Particle emitters override this.
    virtual void updateParticles(float dt) {}
    // Counts every child added or reordered anywhere: a walk's notes of a tree hold while it
    // stays the same.
    static std::uint64_t arrivalCount();

    // Own content; children are drawn by the tree walk.
    // `parentWorld` maps the parent's space to the scene, `world` this node's; `opacity` is 0..1.
    virtual void drawSelf(Renderer& renderer, const Affine& parentWorld, const Affine& world, float opacity) const {}

    // Extra fields for the tree dump ("picture" for sprites).
    virtual std::string pictureName() const { return {}; }

private:
    // Where the anchor sits in the node's own space.
    Vec2 anchorOffset() const;
    void adoptChild(std::unique_ptr<Node> child, int zOrder);
    void markOrderDirty() { sortedDirty_ = true; }

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    bool ignoreAnchor_ = false;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    Color3B color_;

    Node* parent_ = nullptr;
    int zOrder_ = 0;
    std::uint64_t arrival_ = 0;
    std::vector<std::unique_ptr<Node>> children_;
    mutable std::vector<Node*> sorted_;
    mutable bool sortedDirty_ = false;

    // An action and how many spins were started before it: they turn before it steps.
    struct RunningAction {
        std::unique_ptr<Action> action;
        std::size_t spinsBefore;
    };
    std::size_t spinsStarted() const;
    void turnSpinRange(std::size_t from, std::size_t to, double dt);

    std::vector<RunningAction> actions_;
    std::vector<Spin> spins_;  // only ever added to, until a stop-all
    bool steppingActions_ = false;
    bool actionsCleared_ = false;
    std::vector<RunningAction> addedWhileStepping_;
    std::vector<Spin> spinsAddedWhileStepping_;
    std::vector<Timer> timers_;
    std::vector<std::unique_ptr<TouchListener>> listeners_;
};

}  // namespace engine
