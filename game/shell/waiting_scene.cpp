/*
 * Shows a turning pizza and looks every 0.1 s whether the files of the scene it stands for have
 * arrived, then fades to that scene. Each look either schedules the next one or starts the fade,
 * so looks never pile up and they end with the fade.
 */
#include "shell/waiting_scene.h"

#include "assets/assets.h"
#include "shell/game_layer.h"
#include "shell/scene_factory.h"

namespace {

constexpr const char* kBackground = "waiting_bg.png";
constexpr const char* kPizza = "waiting_pizza.png";
// How often it looks whether the files are there.
constexpr float kLookEvery = 0.1f;

class WaitingScreen : public GameLayer {
public:
    explicit WaitingScreen(SceneId scene) : scene_(scene) {}

    bool init() override {
        if (!Layer::init()) return false;
        readVisibleSize();
        // A flat colour, stretched over the whole column.
        auto* background = addSprite("bgSprite", kBackground, {384, 512}, 0);
        const engine::Size tile = background->contentSize();
        // A 64 x 64 picture in a 768 x 1024 view gets scale (12, 16); the size test keeps a
        // picture without size from dividing by zero.
        if (tile.width > 0 && tile.height > 0) background->setScale(visibleSize.width / tile.width, visibleSize.height / tile.height);
        auto* pizza = addSprite("pizzaSprite", kPizza, {384, 512}, 1);
        pizza->runAction(engine::repeatForever(engine::rotateBy(2.0f, 360)));
        pizza->runAction(engine::repeatForever(engine::sequence(engine::scaleTo(0.6f, 1.08f * uniformScale()),
                                                                engine::scaleTo(0.6f, uniformScale()))));
        lookLater();
        return true;
    }
    const char* typeName() const override { return "Waiting"; }

private:
    void lookLater() {
        scheduleOnce([this](float) { look(); }, kLookEvery);
    }
    // A fade still running (the one that brought this scene in) refuses another: look again later.
    void look() {
        engine::Runtime& rt = engine::runtime();
        if (rt.inTransition() || !rt.assets().arrivals().hasArrived(sceneName(scene_))) {
            lookLater();
            return;
        }
        // The arrival test above has just passed, so createScene() builds the real scene here
        // instead of another waiting one.
        fadeTo(createScene(scene_));
    }

    SceneId scene_;
};

}  // namespace

std::unique_ptr<engine::Scene> createWaitingScene(SceneId scene) {
    // Uses the same name that look() asks about later.
    engine::assets().arrivals().waitingFor(sceneName(scene));
    auto waiting = engine::Scene::create();
    auto layer = std::make_unique<WaitingScreen>(scene);
    // A failed init() leaves the returned scene empty, not null.
    if (layer->init()) waiting->addChild(std::move(layer));
    return waiting;
}

std::vector<std::shared_ptr<const engine::Texture>> readWaitingPictures() {
    return {engine::assets().texture(kBackground), engine::assets().texture(kPizza)};
}
