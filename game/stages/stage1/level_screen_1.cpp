#include "stages/stage1/level_screen_1.h"

using engine::Sprite;
using engine::Vec2;
using L = Level_Screen_1;

namespace {

enum class Scaling {
    Axes,      // (scaleX, scaleY)
    UniformY,  // scaleY on both axes
    Mixing,    // 1.2 x (scaleX, scaleY): the mixing area reaches past the bowl
};

// One node of the scene, in creation order; anchor is set before the position.
struct SpriteRow {
    Sprite* L::*member;
    const char* name;
    const char* file;
    Vec2 point;
    Scaling scaling;
    int z;
    int opacity;
    bool visible;
    Vec2 anchor;
    float rotation;
};

constexpr Vec2 kCentre{0.5f, 0.5f};

// Background, bowl, what the bowl fills with, and the streams parked off-screen.
const SpriteRow kBowlRows[] = {
    {&L::bgSprite, "bgSprite", "L1_bg.png", {384, 512}, Scaling::Axes, 0, 255, true, kCentre, 0},
    {&L::bowlSprite, "bowlSprite", "L1_bowl.png", {384, 357}, Scaling::Axes, 0, 255, true, kCentre, 0},
    {&L::bowlRimSprite, "bowlRimSprite", "L1_bowl_UP.png", {384, 357}, Scaling::Axes, 2, 255, true, kCentre, 0},
    {&L::flourInBowl, "flourInBowl", "flour_02.png", {378, 335}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::doughSprite, "doughSprite", "flour_mix_04.png", {378, 335}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::wetFlourInBowl, "wetFlourInBowl", "flour_watr_03.png", {378, 335}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::oilInBowl, "oilInBowl", "oil.png", {376, 383}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::sugarInBowl, "sugarInBowl", "sugar.png", {373, 378}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::saltInBowl, "saltInBowl", "Salt_bowl.png", {394, 392}, Scaling::Axes, 0, 0, true, kCentre, 0},
    {&L::waterStream, "waterStream", "water_02.png", {5000, 5000}, Scaling::UniformY, 100, 255, true, kCentre, 0},
    {&L::oilStream, "oilStream", "oil_animation_01.png", {5000, 5000}, Scaling::UniformY, 100, 255, true, kCentre, 0},
    {&L::powderStream, "powderStream", "sugar_animation_02.png", {5000, 5000}, Scaling::UniformY, 100, 255, true, kCentre, 0},
};

// The mixing area, the worktop's desk items with their tools, the spoon tip and the hint hand.
const SpriteRow kWorktopRows[] = {
    {&L::mixArea, "mixArea", "back_mix.png", {384, 408}, Scaling::Mixing, -1, 255, true, kCentre, 0},
    {&L::flourDesk, "flourDesk", "flour_desk.png", {65, 790}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::flourTool, "flourTool", "flour_01.png", {2000, 2000}, Scaling::Axes, 0, 255, true, kCentre, 0},
    {&L::waterDesk, "waterDesk", "water_01.png", {233, 790}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::waterTool, "waterTool", "water_01.png", {5000, 5000}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::oilDesk, "oilDesk", "oil_01.png", {384, 790}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::oilTool, "oilTool", "oil_01.png", {2000, 2000}, Scaling::Axes, 0, 255, true, kCentre, 0},
    {&L::sugarDesk, "sugarDesk", "sugar_desk.png", {545, 790}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::sugarTool, "sugarTool", "sugar_01.png", {5000, 5000}, Scaling::Axes, 3, 255, true, kCentre, 0},
    {&L::saltDesk, "saltDesk", "salt_01.png", {690, 790}, Scaling::Axes, 3, 255, true, kCentre, 0},
    // Held by its left middle point and tilted, as a shaker is held.
    {&L::saltTool, "saltTool", "salt_01.png", {2000, 2000}, Scaling::Axes, 3, 255, true, {0, 0.5f}, -50},
    {&L::spoonDesk, "spoonDesk", "spoon_01.png", {666, 508}, Scaling::Axes, 3, 255, true, kCentre, 0},
    // Hangs from its top right corner, so the spoon lies below and left of the finger.
    {&L::spoonTool, "spoonTool", "spoon_02.png", {2000, 2000}, Scaling::Axes, 3, 255, true, {1, 1}, 0},
    {&L::spoonTip, "spoonTip", "dott_sprite.png", {5000, 5000}, Scaling::Axes, -1, 255, true, kCentre, 0},
    {&L::hintDown, "hintDown", "hint_down.png", {384, 615}, Scaling::Axes, 9, 255, false, kCentre, 0},
    {&L::hintUp, "hintUp", "hint_up.png", {65, 680}, Scaling::Axes, 9, 255, true, kCentre, 0},
};

}  // namespace

void Level_Screen_1::buildStage() {
    buildNodes();
    startHints();
}

void Level_Screen_1::buildNodes() {
    auto build = [this](const SpriteRow& row) {
        Sprite* sprite = addSprite(row.name, row.file, row.anchor, row.point, row.z);
        if (row.scaling == Scaling::UniformY) {
            sprite->setScale(scaleY);
        } else if (row.scaling == Scaling::Mixing) {
            sprite->setScale(1.2f * scaleX, 1.2f * scaleY);
        }
        sprite->setOpacity(row.opacity);
        sprite->setVisible(row.visible);
        sprite->setRotation(row.rotation);
        this->*row.member = sprite;
    };
    for (const SpriteRow& row : kBowlRows) {
        build(row);
    }
    powderParticles = addEmitter("powderParticles", "Sugar_Part.plist", {5000, 5000}, 100, scaleY);
    powderParticles->setVisible(false);
    for (const SpriteRow& row : kWorktopRows) {
        build(row);
    }
}

void Level_Screen_1::startHints() {
    bob(hintDown, {384, 615}, {384, 625}, 0.3f);
    hintAtStep(1);
}

// Step by step: desk item, tool, the hint hand's two points, pour and put-back.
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
