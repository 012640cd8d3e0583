#pragma once

#include <memory>

#include "engine.h"

// What every scene of the game shares: the scaling members read at set-up, placing nodes by
// design point, the press pulses, and the one-by-one touch listener whose three handlers keep
// touchLocation and write the touch-ended log line before the scene's own reaction.
class GameLayer : public engine::Layer {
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
    engine::Vec2 designPoint(engine::Vec2 p) const { return designPoint(p.x, p.y); }
    // A sprite named after its member, at a design point, scaled (scaleX, scaleY), added at z.
    engine::Sprite* addSprite(const char* member, const char* file, engine::Vec2 design, int z);
    // Same with an anchor set before the position.
    engine::Sprite* addSprite(const char* member, const char* file, engine::Vec2 anchor, engine::Vec2 design, int z);
    // A particle emitter named after its member, at a design point, scaled (scaleX, scaleY), added at z.
    engine::ParticleEmitter* addEmitter(const char* member, const char* file, engine::Vec2 design, int z);
    // The mean of the two scales, for what is scaled uniformly.
    float uniformScale() const { return (scaleX + scaleY) / 2; }
    // Two 0.2 s uniform scale steps to factor x (scaleX + scaleY) / 2 and back.
    void pressPulse(engine::Node* node, float factor);
    // Two 0.2 s scale steps to factor x (scaleX, scaleY) and back.
    void pressPulseEachAxis(engine::Node* node, float factor);

    // Registers the one-by-one listener of this layer; it claims every touch.
    void listenToTouches();
    // The scene's own reactions; touchLocation is already updated.
    virtual void touchBegan() {}
    virtual void touchMoved() {}
    virtual void touchEnded() {}

private:
    // Names the node after its member, puts it at a design point, scales it and adds it at z.
    template <class T>
    T* place(const char* member, std::unique_ptr<T> node, engine::Vec2 design, int z) {
        node->setName(member);
        node->setPosition(designPoint(design));
        node->setScale(scaleX, scaleY);
        return addChild(std::move(node), z);
    }
    void updateTouchLocation(const engine::Touch& touch);
};
