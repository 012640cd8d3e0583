#pragma once

#include "stages/frame/stage_frame.h"

// Stage 5: the pizza is baked. The door switch opens and closes the oven; the pizza is carried in,
// the knob heats the oven, the pizza is carried out, and the door is closed on the empty oven.
class Level_Screen_5 : public StageFrame {
public:
    const char* typeName() const override { return "Level_Screen_5"; }

    void Oven_Open();
    void Open_Resume(float dt);
    void Oven_Close();
    void Close_Resume(float dt);
    void Oven_HOT();
    void HOT_Resume(float dt);
    void tool_1_touch_end();
    void tool_2_touch_end();

    int selectedTool = 0;
    bool doorOpen = false;
    bool pizzaInOven = false;
    int ovenHeated = 0;

    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* ovenBody = nullptr;
    engine::Sprite* ovenPizza = nullptr;
    engine::Sprite* ovenDoor = nullptr;
    engine::Sprite* hotDoor = nullptr;
    engine::Sprite* ovenKnob = nullptr;
    engine::Sprite* doorButton = nullptr;
    engine::Sprite* trayPizza = nullptr;
    engine::Sprite* pizzaTool = nullptr;
    engine::Sprite* pizzaProbe = nullptr;
    engine::Sprite* trayProbe = nullptr;
    engine::Sprite* hintDown = nullptr;
    engine::Sprite* hintUp = nullptr;
    engine::Sprite* buttonHint = nullptr;

protected:
    StageTraits traits() const override {
        return {.sendsLoadingChartboost = true, .finishedStep = 5, .finalScreenResumesTouch = true};
    }
    void assignStartingValues() override;
    void buildStage() override;
    void buildAfterPanel() override;
    std::unique_ptr<engine::Scene> createNextScene() const override;
    std::unique_ptr<engine::Scene> createSameScene() const override;
    void stageTouchBegan() override;
    void stageTouchMoved() override;
    void stageTouchEnded() override;

private:
    void pressDoorSwitch();
    void pickUpPizza(int tool, engine::Vec2 hintFirst, engine::Vec2 hintSecond);
    void carryPizzaIn();
    void carryPizzaOut();
    void parkCarriedPizza();
};
