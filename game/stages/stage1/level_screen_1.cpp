// Stage 1's layout, its steps and the touches that play them; the pouring sequences that the
// steps start are in level_screen_1_pour.cpp.
#include "stages/stage1/level_screen_1.h"

using engine::Sprite;
using engine::Vec2;
using L = Level_Screen_1;

namespace {

constexpr Vec2 kOffScreen{5000, 5000};
constexpr int kStirringStep = 6;
// Where the spoon's tip is, from the finger, in design units.
constexpr Vec2 kSpoonTipOffset{-130, -250};
constexpr NodeLook kEmpty{.opacity = 0};   // what the bowl fills with fades in
constexpr NodeLook kStream{.byHeight = true};

// Background, bowl, what the bowl fills with, and the streams parked off-screen.
const NodeRow<L> kBowlRows[] = {
    {&L::bgSprite, "bgSprite", "L1_bg.png", {384, 512}, 0},
    {&L::bowlSprite, "bowlSprite", "L1_bowl.png", {384, 357}, 0},
    {&L::bowlRimSprite, "bowlRimSprite", "L1_bowl_UP.png", {384, 357}, 2},
    {&L::flourInBowl, "flourInBowl", "flour_02.png", {378, 335}, 0, kEmpty},
    {&L::doughSprite, "doughSprite", "flour_mix_04.png", {378, 335}, 0, kEmpty},
    {&L::wetFlourInBowl, "wetFlourInBowl", "flour_watr_03.png", {378, 335}, 0, kEmpty},
    {&L::oilInBowl, "oilInBowl", "oil.png", {376, 383}, 0, kEmpty},
    {&L::sugarInBowl, "sugarInBowl", "sugar.png", {373, 378}, 0, kEmpty},
    {&L::saltInBowl, "saltInBowl", "Salt_bowl.png", {394, 392}, 0, kEmpty},
    {&L::waterStream, "waterStream", "water_02.png", kOffScreen, 100, kStream},
    {&L::oilStream, "oilStream", "oil_animation_01.png", kOffScreen, 100, kStream},
    {&L::powderStream, "powderStream", "sugar_animation_02.png", kOffScreen, 100, kStream},
};

// The mixing area, the worktop's desk items with their tools, the spoon tip and the hint hands.
const NodeRow<L> kWorktopRows[] = {
    // Reaches past the bowl.
    {&L::mixArea, "mixArea", "back_mix.png", {384, 408}, -1, {.scale = 1.2f}},
    {&L::flourDesk, "flourDesk", "flour_desk.png", {65, 790}, 3},
    {&L::flourTool, "flourTool", "flour_01.png", {2000, 2000}, 0},
    {&L::waterDesk, "waterDesk", "water_01.png", {233, 790}, 3},
    {&L::waterTool, "waterTool", "water_01.png", kOffScreen, 3},
    {&L::oilDesk, "oilDesk", "oil_01.png", {384, 790}, 3},
    {&L::oilTool, "oilTool", "oil_01.png", {2000, 2000}, 0},
    {&L::sugarDesk, "sugarDesk", "sugar_desk.png", {545, 790}, 3},
    {&L::sugarTool, "sugarTool", "sugar_01.png", kOffScreen, 3},
    {&L::saltDesk, "saltDesk", "salt_01.png", {690, 790}, 3},
    // Held by its left middle point and tilted, as a shaker is held.
    {&L::saltTool, "saltTool", "salt_01.png", {2000, 2000}, 3, {.anchor = {0, 0.5f}, .rotation = -50}},
    {&L::spoonDesk, "spoonDesk", "spoon_01.png", {666, 508}, 3},
    // Hangs from its top right corner, so the spoon lies below and left of the finger.
    {&L::spoonTool, "spoonTool", "spoon_02.png", {2000, 2000}, 3, {.anchor = {1, 1}}},
    {&L::spoonTip, "spoonTip", "dott_sprite.png", kOffScreen, -1},
    {&L::hintDown, "hintDown", "hint_down.png", {384, 615}, 9, {.visible = false}},
    {&L::hintUp, "hintUp", "hint_up.png", {65, 680}, 9},
};

}  // namespace

// ---------------------------------------------------------------- set-up

void Level_Screen_1::buildStage() {
    buildNodes();
    startHints();
}

void Level_Screen_1::buildNodes() {
    addNodes(kBowlRows);
    powderParticles = addEmitter("powderParticles", "Sugar_Part.plist", kOffScreen, 100, scaleY);
    powderParticles->setVisible(false);
    addNodes(kWorktopRows);
}

void Level_Screen_1::startHints() {
    bob(hintDown, {384, 615}, {384, 625}, 0.3f);
    hintAtStep(1);
}

// ---------------------------------------------------------------- touch

// Step by step: desk item, pick-up, the hint hand's two points, drag, put-back, tool and pour.
L::Steps Level_Screen_1::steps() const {
    static const Step kSteps[] = {
        {&L::flourDesk, &L::pickUp, {{65, 680}, {65, 670}}, &L::drag, &L::tool_1_touch_end, &L::flourTool,
         &L::method_1_pause},
        {&L::waterDesk, &L::pickUp, {{233, 680}, {233, 670}}, &L::drag, &L::tool_2_touch_end, &L::waterTool,
         &L::method_2_pause},
        {&L::oilDesk, &L::pickUp, {{384, 680}, {384, 670}}, &L::drag, &L::tool_3_touch_end, &L::oilTool,
         &L::method_3_pause},
        {&L::sugarDesk, &L::pickUp, {{545, 680}, {545, 670}}, &L::drag, &L::tool_4_touch_end, &L::sugarTool,
         &L::method_4_pause},
        {&L::saltDesk, &L::pickUp, {{690, 680}, {690, 670}}, &L::drag, &L::tool_5_touch_end, &L::saltTool,
         &L::method_5_pause},
        {&L::spoonDesk, &L::pickUp, {{698, 320}, {698, 330}}, &L::stir, &L::tool_6_touch_end, &L::spoonTool},
    };
    return kSteps;
}

void Level_Screen_1::pickUp() {
    hideHint(hintUp);
    if (currentStep != kStirringStep) {
        hintDown->setVisible(true);
    }
    takeTool();
}

void Level_Screen_1::drag() { dragToolTo(bowlSprite); }

void Level_Screen_1::stir() {
    spoonDesk->setVisible(false);
    spoonTool->setPosition(touchLocation);
    spoonTip->setPosition(touchLocation + designPoint(kSpoonTipOffset));
    if (spoonTip->boundingBox().intersectsRect(mixArea->boundingBox())) {
        countMixingMove();
    }
}

// The mixing counter is mixArea's opacity, one down per move that stirs the bowl; the dough
// changes at fixed values and the stage ends when it runs out.
void Level_Screen_1::countMixingMove() {
    hintDown->setVisible(false);
    mixArea->setOpacity(mixArea->opacity() - 1);
    const int counter = mixArea->opacity();
    if (counter == 0) {
        doughSprite->setTexture("flour_mix_08.png");
        ParticalCleanStars();
        method_6();
    } else if (counter == 50) {
        doughSprite->setTexture("flour_mix_07.png");
    } else if (counter == 100) {
        doughSprite->setTexture("flour_mix_06.png");
    } else if (counter == 150) {
        doughSprite->setTexture("flour_mix_05.png");
    } else if (counter == 200) {
        for (Sprite* layer : {wetFlourInBowl, oilInBowl, sugarInBowl, saltInBowl}) {
            layer->runAction(engine::fadeOut(1.0f));
        }
    }
}
