/*
 * Lays out the rolling stage and plays its one step. Picking up the pin leads to roll, which puts
 * the pin and its probe under the finger and counts the moves that meet the dough; letting go, or
 * the end of the count, sends the pin home. The count lives in rollArea's opacity, so a release in
 * between loses no progress. The nodes must be added before the hints can be started.
 */
#include "stages/stage2/level_screen_2.h"

using L2 = Level_Screen_2;

namespace {

constexpr engine::Vec2 kPinHome{384, 820};
constexpr engine::Vec2 kOffScreen{5000, 5000};

// Counter values at which the dough gets flatter.
struct BunPicture {
    int counter;
    const char* file;
};
// Matched by equality, which works because the counter falls by one per counted move from 255: 192
// comes after 63 moves, 128 after 127 and 64 after 191.
constexpr BunPicture kBunPictures[] = {{192, "bun_02.png"}, {128, "bun_03.png"}, {64, "bun_04.png"}};

const NodeRow<L2> kNodes[] = {
    {&L2::bgSprite, "bgSprite", "L2_bg.png", {384, 512}, 0},
    {&L2::bunSprite, "bunSprite", "bun_01.png", {380, 502}, 0},
    {&L2::rollArea, "rollArea", "bun_01.png", {380, 502}, -1},  // its opacity is the counter
    {&L2::rollingPin, "rollingPin", "rolling_pin.png", kPinHome, 2},
    {&L2::pinProbe, "pinProbe", "dott_sprite.png", kOffScreen, -1},
    {&L2::hintDown, "hintDown", "hint_down.png", {384, 606}, 9, {.visible = false}},
    {&L2::hintUp, "hintUp", "hint_up.png", {384, 741}, 9},
};

}  // namespace

void Level_Screen_2::buildStage() {
    addNodes(kNodes);
    bob(hintDown, {384, 606}, {384, 616}, 0.3f);
    hintAtStep(1);
}

// One step: the pin is taken, rolled over the dough and put back.
Level_Screen_2::Steps Level_Screen_2::steps() const {
    static const Step kSteps[] = {
        {&L2::rollingPin, &L2::takePin, {{384, 741}, {384, 731}}, &L2::roll, &L2::tool_1_touch_end},
    };
    return kSteps;
}

void Level_Screen_2::takePin() {
    hideHint(hintUp);  // for good
    hintDown->setVisible(true);
    rollingPin->stopAllActions();  // caught on its way home: from now on it follows the finger
    takeTool();
}

void Level_Screen_2::roll() {
    rollingPin->setPosition(touchLocation);
    pinProbe->setPosition(touchLocation);
    // rollArea keeps its first picture while bunSprite changes, so the tested box stays the same
    // size.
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
        // One past the single step; the completion sequence follows 1 s later.
        currentStep = 2;
        scheduleStep(&L2::final_screen, 1.0f);
        return;
    }
    for (const BunPicture& picture : kBunPictures) {
        if (counter == picture.counter) {
            bunSprite->setTexture(picture.file);
        }
    }
}

void Level_Screen_2::tool_1_touch_end() {
    hintDown->setVisible(false);
    rollingPin->runAction(engine::moveTo(0.2f, designPoint(kPinHome)));
    pinProbe->setPosition(designPoint(kOffScreen));
    selectedTool = 0;
}
