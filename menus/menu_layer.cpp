/*
 * Lays out menu nodes from design coordinates and turns touches into node-space points.
 * readVisibleSize has to run before any node is placed: until then the size and both scales are
 * zero, so every node would sit at the origin, scaled to nothing. Each touch handler refreshes
 * touchLocation before anything else uses it, and a beginning touch then goes on to touchBegan.
 */
#include "menus/menu_layer.h"

void MenuLayer::readVisibleSize() {
    visibleSize = engine::Director::instance().visibleSize();
    // The axes scale separately: a 1536 x 1024 view gives scaleX 2 and scaleY 1, which stretches
    // pictures sideways.
    scaleX = visibleSize.width / 768;
    scaleY = visibleSize.height / 1024;
}

engine::Vec2 MenuLayer::designPoint(float x, float y) const {
    return {x * visibleSize.width / 768, y * visibleSize.height / 1024};
}

engine::Sprite* MenuLayer::addSprite(const char* member, const char* file, engine::Vec2 design, int z) {
    return place(member, engine::Sprite::create(file), design, z);
}

engine::ParticleEmitter* MenuLayer::addEmitter(const char* member, const char* file, engine::Vec2 design, int z) {
    return place(member, engine::ParticleEmitter::create(file), design, z);
}

void MenuLayer::listenToTouches() {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->onBegan = [this](engine::Touch& t) { return onTouchBegan(t); };
    listener->onMoved = [this](engine::Touch& t) { onTouchMoved(t); };
    listener->onEnded = [this](engine::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(listener));
}

void MenuLayer::updateTouchLocation(const engine::Touch& touch) {
    touchLocation = convertToNodeSpace(touch.location());
}

// The layer takes every touch, so moved and ended always follow.
bool MenuLayer::onTouchBegan(engine::Touch& touch) {
    updateTouchLocation(touch);
    touchBegan();
    return true;
}

void MenuLayer::onTouchMoved(engine::Touch& touch) { updateTouchLocation(touch); }

void MenuLayer::onTouchEnded(engine::Touch& touch) {
    updateTouchLocation(touch);
    engine::logDebug("x==>%f,y==>%f", touchLocation.x, touchLocation.y);
}
