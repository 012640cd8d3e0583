#pragma once

#include "stages/frame/stage.h"

// Stage 5: the pizza is baked. The door switch opens and closes the oven; the pizza is carried in,
// the knob heats the oven, the pizza is carried out, and the door is closed on the empty oven.
class Level_Screen_5 : public Stage<Level_Screen_5, SceneId::Level_Screen_5> {
public:
    static constexpr bool sendsLoadingChartboost = true;
    static constexpr bool finalScreenResumesTouch = true;  // the oven leaves the listener paused

    void Oven_Open();
    void Open_Resume(float dt);
    void Oven_Close();
    void Close_Resume(float dt);
    void Oven_HOT();
    void HOT_Resume(float dt);
    void tool_1_touch_end();
    void tool_2_touch_end();

    bool doorOpen = false;
    bool pizzaInOven = false;
    int ovenHeated = 0;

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
    engine::Sprite* buttonHint = nullptr;

protected:
    void buildStage() override;
    void buildAfterPanel() override;
    Steps steps() const override;

private:
    void pressDoorSwitch();
    void pickUpPizza();
    void heatOven();
    void carryPizzaIn();
    void carryPizzaOut();
    void parkCarriedPizza();
};
