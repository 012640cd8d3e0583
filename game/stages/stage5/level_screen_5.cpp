#include "stages/stage5/level_screen_5.h"

#include "shell/game_state.h"

using engine::Vec2;
using L5 = Level_Screen_5;

namespace {

constexpr Vec2 kOffScreen{5000, 5000};
constexpr Vec2 kDoorShut{384, 718};
constexpr Vec2 kDoorOpen{-16, 718};  // 400 design units to the left
constexpr Vec2 kTrayPlace{322, 257};
constexpr float kDoorMove = 1.0f;
constexpr float kHeat = 3.0f;

// Hint under the switch (hintUp at start and after heating; buttonHint after a carry).
constexpr StepHint kSwitchHint{{645, 530}, {645, 520}};
// hintUp while the pizza is carried in (to the oven) and out (to the tray).
constexpr StepHint kCarryHint[] = {{{324, 605}, {324, 615}}, {{333, 202}, {333, 192}}};

struct PizzaPictures {
    const char* inOven;
    const char* onTable;
};
constexpr PizzaPictures kPizzaPictures[] = {{"L5_pizza1.png", "L5_big_pizza_1.png"},
                                            {"L5_pizza2.png", "L5_big_pizza_2.png"},
                                            {"L5_pizza3.png", "L5_big_pizza_3.png"},
                                            {"L5_pizza4.png", "L5_big_pizza_4.png"}};

// The oven, its door (shut, cold) and controls, the pizza on the tray and the one carried, with
// their probes, and the hint hands.
const NodeRow<L5> kNodes[] = {
    {&L5::bgSprite, "bgSprite", "L5_bg.png", {384, 512}, 0},
    {&L5::ovenBody, "ovenBody", "L5_oven_1.png", {384, 718}, 0},
    {&L5::ovenPizza, "ovenPizza", "L5_pizza1.png", {322, 679}, 0, {.visible = false}},
    {&L5::ovenDoor, "ovenDoor", "L5_oven_2.png", kDoorShut, 0},
    {&L5::hotDoor, "hotDoor", "L5_oven_3.png", kDoorShut, 0, {.opacity = 0}},
    {&L5::ovenKnob, "ovenKnob", "L5_oven_button.png", {623, 698}, 0},
    {&L5::doorButton, "doorButton", "L5_on_btn.png", {642, 586}, 0},
    {&L5::trayPizza, "trayPizza", "L5_big_pizza_1.png", kTrayPlace, 3},
    {&L5::pizzaTool, "pizzaTool", "L5_big_pizza_1.png", {2000, 2000}, 0, {.scale = 0.8f}},
    {&L5::pizzaProbe, "pizzaProbe", "dott_sprite.png", kOffScreen, -1},
    {&L5::trayProbe, "trayProbe", "dott_sprite.png", kTrayPlace, -1, {.scale = 3}},
    {&L5::hintDown, "hintDown", "hint_down.png", kOffScreen, 9},
    {&L5::hintUp, "hintUp", "hint_up.png", kSwitchHint.first, 9},
    {&L5::buttonHint, "buttonHint", "hint_up.png", kOffScreen, 9},
};

}  // namespace

// ---------------------------------------------------------------- set-up

void Level_Screen_5::buildStage() {
    addNodes(kNodes);
    hintAtStep(1);
}

void Level_Screen_5::buildAfterPanel() {
    if (SELECTED_PIZZA < 1 || SELECTED_PIZZA > 4) {
        return;  // pizza 1's pictures stay
    }
    const PizzaPictures& p = kPizzaPictures[SELECTED_PIZZA - 1];
    ovenPizza->setTexture(p.inOven);
    trayPizza->setTexture(p.onTable);
    pizzaTool->setTexture(p.onTable);
}

// ---------------------------------------------------------------- touch

// The door opened, the pizza carried in, the oven heated, the pizza carried out; the door switch
// then leads back to step 1 each time, and closing on the empty oven finishes.
Level_Screen_5::Steps Level_Screen_5::steps() const {
    static const Step kSteps[] = {
        {&L5::doorButton, &L5::pressDoorSwitch, kSwitchHint},
        {&L5::trayPizza, &L5::pickUpPizza, {}, &L5::carryPizzaIn, &L5::tool_1_touch_end, &L5::pizzaTool},
        {&L5::ovenKnob, &L5::heatOven},
        {&L5::ovenPizza, &L5::pickUpPizza, {}, &L5::carryPizzaOut, &L5::tool_2_touch_end, &L5::pizzaTool},
    };
    return kSteps;
}

void Level_Screen_5::pressDoorSwitch() {
    pressPulse(doorButton, 0.9f);
    if (!doorOpen) {
        hideHint(hintUp);
        doorButton->setTexture("L5_off_btn.png");
        tool_sound();
        Oven_Open();
    } else {
        hideHint(buttonHint);
        hideHint(hintUp);
        doorButton->setTexture("L5_on_btn.png");
        tool_sound();
        Oven_Close();
    }
}

// Picking up moves nothing yet: the carried pizza appears at the first move.
void Level_Screen_5::pickUpPizza() {
    const StepHint& hint = kCarryHint[currentStep == 2 ? 0 : 1];
    hideHint(hintDown);
    showBobbing(hintUp, hint.first, hint.second, 0.3f);
    takeTool();
}

void Level_Screen_5::heatOven() {
    if (ovenHeated != 0) {
        return;
    }
    pressPulse(ovenKnob, 0.9f);
    hideHint(hintDown);
    tool_sound();
    Oven_HOT();
    ovenHeated = 1;
}

void Level_Screen_5::carryPizzaIn() {
    trayPizza->setVisible(false);
    pizzaTool->setPosition(touchLocation);
    pizzaProbe->setPosition(touchLocation);
    if (!pizzaProbe->boundingBox().intersectsRect(ovenPizza->boundingBox())) {
        return;
    }
    hideHint(hintUp);
    showBobbing(buttonHint, kSwitchHint.first, kSwitchHint.second, 0.5f);
    ovenPizza->setVisible(true);
    currentStep = 1;
    selectedTool = 0;
    pizzaInOven = true;
    placeAt(trayPizza, kOffScreen);
    parkCarriedPizza();
}

void Level_Screen_5::carryPizzaOut() {
    ovenPizza->setVisible(false);
    pizzaTool->setPosition(touchLocation);
    pizzaProbe->setPosition(touchLocation);
    if (!pizzaProbe->boundingBox().intersectsRect(trayProbe->boundingBox())) {
        return;
    }
    trayPizza->setVisible(true);
    placeAt(trayPizza, kTrayPlace);
    hideHint(hintUp);
    showBobbing(buttonHint, kSwitchHint.first, kSwitchHint.second, 0.5f);
    currentStep = 1;
    selectedTool = 0;
    pizzaInOven = false;
    placeAt(ovenPizza, kOffScreen);
    parkCarriedPizza();
}

void Level_Screen_5::parkCarriedPizza() {
    placeAt(pizzaTool, kOffScreen);
    placeAt(pizzaProbe, kOffScreen);
}

// Back where it was taken from; no hint until it is picked up again.
void Level_Screen_5::tool_1_touch_end() {
    hideHint(hintUp);
    trayPizza->setVisible(true);
    parkCarriedPizza();
    selectedTool = 0;
}

void Level_Screen_5::tool_2_touch_end() {
    hideHint(hintUp);
    ovenPizza->setVisible(true);
    parkCarriedPizza();
    selectedTool = 0;
}

// ---------------------------------------------------------------- oven sequences

void Level_Screen_5::Oven_Open() {
    pauseStageTouch();
    doorOpen = true;
    ovenDoor->runAction(engine::moveTo(kDoorMove, designPoint(kDoorOpen)));
    hotDoor->runAction(engine::moveTo(kDoorMove, designPoint(kDoorOpen)));
    scheduleStep(&Level_Screen_5::Open_Resume, kDoorMove);
}

void Level_Screen_5::Open_Resume(float) {
    resumeStageTouch();
    if (pizzaInOven) {
        currentStep = 4;
        showBobbing(hintDown, {325, 790}, {325, 800}, 0.3f);
    } else {
        currentStep = 2;
        showBobbing(hintDown, {320, 495}, {320, 505}, 0.3f);
    }
}

void Level_Screen_5::Oven_Close() {
    pauseStageTouch();
    doorOpen = false;
    ovenDoor->runAction(engine::moveTo(kDoorMove, designPoint(kDoorShut)));
    hotDoor->runAction(engine::moveTo(kDoorMove, designPoint(kDoorShut)));
    if (pizzaInOven) {
        currentStep = 3;
        scheduleStep(&Level_Screen_5::Close_Resume, kDoorMove);
    } else {
        // The baked pizza is out; final_screen resumes the listener.
        currentStep = 5;
        scheduleStep(&Level_Screen_5::final_screen, kDoorMove);
    }
}

void Level_Screen_5::Close_Resume(float) {
    resumeStageTouch();
    if (pizzaInOven) {
        showBobbing(hintDown, {625, 785}, {625, 795}, 0.3f);
    }
}

void Level_Screen_5::Oven_HOT() {
    pauseStageTouch();
    hotDoor->runAction(engine::fadeIn(kHeat));
    ovenKnob->runAction(engine::rotateBy(kHeat, 360));
    scheduleStep(&Level_Screen_5::HOT_Resume, kHeat);
}

void Level_Screen_5::HOT_Resume(float) {
    currentStep = 1;
    hintAtStep(1);
    resumeStageTouch();
}
