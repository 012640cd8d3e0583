#include "scene/sprite.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "assets/assets.h"
#include "runtime/runtime.h"
#include "render/renderer.h"

namespace engine {

// --- Sprite

std::unique_ptr<Sprite> Sprite::create(const std::string& file) {
    auto sprite = std::make_unique<Sprite>();
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setTexture(file);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    file_ = file;
    texture_ = assets().texture(file);
    setContentSize(texture_ ? Size(static_cast<float>(texture_->width), static_cast<float>(texture_->height)) : Size());
}

void Sprite::drawSelf(Renderer& renderer, const Affine&, const Affine& world, float opacity) const {
    if (!texture_) {
        return;
    }
    const Size s = contentSize();
    const Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                             world.apply({0, s.height})};
    const Color3B c = color();
    const Color4F tint{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, opacity};
    renderer.drawQuad(*texture_, corners, tint, BlendMode::Normal);
}

// --- Layer and Scene: both fill the view from the origin

namespace {

void fillView(Node& node) {
    node.setIgnoresAnchorForPosition(true);
    node.setAnchorPoint({0, 0});
    node.setPosition(0, 0);
    node.setContentSize(runtime().visibleSize());
}

// The tree in walking order (depth first, each node before its children).
void listTree(Node& node, std::vector<Node*>& nodes) {
    nodes.push_back(&node);
    for (const auto& c : node.children()) {
        listTree(*c, nodes);
    }
}

// Earliest due first (the longest overdue), then in the order scheduled. Overdue times are
// compared in whole microseconds so that timers due at the same moment, whose float sums differ
// in the last bits, keep their scheduling order.
bool dueBefore(const Node::DueTimer& l, const Node::DueTimer& r) {
    const auto lk = std::llround(l.overshoot * 1e6);
    const auto rk = std::llround(r.overshoot * 1e6);
    return lk != rk ? lk > rk : l.order < r.order;
}

}  // namespace

Layer::Layer() { fillView(*this); }

std::unique_ptr<Layer> Layer::create() { return std::make_unique<Layer>(); }

Scene::Scene() : layout_(runtime().visibleSize()) { fillView(*this); }

std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

void Scene::tick(float dt) {
    if (!(dt > 0)) {
        dt = 0;  // time never runs backwards (a NaN or negative frame time counts as none)
    }
    // One pass over the tree for actions and timers (those that fell due run after it), one for
    // particles after the callbacks, which may have added to it.
    const std::vector<Node*>& nodes = walkingOrder();
    due_.clear();
    for (Node* node : nodes) {
        node->stepActions(dt);
        if (!frozen_) {
            node->advanceTimers(dt, due_);
        }
    }
    if (!frozen_) {
        runDueTimers();
    }
    for (Node* node : walkingOrder()) {
        node->updateParticles(dt);
    }
    time_ += dt;
}

const std::vector<Node*>& Scene::walkingOrder() {
    // Nothing is ever removed from a tree, so the list holds until something is added anywhere.
    if (listedAt_ != Node::arrivalCount() || walked_.empty()) {
        walked_.clear();
        listTree(*this, walked_);
        listedAt_ = Node::arrivalCount();
    }
    return walked_;
}

void Scene::runDueTimers() {
    // Collected first, run after: callbacks may schedule more, which wait for a later frame.
    std::sort(due_.begin(), due_.end(), dueBefore);
    for (const DueTimer& d : due_) {
        if (frozen_) {
            break;  // an earlier callback replaced this scene
        }
        d.node->fireTimer(d.order);
    }
    due_.clear();
}

}  // namespace engine
