#pragma once

#include "stages/frame/stage.h"

// Stage 1, the dough: flour, water, oil, sugar and salt are dragged into the bowl one after the
// other, each answered by a pouring sequence, then the spoon stirs until the dough is done.
class Level_Screen_1 : public Stage<Level_Screen_1, SceneId::Level_Screen_1> {
public:
    // --- pouring sequences: pause starts, action pours, resume ends and advances the step
    void method_1_pause();
    void method_2_pause();
    void method_3_pause();
    void method_4_pause();
    void method_5_pause();
    void method_1_action(float dt);
    void method_2_action(float dt);
    void method_3_action(float dt);
    void method_4_action(float dt);
    void method_5_action(float dt);
    void method_5_action1(float dt);
    void method_1_resume(float dt);
    void method_2_resume(float dt);
    void method_3_resume(float dt);
    void method_4_resume(float dt);
    void method_5_resume(float dt);
    // Ends the stirring: spoon back, finished, the completion panel after 1 s.
    void method_6();

    // --- putting a tool back on the worktop (drag released away from the bowl, or pour done)
    void tool_1_touch_end();
    void tool_2_touch_end();
    void tool_3_touch_end();
    void tool_4_touch_end();
    void tool_5_touch_end();
    void tool_6_touch_end();

    engine::Sprite* bowlSprite = nullptr;
    engine::Sprite* bowlRimSprite = nullptr;
    engine::Sprite* flourInBowl = nullptr;
    engine::Sprite* doughSprite = nullptr;
    engine::Sprite* wetFlourInBowl = nullptr;
    engine::Sprite* oilInBowl = nullptr;
    engine::Sprite* sugarInBowl = nullptr;
    engine::Sprite* saltInBowl = nullptr;
    engine::Sprite* waterStream = nullptr;
    engine::Sprite* oilStream = nullptr;
    engine::Sprite* powderStream = nullptr;
    engine::ParticleEmitter* powderParticles = nullptr;
    engine::ParticleEmitter* saltParticles = nullptr;
    // Under the background: its box is the mixing area, its opacity the mixing counter.
    engine::Sprite* mixArea = nullptr;
    engine::Sprite* flourDesk = nullptr;
    engine::Sprite* flourTool = nullptr;
    engine::Sprite* waterDesk = nullptr;
    engine::Sprite* waterTool = nullptr;
    engine::Sprite* oilDesk = nullptr;
    engine::Sprite* oilTool = nullptr;
    engine::Sprite* sugarDesk = nullptr;
    engine::Sprite* sugarTool = nullptr;
    engine::Sprite* saltDesk = nullptr;
    engine::Sprite* saltTool = nullptr;
    engine::Sprite* spoonDesk = nullptr;
    engine::Sprite* spoonTool = nullptr;
    // Under the background: follows the finger at a fixed offset while stirring.
    engine::Sprite* spoonTip = nullptr;

protected:
    void buildStage() override;
    // 1 flour, 2 water, 3 oil, 4 sugar, 5 salt, 6 stirring (currentStep 7: finished).
    Steps steps() const override;

private:
    void buildNodes();
    void startHints();
    // The pouring sequences' shared shape (flour, water, oil, sugar).
    void startPour(int n);
    void endPour(int n);
    void pourPowder(engine::Sprite* layer);
    void burstSalt();
    void putBack(int n);
    void pickUp();
    void drag();
    void stir();
    void countMixingMove();
};
