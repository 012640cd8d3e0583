#pragma once

#include <memory>

#include "stages/frame/stage_frame.h"

// Stage 1, the dough: flour, water, oil, sugar and salt are dragged into the bowl one after the
// other, each answered by a pouring sequence, then the spoon stirs until the dough is done.
class Level_Screen_1 : public StageFrame {
public:
    const char* typeName() const override { return "Level_Screen_1"; }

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

    // Stage state: 1 flour, 2 water, 3 oil, 4 sugar, 5 salt, 6 stirring, 7 finished.
    // (currentStep is the frame's.) selectedTool: the step whose tool the finger holds, 0 none.
    int selectedTool = 0;

    engine::Sprite* bgSprite = nullptr;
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
    engine::Sprite* hintUp = nullptr;
    engine::Sprite* hintDown = nullptr;

    // What each step is played with (step 1 to 6).
    struct Step {
        engine::Sprite* Level_Screen_1::*desk;
        engine::Sprite* Level_Screen_1::*tool;
        engine::Vec2 hintFirst;   // where hintUp waits under the desk item
        engine::Vec2 hintSecond;  // the other end of its bob
        void (Level_Screen_1::*pause)();     // starts the pour (steps 1 to 5)
        void (Level_Screen_1::*putBack)();
    };
    static const Step& step(int n);
    engine::Sprite* deskOf(int n) { return this->*step(n).desk; }
    engine::Sprite* toolOf(int n) { return this->*step(n).tool; }

protected:
    StageTraits traits() const override;
    void assignStartingValues() override;
    void buildStage() override;
    std::unique_ptr<engine::Scene> createNextScene() const override;
    std::unique_ptr<engine::Scene> createSameScene() const override;
    void stageTouchBegan() override;
    void stageTouchMoved() override;
    void stageTouchEnded() override;

private:
    void buildNodes();
    void startHints();
    // The pouring sequences' shared shape (flour, water, oil, sugar).
    void startPour(int n);
    void endPour(int n);
    void pourPowder(engine::Sprite* layer);
    void burstSalt();
    void putBack(int n);
    // Hint hand onto the desk item of step n.
    void hintAtStep(int n);
    void pickUp(int n);
    void stir();
    void countMixingMove();
};
