/*
 * Places and animates nodes in a 768 x 1024 design space stretched to the visible area, and passes
 * touches on to the scene. readVisibleSize() has to run first: until then the scales and the
 * visible size are zero, so design points land on the origin and placed nodes get scale 0. Each
 * touch handler stores the location before it calls the scene's reaction, which takes no argument
 * and reads touchLocation.
 */
#include "shell/game_layer.h"

void GameLayer::readVisibleSize() {
    visibleSize = engine::runtime().visibleSize();
    // A visible area of 1536 x 1024 gives scaleX 2 and scaleY 1, and designPoint(384, 512) becomes
    // (768, 512).
    scaleX = visibleSize.width / 768;
    scaleY = visibleSize.height / 1024;
}

engine::Vec2 GameLayer::designPoint(float x, float y) const {
    return {x * visibleSize.width / 768, y * visibleSize.height / 1024};
}

engine::Sprite* GameLayer::addSprite(const char* member, const char* file, engine::Vec2 design, int z) {
    return place(member, engine::Sprite::create(file), design, z);
}

engine::Sprite* GameLayer::addSprite(const char* member, const char* file, engine::Vec2 anchor, engine::Vec2 design,
                                     int z) {
    auto sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    return place(member, std::move(sprite), design, z);
}

engine::ParticleEmitter* GameLayer::addEmitter(const char* member, const char* file, engine::Vec2 design, int z) {
    return place(member, engine::ParticleEmitter::create(file), design, z);
}

void GameLayer::pressPulse(engine::Node* node, float factor) {
    // The second step ends on uniformScale() itself, so a node that rested at another scale does
    // not return to it.
    node->runAction(engine::sequence(engine::scaleTo(0.2f, uniformScale() * factor), engine::scaleTo(0.2f, uniformScale())));
}

void GameLayer::pressPulseEachAxis(engine::Node* node, float factor) {
    node->runAction(
        engine::sequence(engine::scaleTo(0.2f, factor * scaleX, factor * scaleY), engine::scaleTo(0.2f, scaleX, scaleY)));
}

// The layer takes every touch, so moved and ended always follow.
void GameLayer::listenToTouches() {
    auto listener = std::make_unique<engine::TouchListener>();
    listener->onBegan = [this](engine::Touch& t) {
        updateTouchLocation(t);
        touchBegan();
        return true;
    };
    listener->onMoved = [this](engine::Touch& t) {
        updateTouchLocation(t);
        touchMoved();
    };
    listener->onEnded = [this](engine::Touch& t) {
        updateTouchLocation(t);
        engine::logDebug("x==>%f,y==>%f", touchLocation.x, touchLocation.y);
        touchEnded();
    };
    addTouchListener(std::move(listener));
}

void GameLayer::updateTouchLocation(const engine::Touch& touch) { touchLocation = convertToNodeSpace(touch.location()); }
