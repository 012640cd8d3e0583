/*
 * Lays out the pizza menu and turns touches into scene changes. init places the sprites before it
 * listens for touches, because touchBegan uses the button pointers without a null check. Touching
 * a pizza stores its number in SELECTED_PIZZA and fades to the scene after this one, while
 * touching the home button fades to the home scene.
 */
#include "menus/level_screen.h"

#include "shell/admob_helper.h"
#include "shell/config.h"
#include "shell/game_sound.h"
#include "shell/game_state.h"
#include "shell/scene_factory.h"
#include "shell/scenes.h"

bool Level_Screen::init() {
    if (!Layer::init()) {
        return false;
    }
    AdmobHelper::getInstance()->openURL(kAdUnitId);
    readVisibleSize();

    bgSprite = addSprite("bgSprite", "levelscreen_bg.png", {384, 512}, 0);
    backStarsParticles = addEmitter("backStarsParticles", "Back_Stars.plist", {384, 512}, 0);
    homeSprite = addSprite("homeSprite", "home.png", {-447, 830}, 0);  // left of the screen
    pizzaTitle = addSprite("pizzaTitle", "levelscreen_title.png", {384, 830}, 0);
    // Numbered as SELECTED_PIZZA counts them.
    pizzaButton1 = addSprite("pizzaButton1", "levelscreen_level_1.png", {190, 590}, 0);
    pizzaButton2 = addSprite("pizzaButton2", "levelscreen_level_2.png", {578, 590}, 0);
    pizzaButton3 = addSprite("pizzaButton3", "levelscreen_level_3.png", {190, 275}, 0);
    pizzaButton4 = addSprite("pizzaButton4", "levelscreen_level_4.png", {578, 275}, 0);

    listenToTouches();
    // The home button waits at x -447 for 0.6 s, then takes 1 s to reach x 65, so it rests about
    // 1.6 s after scheduling.
    scheduleOnce([this](float dt) { load_btn(dt); }, 0.6f);
    return true;
}

void Level_Screen::TapSound() { playGameEffect("Tap_Sound.mp3"); }

void Level_Screen::load_btn(float) {
    homeSprite->runAction(engine::easeBackInOut(engine::moveTo(1.0f, designPoint(65, 830))));
}

void Level_Screen::Home() {
    pressPulseEachAxis(homeSprite, 1.1f);
    fadeTo(createHomeScene());
}

void Level_Screen::Level_1_Scene() {
    TapSound();
    fadeTo(createSceneAfter(SceneId::Level_Screen));
}

// The tests are independent: each one that hits acts.
void Level_Screen::touchBegan() {
    if (homeSprite->boundingBox().containsPoint(touchLocation)) {
        playGameEffect("Button.mp3");
        Home();
    }
    // Array order carries the numbering: pizzaButton3 sits at index 2 and is stored as 3.
    engine::Sprite* const pizzas[] = {pizzaButton1, pizzaButton2, pizzaButton3, pizzaButton4};
    for (int n = 1; n <= 4; ++n) {
        engine::Sprite* pizza = pizzas[n - 1];
        if (pizza->boundingBox().containsPoint(touchLocation)) {
            pressPulseEachAxis(pizza, 0.9f);
            // Set before Level_1_Scene, which creates the next scene within the call, so the
            // choice is already there for it.
            SELECTED_PIZZA = n;
            Level_1_Scene();
        }
    }
}
