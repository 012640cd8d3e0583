#include "scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "action/action.h"
#include "action/spin.h"
#include "event/touch.h"
#include "scene/sprite.h"

namespace engine {

namespace {

// Arrival numbers and timer order numbers only ever grow, across every tree.
std::uint64_t nextArrival = 0;
std::uint64_t nextTimerOrder = 0;

// Timers fall due within this much of their delay (float frame times do not sum exactly).
constexpr double kTimerSlack = 1e-6;

struct SinCos {
    double sin, cos;
};

// Quarter turns come out exact, so boxes of upright or sideways pictures have no crumbs.
SinCos sinCosDegrees(double degrees) {
    const double turn = std::fmod(degrees, 360.0);
    if (turn == 0) return {0, 1};
    if (turn == 90 || turn == -270) return {1, 0};
    if (turn == 180 || turn == -180) return {0, -1};
    if (turn == 270 || turn == -90) return {-1, 0};
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::sin(radians), std::cos(radians)};
}

}  // namespace

Node::Node() = default;
Node::~Node() = default;

std::unique_ptr<Node> Node::create() { return std::make_unique<Node>(); }

void Node::setOpacity(int value) { opacity_ = static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// --- tree

void Node::adoptChild(std::unique_ptr<Node> child, int zOrder) {
    if (!child) {
        return;  // a factory that failed; there is nothing to add
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->arrival_ = ++nextArrival;
    children_.push_back(std::move(child));
    markOrderDirty();
}

std::uint64_t Node::arrivalCount() { return nextArrival; }

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        return;
    }
    child->zOrder_ = zOrder;
    child->arrival_ = ++nextArrival;
    markOrderDirty();
}

const std::vector<Node*>& Node::sortedChildren() const {
    if (sortedDirty_ || sorted_.size() != children_.size()) {
        sorted_.clear();
        for (const auto& c : children_) {
            sorted_.push_back(c.get());
        }
        std::sort(sorted_.begin(), sorted_.end(), [](const Node* l, const Node* r) {
            return l->zOrder_ != r->zOrder_ ? l->zOrder_ < r->zOrder_ : l->arrival_ < r->arrival_;
        });
        sortedDirty_ = false;
    }
    return sorted_;
}

Node* Node::findByName(const std::string& name) {
    if (name_ == name) {
        return this;
    }
    for (const auto& c : children_) {
        if (Node* found = c->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

Scene* Node::scene() {
    Node* root = this;
    while (root->parent_) {
        root = root->parent_;
    }
    return dynamic_cast<Scene*>(root);
}

// --- transforms and boxes

namespace {

// Node space -> parent space. `squeezeAfterTurn`: the scales act along the parent's axes after the
// turn (as drawn), not along the node's own before it (as its box and touches have it). The two
// differ only for a node that turns while its two scales differ.
Affine localTransform(double rotation, float scaleX, float scaleY, Vec2 position, Vec2 anchorOffset,
                      bool squeezeAfterTurn) {
    const SinCos r = sinCosDegrees(rotation);
    // Clockwise on a y-up screen: (1, 0) turns towards (cos, -sin).
    Affine t;
    t.a = static_cast<float>(r.cos * scaleX);
    t.b = static_cast<float>(-r.sin * (squeezeAfterTurn ? scaleY : scaleX));
    t.c = static_cast<float>(r.sin * (squeezeAfterTurn ? scaleX : scaleY));
    t.d = static_cast<float>(r.cos * scaleY);
    t.tx = position.x - (t.a * anchorOffset.x + t.c * anchorOffset.y);
    t.ty = position.y - (t.b * anchorOffset.x + t.d * anchorOffset.y);
    return t;
}

}  // namespace

Vec2 Node::anchorOffset() const {
    return ignoreAnchor_ ? Vec2{} : Vec2{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
}

Affine Node::nodeToParentTransform() const {
    return localTransform(rotation_, scaleX_, scaleY_, position_, anchorOffset(), false);
}

Affine Node::drawnToParentTransform() const {
    // A round picture squeezed on a narrow screen keeps its outline while it turns.
    return localTransform(rotation_, scaleX_, scaleY_, position_, anchorOffset(), true);
}

Affine Node::nodeToWorldTransform() const {
    // The root's own space is the world, so the root contributes nothing.
    Affine world;
    for (const Node* n = this; n->parent_; n = n->parent_) {
        world = n->nodeToParentTransform() * world;
    }
    return world;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return nodeToWorldTransform().inverse().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions

void Node::runAction(std::unique_ptr<Action> action) {
    if (!action) {
        return;
    }
    // Started while this node's actions step: it joins after the loop and first steps next frame.
    if (const auto* spin = dynamic_cast<const SpinAction*>(action.get())) {
        (steppingActions_ ? spinsAddedWhileStepping_ : spins_).push_back(spin->spin());
        return;
    }
    RunningAction running{std::move(action), spinsStarted()};
    (steppingActions_ ? addedWhileStepping_ : actions_).push_back(std::move(running));
}

std::size_t Node::spinsStarted() const {
    return (actionsCleared_ ? 0 : spins_.size()) + spinsAddedWhileStepping_.size();
}

void Node::stopAllActions() {
    addedWhileStepping_.clear();
    spinsAddedWhileStepping_.clear();
    if (steppingActions_) {
        actionsCleared_ = true;  // the loop is inside one of them; they go when it ends
        return;
    }
    actions_.clear();
    spins_.clear();
}

std::size_t Node::runningActionCount() const {
    const std::size_t stepping = actionsCleared_ ? 0 : actions_.size() + spins_.size();
    return stepping + addedWhileStepping_.size() + spinsAddedWhileStepping_.size();
}

void Node::turnSpinRange(std::size_t from, std::size_t to, double dt) {
    Spin* const spins = spins_.data();
    rotation_ = turnSpins(spins + from, spins + to, dt, rotation_);
}

void Node::stepActions(float dt) {
    if (actions_.empty() && spins_.empty()) {
        return;
    }
    steppingActions_ = true;
    actionsCleared_ = false;
    // Neither list changes while stepping: additions wait aside, a stop-all is noted.
    const RunningAction* const actions = actions_.data();
    const std::size_t count = actions_.size();
    const double step = dt;
    std::size_t turned = 0;
    bool anyDone = false;
    for (std::size_t i = 0; i < count && !actionsCleared_; ++i) {
        const RunningAction& a = actions[i];
        turnSpinRange(turned, a.spinsBefore, step);
        turned = a.spinsBefore;
        a.action->step(*this, step);
        anyDone = anyDone || a.action->isDone();
    }
    if (!actionsCleared_) {
        turnSpinRange(turned, spins_.size(), step);
    }
    steppingActions_ = false;
    if (actionsCleared_) {
        actions_.clear();
        spins_.clear();
        actionsCleared_ = false;
    } else if (anyDone) {
        std::erase_if(actions_, [](const RunningAction& a) { return a.action->isDone(); });
    }
    spins_.insert(spins_.end(), spinsAddedWhileStepping_.begin(), spinsAddedWhileStepping_.end());
    spinsAddedWhileStepping_.clear();
    for (auto& a : addedWhileStepping_) {
        actions_.push_back(std::move(a));
    }
    addedWhileStepping_.clear();
}

// --- timers

void Node::scheduleOnce(std::function<void(float)> callback, float delay) {
    if (!callback) {
        return;
    }
    Timer timer;
    timer.callback = std::move(callback);
    timer.delay = std::max(0.0, static_cast<double>(delay));  // negative or NaN: the next frame
    timer.order = ++nextTimerOrder;
    timers_.push_back(std::move(timer));
}

void Node::advanceTimers(float dt, std::vector<DueTimer>& due) {
    for (Timer& t : timers_) {
        t.elapsed += dt;
        if (t.elapsed >= t.delay - kTimerSlack) {
            due.push_back({this, t.order, t.elapsed - t.delay});
        }
    }
}

void Node::fireTimer(std::uint64_t order) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [order](const Timer& t) { return t.order == order; });
    if (it == timers_.end()) {
        return;
    }
    // Out of the list before the call: the callback may schedule again.
    const auto callback = std::move(it->callback);
    const float elapsed = static_cast<float>(it->elapsed);
    timers_.erase(it);
    callback(elapsed);
}

// --- touch listeners

TouchListener* Node::addTouchListener(std::unique_ptr<TouchListener> listener) {
    if (!listener) {
        return nullptr;
    }
    listener->setTarget(this);
    listeners_.push_back(std::move(listener));
    return listeners_.back().get();
}

void Node::pauseTouchListeners() {
    for (auto& l : listeners_) {
        l->setPaused(true);
    }
}

void Node::resumeTouchListeners() {
    for (auto& l : listeners_) {
        l->setPaused(false);
    }
}

}  // namespace engine
