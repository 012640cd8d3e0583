#pragma once

#include <memory>

#include "runtime/runtime.h"
#include "scene/sprite.h"

// Every scene class of the game is a layer with a factory that builds it zero-filled and runs its
// set-up (null if that fails), and a scene factory that wraps one in a new scene.
template <class T>
std::unique_ptr<T> createLayer() {
    auto layer = std::make_unique<T>();
    if (!layer->init()) {
        return nullptr;
    }
    engine::announceScene(layer->typeName());
    return layer;
}

template <class T>
std::unique_ptr<engine::Scene> createSceneOf() {
    auto scene = engine::Scene::create();
    if (auto layer = createLayer<T>()) {
        scene->addChild(std::move(layer));
    }
    return scene;
}

// Replaces the running scene through the game's 0.5 s fade.
inline void fadeTo(std::unique_ptr<engine::Scene> next) {
    engine::runtime().replaceScene(std::move(next), 0.5f);
}
