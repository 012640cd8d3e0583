#pragma once

#include "engine/engine.h"

// What the title and the pizza-choice scenes share: the scaling members read at set-up, the way
// they place their nodes, and the touch conversion, moved and ended handlers.
class MenuLayer : public engine::Layer {
public:
    // Zero until set-up, public so tests and the tree dump can reach them.
    engine::Vec2 touchLocation;
    engine::Size visibleSize;
    float scaleX = 0;
    float scaleY = 0;

protected:
    // Reads the visible size into visibleSize, scaleX and scaleY.
    void readVisibleSize();
    // Design point (768 x 1024 space) -> scene point.
    engine::Vec2 designPoint(float x, float y) const;
    // A sprite named after its member, at a design point, scaled (scaleX, scaleY), added at z.
    engine::Sprite* addSprite(const char* member, const char* file, engine::Vec2 design, int z);
    // A particle emitter, the same way.
    engine::ParticleEmitter* addEmitter(const char* member, const char* file, engine::Vec2 design, int z);
    // Registers a one-by-one listener for this layer: began goes to touchBegan, which claims.
    void listenToTouches();

    // The scene's own reaction to a touch that begins; touchLocation is already updated.
    virtual void touchBegan() = 0;

private:
    // Names the node after its member, puts it at a design point, scales it and adds it at z.
    template <class T>
    T* place(const char* member, std::unique_ptr<T> node, engine::Vec2 design, int z) {
        node->setName(member);
        node->setPosition(designPoint(design.x, design.y));
        node->setScale(scaleX, scaleY);
        return addChild(std::move(node), z);
    }

    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);
    void updateTouchLocation(const engine::Touch& touch);
};
