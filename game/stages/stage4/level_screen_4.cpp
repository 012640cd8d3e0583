/*
 * Runs the pizza topping stage as three steps, with currentStep as the shared state that ties them
 * together. The mixture and the cheese are dragged, and each move places a tool and tests a small
 * probe sprite for overlap; an overlap starts the timed spreading or takes one from the grating
 * count. The end of each of these advances currentStep itself, not the release of the finger. In
 * step 3 the rows of kRecipes for SELECTED_PIZZA decide which desk items slide in, which can be
 * tapped and what picture each leaves. Every placed topping leads to Pizza_Compare, which
 * schedules final_screen once the recipe is complete.
 */
#include "stages/stage4/level_screen_4.h"

#include "shell/game_sound.h"
#include "shell/game_state.h"

using engine::Vec2;
using L4 = Level_Screen_4;

namespace {

constexpr Vec2 kOffScreen{5000, 5000};
constexpr Vec2 kPizzaCentre{258, 463};
constexpr Vec2 kToppingWait{650, 1536};  // above the top edge
// From the touch to the point tested against the pizza's centre. With the centre at (258, 463),
// the two coincide when the finger is at (488, 443), so the mixture is held well to the right of
// the pizza when it counts as arrived.
constexpr Vec2 kMixProbeOffset{-230, 20};
constexpr Vec2 kGraterFirst{192, 709};
constexpr Vec2 kGraterSecond{355, 709};

// Where hintDown points while the mixture is held; over the grater while the cheese is, by grater place.
constexpr Vec2 kMixtureHint{264, 500};
// Indexed by cheeseSide, so the order must match kGraterFirst and kGraterSecond.
constexpr Vec2 kCheeseHint[2] = {{183, 830}, {350, 830}};

// Pictures of the held cheese block as it is used up.
struct CheesePicture {
    int counter;
    const char* file;
};
constexpr CheesePicture kCheesePictures[] = {{50, "L4_Cheese_04.png"}, {120, "L4_Cheese_03.png"}, {200, "L4_Cheese_02.png"}};

// Flags each pizza needs: toppingPlaced1 up to this one.
constexpr int kToppingCount[] = {0, 3, 4, 5, 4};

constexpr NodeLook kHidden{.visible = false};

// The base and what is spread on it, the slots the toppings show in, the mixture and the cheese
// with their probes, and the toppings waiting above the top edge.
const NodeRow<L4> kNodes[] = {
    {&L4::bgSprite, "bgSprite", "L4_bg.png", {384, 512}, 0},
    {&L4::pizzaBase, "pizzaBase", "L4_pizza_bun.png", {257, 451}, 0},
    {&L4::mixLayer, "mixLayer", "L4_mixup.png", kPizzaCentre, 0, {.scale = 0}},
    {&L4::cheeseLayer, "cheeseLayer", "L4_cheese.png", kPizzaCentre, 0, {.opacity = 0}},
    {&L4::toppingSlot1, "toppingSlot1", "pizza_02_drax_04.png", kPizzaCentre, 0, kHidden},
    {&L4::toppingSlot2, "toppingSlot2", "pizza_02_drax_04.png", kPizzaCentre, 0, kHidden},
    {&L4::toppingSlot3, "toppingSlot3", "pizza_02_drax_04.png", kPizzaCentre, 0, kHidden},
    {&L4::toppingSlot4, "toppingSlot4", "pizza_02_drax_04.png", kPizzaCentre, 0, kHidden},
    {&L4::toppingSlot5, "toppingSlot5", "pizza_02_drax_04.png", kPizzaCentre, 0, kHidden},
    {&L4::mixDesk, "mixDesk", "L4_mix01.png", {627, 356}, 3},
    {&L4::mixTool, "mixTool", "L4_mix02.png", {2000, 2000}, 0, {.anchor = {0.9f, 0.4f}}},
    {&L4::mixProbe, "mixProbe", "dott_sprite.png", kOffScreen, -1},
    {&L4::pizzaCentreProbe, "pizzaCentreProbe", "dott_sprite.png", kPizzaCentre, -1},
    {&L4::cheeseDesk, "cheeseDesk", "L4_Cheese_01.png", {609, 596}, 3},
    {&L4::cheeseTool, "cheeseTool", "L4_Cheese_01.png", kOffScreen, 3},
    {&L4::graterSprite, "graterSprite", "L4_cheese_Grater.png", kOffScreen, 3},
    {&L4::graterProbe, "graterProbe", "dott_sprite.png", kOffScreen, -1},  // its opacity is the counter
    {&L4::oliveDesk, "oliveDesk", "L4_black_olives.png", kToppingWait, 3},
    {&L4::cornDesk, "cornDesk", "L4_corn.png", kToppingWait, 3},
    {&L4::greenPepperDesk, "greenPepperDesk", "L4_green_peppers.png", kToppingWait, 3},
    {&L4::mushroomDesk, "mushroomDesk", "L4_mushrooms.png", kToppingWait, 3},
    {&L4::onionDesk, "onionDesk", "L4_onion.png", kToppingWait, 3},
    {&L4::paneerDesk, "paneerDesk", "L4_paneer.png", kToppingWait, 3},
    {&L4::redPepperDesk, "redPepperDesk", "L4_red_peppers.png", kToppingWait, 3},
    {&L4::tomatoDesk, "tomatoDesk", "L4_tomato.png", kToppingWait, 3},
    {&L4::hintDown, "hintDown", "hint_down.png", kOffScreen, 9, kHidden},
    {&L4::hintUp, "hintUp", "hint_up.png", {644, 230}, 9},
};

}  // namespace

// Within a pizza the rows use toppingPlaced1 upwards without a gap, because Pizza_Compare checks
// just the first kToppingCount flags. A sixth topping would need a new slot and flag as well as a
// higher count. The places share out the right-hand column: three items stand 200 apart (712, 512,
// 312), pizza 3's five stand 170 apart (812 down to 132).
const L4::Topping L4::kRecipes[16] = {
    {1, &L4::greenPepperDesk, {650, 712}, &L4::toppingSlot1, &L4::toppingPlaced1, "pizza_01_green_chili_01.png"},
    {1, &L4::paneerDesk, {650, 512}, &L4::toppingSlot2, &L4::toppingPlaced2, "pizza_01_panir_02.png"},
    {1, &L4::redPepperDesk, {650, 312}, &L4::toppingSlot3, &L4::toppingPlaced3, "pizza_01_red_chili_03.png"},
    {2, &L4::oliveDesk, {650, 812}, &L4::toppingSlot1, &L4::toppingPlaced1, "pizza_02_drax_04.png"},
    {2, &L4::greenPepperDesk, {650, 612}, &L4::toppingSlot2, &L4::toppingPlaced2, "pizza_02_gren_chili_01.png"},
    {2, &L4::mushroomDesk, {650, 412}, &L4::toppingSlot3, &L4::toppingPlaced3, "pizza_02_masrum_02.png"},
    {2, &L4::tomatoDesk, {650, 212}, &L4::toppingSlot4, &L4::toppingPlaced4, "pizza_02_tomato_03.png"},
    {3, &L4::oliveDesk, {650, 812}, &L4::toppingSlot1, &L4::toppingPlaced1, "pizza_03_drax_05.png"},
    {3, &L4::cornDesk, {650, 642}, &L4::toppingSlot2, &L4::toppingPlaced2, "pizza_03_corn_03.png"},
    {3, &L4::greenPepperDesk, {650, 472}, &L4::toppingSlot3, &L4::toppingPlaced3, "pizza_03_green_chili_04.png"},
    {3, &L4::onionDesk, {650, 302}, &L4::toppingSlot4, &L4::toppingPlaced4, "pizza_03_onian_01.png"},
    {3, &L4::tomatoDesk, {650, 132}, &L4::toppingSlot5, &L4::toppingPlaced5, "pizza_03_tomato_02.png"},
    {4, &L4::greenPepperDesk, {650, 812}, &L4::toppingSlot1, &L4::toppingPlaced1, "pizza_04_green_chili_01.png"},
    {4, &L4::onionDesk, {650, 612}, &L4::toppingSlot2, &L4::toppingPlaced2, "pizza_04_onion_03.png"},
    {4, &L4::paneerDesk, {650, 412}, &L4::toppingSlot3, &L4::toppingPlaced3, "pizza_04_panir_02.png"},
    {4, &L4::tomatoDesk, {650, 212}, &L4::toppingSlot4, &L4::toppingPlaced4, "pizza_04_tomato_04.png"},
};

// ---------------------------------------------------------------- set-up

void L4::buildStage() {
    addNodes(kNodes);
    hintAtStep(1);
}

// ---------------------------------------------------------------- steps

// The mixture, the cheese, then the chosen pizza's toppings, each placed by a tap.
L4::Steps L4::steps() const {
    // Row order is the step number, counted from 1. The toppings row names no desk sprite because
    // tapToppings does its own hit test over several items.
    static const Step kSteps[] = {
        {&L4::mixDesk, &L4::pickUp, {{644, 230}, {644, 240}}, &L4::dragMixture, &L4::tool_1_touch_end, &L4::mixTool},
        {&L4::cheeseDesk, &L4::pickUp, {{627, 505}, {627, 515}}, &L4::rubCheese, &L4::tool_2_touch_end,
         &L4::cheeseTool},
        {nullptr, &L4::tapToppings},
    };
    return kSteps;
}

// Picking up moves nothing yet: the tool stays off-screen until the first move.
void L4::pickUp() {
    // Cheese let go after the halfway point and picked up again gets the hint at the second grater
    // place, since cheeseSide is kept between drags.
    const Vec2 hintFirst = currentStep == 1 ? kMixtureHint : kCheeseHint[cheeseSide];
    hideHint(hintUp);
    showBobbing(hintDown, hintFirst, hintFirst + Vec2{0, 10}, 0.3f);  // bobs 10 points up
    takeTool();
}

// Every row is tested: a touch inside two boxes would place both.
void L4::tapToppings() {
    for (const Topping& topping : kRecipes) {
        if (topping.pizza == SELECTED_PIZZA && (this->*topping.desk)->boundingBox().containsPoint(touchLocation)) {
            placeTopping(topping);
        }
    }
}

// Tapping the same topping again repeats the pulse and the sound but changes nothing else: the
// slot gets the same picture and the flag is set to 1 again.
void L4::placeTopping(const Topping& topping) {
    engine::Sprite* desk = this->*topping.desk;
    pressPulseEachAxis(desk, 0.9f);
    engine::Sprite* slot = this->*topping.slot;
    slot->setVisible(true);
    slot->setTexture(topping.picture);
    // Slots are built at 0 like the base, the mixture and the cheese; 5 lifts the topping above
    // them.
    reorderChild(slot, 5);
    this->*topping.placed = 1;
    Pizza_Compare();
}

// Plays the sound for every topping placed, then returns at the first flag still missing. Pizza 1
// needs three flags, so the other two are not looked at.
void L4::Pizza_Compare() {
    playGameEffect("Mask.mp3");
    // Must come before the lookup below, as kToppingCount has entries for 0 to 4 only.
    if (SELECTED_PIZZA < 1 || SELECTED_PIZZA > 4) {
        return;
    }
    const int flags[] = {toppingPlaced1, toppingPlaced2, toppingPlaced3, toppingPlaced4, toppingPlaced5};
    for (int i = 0; i < kToppingCount[SELECTED_PIZZA]; ++i) {
        if (flags[i] != 1) {
            return;
        }
    }
    // Once: a tap on two overlapping boxes may complete the recipe and then place one more.
    if (currentStep == 3) {
        // Changed here and not in final_screen, which runs a second later: leaving step 3 at once
        // is what keeps a second call from scheduling it again.
        currentStep = 4;
        scheduleStep(&L4::final_screen, 1.0f);
    }
}

// Runs one second after the grating ends. Step 3 is already current by then, but the toppings
// still wait above the top edge, out of reach of a tap.
void L4::Decorate_Method(float) {
    for (engine::Sprite* leaving : {mixDesk, cheeseDesk}) {
        leaving->runAction(engine::easeBackInOut(engine::moveTo(1.5f, designPoint(650, -512))));
    }
    for (const Topping& topping : kRecipes) {
        if (topping.pizza == SELECTED_PIZZA) {
            (this->*topping.desk)->runAction(engine::easeBackInOut(engine::moveTo(1.5f, designPoint(topping.place))));
        }
    }
}

// ---------------------------------------------------------------- moves: mixture and cheese

void L4::dragMixture() {
    // Hidden at the first move rather than at pick-up, so the item stays on the desk until the
    // held one appears.
    mixDesk->setVisible(false);
    mixTool->setPosition(touchLocation);
    mixProbe->setPosition(touchLocation + designPoint(kMixProbeOffset));
    if (mixProbe->boundingBox().intersectsRect(pizzaCentreProbe->boundingBox())) {
        method_1_pause();
    }
}

void L4::rubCheese() {
    cheeseDesk->setVisible(false);
    cheeseTool->setPosition(touchLocation);
    // Once cheeseSide is 1 the grater has been moved to its second place, and without this test
    // the next move would pull it back to the first.
    if (cheeseSide == 0) {
        moveGraterTo(kGraterFirst);  // the grater comes on screen at the first move
    }
    // Tested after both sprites are placed: the cheese and the grater's probe are parked at the
    // same off-screen point, where their boxes would overlap.
    if (cheeseTool->boundingBox().intersectsRect(graterProbe->boundingBox())) {
        countGratingMove();
    }
}

// Takes one from the counter for each move that touches the grater, so a finger held still grates
// nothing. The first grater place is used down to 101, the second from 100 to 0. The count lives
// in the sprite's opacity and so survives a release.
void L4::countGratingMove() {
    hideHint(hintDown);
    Cheese_Method();
    if (graterProbe->opacity() > 0) {
        graterProbe->setOpacity(graterProbe->opacity() - 1);
        // Rises by one for each one the counter loses, so the cheese on the pizza thickens exactly
        // as the grating proceeds.
        cheeseLayer->setOpacity(cheeseLayer->opacity() + 1);
    }
    const int counter = graterProbe->opacity();
    if (counter == 0) {
        moveGraterTo(kOffScreen);
        tool_2_touch_end();
        // Has to follow tool_2_touch_end, which shows the desk cheese again; the used-up block
        // must stay hidden.
        cheeseDesk->setVisible(false);
        currentStep = 3;
        scheduleStep(&L4::Decorate_Method, 1.0f);
        return;
    }
    if (counter == 100) {
        cheeseSide = 1;
        showBobbing(hintDown, kCheeseHint[1], kCheeseHint[1] + Vec2{0, 10}, 0.3f);
        moveGraterTo(kGraterSecond);
        return;
    }
    // An exact match is enough because the counter falls by one at a time: going from 201 to 200
    // swaps in the first smaller picture. A larger decrement could jump over these values, and
    // over the 100 above.
    for (const CheesePicture& picture : kCheesePictures) {
        if (counter == picture.counter) {
            cheeseTool->setTexture(picture.file);
        }
    }
}

void L4::moveGraterTo(Vec2 place) {
    placeAt(graterSprite, place);
    placeAt(graterProbe, place);
}

// At the grater's scene point and unscaled, unlike the frame's emitters.
void L4::Cheese_Method() {
    auto emitter = engine::ParticleEmitter::create("Cheese_Part.plist");
    emitter->setName("cheeseParticles");
    emitter->setPosition(graterSprite->position());
    // Every counted move adds another emitter, and cheeseParticles points to the latest. The name
    // and position are set first because the move hands the emitter over to the scene.
    cheeseParticles = addChild(std::move(emitter), 2);
}

// ---------------------------------------------------------------- the mixture's sequence

void L4::method_1_pause() {
    // Stops further moves from reaching dragMixture, which would start this sequence again while
    // the probe still overlaps the centre. method_1_resume lifts the pause.
    pauseStageTouch();
    hideHint(hintDown);
    placeAt(mixTool, 500, 452);
    mixLayer->runAction(engine::sequence(engine::delay(0.3f), engine::scaleTo(2.7f, scaleX, scaleY)));
    // Matches the spreading above: 0.3 seconds of delay plus 2.7 of scaling. Changing either means
    // changing this too.
    scheduleStep(&L4::method_1_resume, 3.0f);
}

// Ends the mixture step: puts the tool back through the same path as a release, then opens the
// cheese step.
void L4::method_1_resume(float) {
    resumeStageTouch();
    ParticalCleanStars();
    tool_1_touch_end();
    hintAtStep(2);
    currentStep = 2;
}

// Also serves a release before the pizza is reached; currentStep is still 1 then, so the mixture
// can be picked up again. mixProbe may stay where it is, as dragMixture moves it before testing
// it.
void L4::tool_1_touch_end() {
    hideHint(hintDown);
    mixDesk->setVisible(true);
    placeAt(mixTool, kOffScreen);
    selectedTool = 0;
}

// Leaves the grater, its probe and the counter alone, so grating continues from the same count at
// the next pick-up.
void L4::tool_2_touch_end() {
    hideHint(hintDown);
    cheeseDesk->setVisible(true);
    placeAt(cheeseTool, kOffScreen);
    selectedTool = 0;
}
