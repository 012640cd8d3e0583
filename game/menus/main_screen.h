#pragma once

#include "shell/game_layer.h"
#include "shell/scenes.h"

// The title scene: background, cook, a title that drops in and sways, cheese particles and a
// play button that slides in from the right and leads to the pizza choice.
class MainScreen : public GameLayer {
public:
    bool init() override;
    const char* typeName() const override { return sceneName(SceneId::MainScreen); }

    // "Button.mp3" when MUSIC is 1.
    void clickedSound();
    // Scheduled once: shows the cheese particles.
    void load_btn_1(float dt);
    // Scheduled once: slides the play button in.
    void load_btn_2(float dt);

    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* titleSprite = nullptr;
    engine::Sprite* characterSprite = nullptr;
    engine::Sprite* playButton = nullptr;
    engine::ParticleEmitter* bgCheeseParticles = nullptr;

protected:
    void touchBegan() override;

private:
    void startTitleActions();
    void startPlayButtonPulse();
};
