/*
 * Builds the title scene and keeps it moving with overlapping actions and two one-shot timers,
 * until a touch on the play button fades to the next scene. init creates the sprites first, since
 * the action helpers, timer callbacks and touchBegan all use their pointers unchecked.
 */
#include "menus/main_screen.h"

#include "shell/game_sound.h"
#include "shell/scene_factory.h"
#include "shell/scenes.h"

bool MainScreen::init() {
    if (!Layer::init()) {
        return false;
    }
    readVisibleSize();

    // Equal z draws in order added: particles over the background, under the cook.
    bgSprite = addSprite("bgSprite", "mainscreen_bg.png", {384, 512}, 0);
    bgCheeseParticles = addEmitter("bgCheeseParticles", "BG_Cheese_Part.plist", {384, 742}, 0);
    bgCheeseParticles->setVisible(false);
    characterSprite = addSprite("characterSprite", "mainscreen_charector.png", {384, 366}, 0);
    titleSprite = addSprite("titleSprite", "mainscreen_title.png", {384, 1766}, 3);  // above the screen
    playButton = addSprite("playButton", "mainscreen_play_btn.png", {1855, 127}, 0);  // right of it

    startTitleActions();
    startPlayButtonPulse();
    listenToTouches();
    // Delay decides the order, not position here: the button starts sliding at 1.0 s, and the
    // particles appear at 1.5 s, about when the title's 1.5 s drop ends.
    scheduleOnce([this](float dt) { load_btn_1(dt); }, 1.5f);
    scheduleOnce([this](float dt) { load_btn_2(dt); }, 1.0f);
    return true;
}

void MainScreen::startTitleActions() {
    using namespace engine;
    titleSprite->runAction(easeBackInOut(moveTo(1.5f, designPoint(384, 742))));
    // Runs beside the drop and the sway, since each changes a different property: position, scale
    // or rotation. The factors multiply scaleX and scaleY, so each 4 s cycle ends at the base
    // size.
    titleSprite->runAction(
        repeatForever(sequence(scaleTo(2.0f, 0.9f * scaleX, 0.9f * scaleY), scaleTo(2.0f, scaleX, scaleY))));
    titleSprite->runAction(repeatForever(sequence(rotateTo(0.5f, 2), rotateTo(0.5f, -2))));
}

void MainScreen::startPlayButtonPulse() {
    using namespace engine;
    // Starts while the button is still off screen and changes scale only, so load_btn_2 can move
    // it without stopping the pulse.
    playButton->runAction(
        repeatForever(sequence(scaleTo(1.0f, 1.1f * scaleX, 1.1f * scaleY), scaleTo(1.0f, scaleX, scaleY))));
}

void MainScreen::clickedSound() { playGameEffect("Button.mp3"); }

void MainScreen::load_btn_1(float) { bgCheeseParticles->setVisible(true); }

void MainScreen::load_btn_2(float) {
    playButton->runAction(engine::easeBackInOut(engine::moveTo(1.0f, designPoint(655, 127))));
}

// The hit test follows the button wherever it is, also while it slides in.
void MainScreen::touchBegan() {
    if (!playButton->boundingBox().containsPoint(touchLocation)) {
        return;
    }
    pressPulse(playButton, 1.1f);  // uniform, beside the idle pulse
    clickedSound();
    fadeTo(createSceneAfter(SceneId::MainScreen));
}
