#include "stages/stage2/level_screen_2.h"

#include "shell/scene_factory.h"
#include "shell/scenes.h"

namespace {

constexpr engine::Vec2 kPinHome{384, 820};
constexpr engine::Vec2 kOffScreen{5000, 5000};

// Counter values at which the dough gets flatter.
struct BunPicture {
    int counter;
    const char* file;
};
constexpr BunPicture kBunPictures[] = {{192, "bun_02.png"}, {128, "bun_03.png"}, {64, "bun_04.png"}};

}  // namespace

std::unique_ptr<engine::Scene> Level_Screen_2::createNextScene() const { return createSceneAfter(SceneId::Level_Screen_2); }
std::unique_ptr<engine::Scene> Level_Screen_2::createSameScene() const { return createScene(SceneId::Level_Screen_2); }

void Level_Screen_2::assignStartingValues() {
    currentStep = 1;
    selectedTool = 0;
}

void Level_Screen_2::buildStage() {
    bgSprite = addSprite("bgSprite", "L2_bg.png", {384, 512}, 0);
    bunSprite = addSprite("bunSprite", "bun_01.png", {380, 502}, 0);
    rollArea = addSprite("rollArea", "bun_01.png", {380, 502}, -1);  // its opacity is the counter
    rollingPin = addSprite("rollingPin", "rolling_pin.png", kPinHome, 2);
    pinProbe = addSprite("pinProbe", "dott_sprite.png", kOffScreen, -1);
    hintDown = addSprite("hintDown", "hint_down.png", {384, 606}, 9);
    hintDown->setVisible(false);
    bob(hintDown, {384, 606}, {384, 616}, 0.3f);
    hintUp = addSprite("hintUp", "hint_up.png", {384, 741}, 9);
    bob(hintUp, {384, 741}, {384, 731}, 0.5f);
}

void Level_Screen_2::stageTouchBegan() {
    if (currentStep == 1 && rollingPin->boundingBox().containsPoint(touchLocation)) {
        hideHint(hintUp);  // for good
        hintDown->setVisible(true);
        rollingPin->stopAllActions();  // caught on its way home: from now on it follows the finger
        selectedTool = 1;
        tool_sound();
    }
}

void Level_Screen_2::stageTouchMoved() {
    if (currentStep != 1 || selectedTool != 1) {
        return;
    }
    rollingPin->setPosition(touchLocation);
    pinProbe->setPosition(touchLocation);
    if (pinProbe->boundingBox().intersectsRect(rollArea->boundingBox())) {
        countRollingMove();
    }
}

void Level_Screen_2::countRollingMove() {
    hintDown->setVisible(false);
    rollArea->setOpacity(rollArea->opacity() - 1);
    const int counter = rollArea->opacity();
    if (counter == 0) {
        bunSprite->setTexture("bun_05.png");
        ParticalCleanStars();
        tool_1_touch_end();
        currentStep = 2;
        scheduleStep(&Level_Screen_2::final_screen, 1.0f);
        return;
    }
    for (const BunPicture& picture : kBunPictures) {
        if (counter == picture.counter) {
            bunSprite->setTexture(picture.file);
        }
    }
}

void Level_Screen_2::stageTouchEnded() {
    if (currentStep == 1 && selectedTool == 1) {
        tool_1_touch_end();
    }
}

void Level_Screen_2::tool_1_touch_end() {
    hintDown->setVisible(false);
    rollingPin->runAction(engine::moveTo(0.2f, designPoint(kPinHome)));
    pinProbe->setPosition(designPoint(kOffScreen));
    selectedTool = 0;
}
