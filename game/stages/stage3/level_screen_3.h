#pragma once

#include "stages/frame/stage.h"

// Stage 3: the sauce. Salt, pepper, tomato sauce and marjoram are dragged into the bowl one after
// the other, each with a short timed sequence; then the spoon stirs until the stirring counter (the
// opacity of the hidden `mixArea`) reaches 255.
class Level_Screen_3 : public Stage<Level_Screen_3, SceneId::Level_Screen_3> {
public:
    static constexpr bool sendsLoadingChartboost = true;

    // --- ingredient sequences (1 salt, 2 pepper, 3 tomato sauce, 4 marjoram)
    void method_1_pause();
    void method_1_action(float dt);
    void method_1_action1(float dt);
    void method_1_resume(float dt);
    void method_2_pause();
    void method_2_action(float dt);
    void method_2_action1(float dt);
    void method_2_resume(float dt);
    void method_3_pause();
    void method_3_action(float dt);
    void method_3_resume(float dt);
    void method_4_pause();
    void method_4_action(float dt);
    void method_4_action1(float dt);
    void method_4_resume(float dt);
    void method_5();

    // --- put-backs
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();

    int sauceFull = 0;

    engine::Sprite* bowlSprite = nullptr;
    engine::Sprite* sauceSprite = nullptr;
    engine::Sprite* mixArea = nullptr;
    engine::Sprite* tomatoInBowl = nullptr;
    engine::Sprite* pepperInBowl = nullptr;
    engine::Sprite* marjoramInBowl = nullptr;
    engine::Sprite* saltInBowl = nullptr;
    engine::Sprite* sauceStream = nullptr;
    engine::Sprite* saltDesk = nullptr;
    engine::Sprite* saltTool = nullptr;
    engine::Sprite* pepperDesk = nullptr;
    engine::Sprite* pepperTool = nullptr;
    engine::Sprite* tomatoDesk = nullptr;
    engine::Sprite* tomatoTool = nullptr;
    engine::Sprite* marjoramDesk = nullptr;
    engine::Sprite* marjoramTool = nullptr;
    engine::Sprite* spoonDesk = nullptr;
    engine::Sprite* spoonTool = nullptr;
    engine::Sprite* spoonTip = nullptr;
    engine::ParticleEmitter* saltParticles = nullptr;
    engine::ParticleEmitter* pepperParticles = nullptr;
    engine::ParticleEmitter* marjoramParticles = nullptr;

protected:
    void buildStage() override;
    Steps steps() const override;

private:
    void pickUp();
    void drag();
    void putBack(int step);

    // Shared shapes of the three shakes and of the four sequence ends.
    using Timed = void (Level_Screen_3::*)(float);
    void startShake(int step, Timed burst, Timed burst1, Timed resume);
    void shakeBurst(int step);
    void endSequence(int step);

    void stir();
    void countStirringMove();
    void startSpins();
    void stopSpins();
};
