#include "engine/scene/sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/assets.h"
#include "engine/director/director.h"
#include "engine/render/renderer.h"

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
    node.setContentSize(Director::instance().visibleSize());
}

void stepActionsOfTree(Node& node, float dt) {
    node.stepActions(dt);
    for (const auto& c : node.children()) {
        stepActionsOfTree(*c, dt);
    }
}

void advanceTimersOfTree(Node& node, float dt, std::vector<Node::DueTimer>& due) {
    node.advanceTimers(dt, due);
    for (const auto& c : node.children()) {
        advanceTimersOfTree(*c, dt, due);
    }
}

void updateParticlesOfTree(Node& node, float dt) {
    node.updateParticles(dt);
    for (const auto& c : node.children()) {
        updateParticlesOfTree(*c, dt);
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

Scene::Scene() : layout_(Director::instance().visibleSize()) { fillView(*this); }

std::unique_ptr<Scene> Scene::create() { return std::make_unique<Scene>(); }

void Scene::tick(float dt) {
    if (!(dt > 0)) {
        dt = 0;  // time never runs backwards (a NaN or negative frame time counts as none)
    }
    stepActionsOfTree(*this, dt);
    if (!frozen_) {
        runDueTimers(dt);
    }
    updateParticlesOfTree(*this, dt);
    time_ += dt;
}

void Scene::runDueTimers(float dt) {
    // Collected first, run after: callbacks may schedule more, which wait for a later frame.
    due_.clear();
    advanceTimersOfTree(*this, dt, due_);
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
