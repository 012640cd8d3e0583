#pragma once

#include "shell/game_layer.h"
#include "shell/scenes.h"

// The pizza choice: four pizzas, of which the touched one goes into SELECTED_PIZZA before the
// game moves on to stage 1, and a home button that slides in from the left.
class Level_Screen : public GameLayer {
public:
    bool init() override;
    const char* typeName() const override { return sceneName(SceneId::Level_Screen); }

    // "Tap_Sound.mp3" when MUSIC is 1.
    void TapSound();
    // Scheduled once: slides the home button in.
    void load_btn(float dt);
    // Press pulse on the home button, then back to the title.
    void Home();
    // On to stage 1.
    void Level_1_Scene();

    engine::Sprite* bgSprite = nullptr;
    engine::ParticleEmitter* backStarsParticles = nullptr;
    engine::Sprite* homeSprite = nullptr;
    engine::Sprite* pizzaTitle = nullptr;
    engine::Sprite* pizzaButton1 = nullptr;
    engine::Sprite* pizzaButton2 = nullptr;
    engine::Sprite* pizzaButton3 = nullptr;
    engine::Sprite* pizzaButton4 = nullptr;

protected:
    void touchBegan() override;
};
