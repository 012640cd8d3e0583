/*
 * Plays the sauce stage: salt, pepper, tomato sauce and marjoram go into the bowl as steps 1 to 4,
 * then the spoon stirs as step 5. An ingredient meeting the bowl starts its pause method, which
 * pauses touch, moves the tool into place and schedules the effects and a resume; endSequence then
 * gives touch back, puts the tool away and advances currentStep. Stirring is driven by touch moves
 * instead, counted in the opacity of mixArea until method_5 schedules the final screen. A
 * sequence's resume has to come after its last effect.
 */
#include "stages/stage3/level_screen_3.h"

#include <cstdio>
#include <string>
#include <vector>

using engine::Sprite;
using engine::Vec2;

using L3 = Level_Screen_3;

namespace {

constexpr Vec2 kOffScreen{5000, 5000};
// In front of the tools at 3 and the hint hands at 9.
constexpr int kBurstZ = 100;
// The top of the opacity range: the counter starts at 0, so the stirring takes 255 counted moves.
constexpr int kStirringDone = 255;

constexpr NodeLook kEmpty{.opacity = 0};  // shaken in or stirred up

// The hidden probes at z -1 lie under the opaque background.
const NodeRow<L3> kNodes[] = {
    {&L3::bgSprite, "bgSprite", "L3_bg.png", {384, 512}, 0},
    {&L3::bowlSprite, "bowlSprite", "L3_bowl.png", {384, 350}, 0},
    {&L3::sauceSprite, "sauceSprite", "L3_mix_01.png", {384, 350}, 0, kEmpty},
    {&L3::mixArea, "mixArea", "L3_mix_01.png", {384, 350}, -1, kEmpty},  // opacity = stirring counter
    {&L3::tomatoInBowl, "tomatoInBowl", "L3_tomato.png", {450, 310}, 0, {.scale = 0}},  // grown by the pour
    {&L3::pepperInBowl, "pepperInBowl", "L3_Pepper_greek.png", {297, 394}, 0, kEmpty},
    {&L3::marjoramInBowl, "marjoramInBowl", "L3_marjoram_greek.png", {299, 290}, 0, kEmpty},
    {&L3::saltInBowl, "saltInBowl", "Salt_bowl.png", {401, 438}, 0, kEmpty},
    {&L3::sauceStream, "sauceStream", "oil_animation_01.png", kOffScreen, 100,
     {.byHeight = true, .color = {255, 0, 0}}},
    {&L3::saltDesk, "saltDesk", "L3_salt_01.png", {150, 790}, 3},
    // Held by its left middle and tilted.
    {&L3::saltTool, "saltTool", "L3_salt_01.png", {2000, 2000}, 0, {.anchor = {0, 0.5f}, .rotation = -50}},
    {&L3::pepperDesk, "pepperDesk", "L3_Pepper_01.png", {300, 790}, 3},
    {&L3::pepperTool, "pepperTool", "L3_papr_open_02.png", kOffScreen, 3},
    {&L3::tomatoDesk, "tomatoDesk", "L3_Tomato_soup.png", {450, 790}, 3},
    {&L3::tomatoTool, "tomatoTool", "L3_Tomato_soup_open.png", {2000, 2000}, 0},
    {&L3::marjoramDesk, "marjoramDesk", "L3_marjoram.png", {630, 790}, 3},
    {&L3::marjoramTool, "marjoramTool", "L3_marjoram.png", kOffScreen, 3},
    {&L3::spoonDesk, "spoonDesk", "spoon_01.png", {666, 508}, 3},
    {&L3::spoonTool, "spoonTool", "spoon_02.png", {2000, 2000}, 3, {.anchor = {1, 1}}},  // hangs from the finger
    {&L3::spoonTip, "spoonTip", "dott_sprite.png", kOffScreen, -1},
    {&L3::hintDown, "hintDown", "hint_down.png", {384, 490}, 9, {.visible = false}},
    {&L3::hintUp, "hintUp", "hint_up.png", {150, 675}, 9},
};

// The three shaken ingredients (steps 1, 2 and 4).
struct Shake {
    // Also the number by which toolOf and deskOf find the tool and its desk item.
    int step;
    Vec2 shakingPoint;
    // Member pointers let one static table serve whichever stage object is running; they are
    // resolved with this->*.
    Sprite* L3::*inBowl;
    const char* particles;
    Vec2 burstPoint;
    engine::ParticleEmitter* L3::*emitter;
    const char* emitterName;
};
const Shake kShakes[] = {
    {1, {458, 548}, &L3::saltInBowl, "Solt_Part.plist", {389, 507}, &L3::saltParticles, "saltParticles"},
    {2, {358, 548}, &L3::pepperInBowl, "Papper_Part.plist", {289, 507}, &L3::pepperParticles, "pepperParticles"},
    {4, {358, 448}, &L3::marjoramInBowl, "Marjoram_Part.plist", {289, 407}, &L3::marjoramParticles,
     "marjoramParticles"},
};
// A step without a row, 3 for instance, gets the salt row; the callers here pass 1, 2 and 4.
const Shake& shakeOf(int step) {
    for (const Shake& s : kShakes) {
        if (s.step == step) return s;
    }
    return kShakes[0];
}

constexpr float kShakeSwing = 0.5f;        // each half of a shake
constexpr float kShakeFadeDelay = 0.3f;    // the ingredient appears in the bowl after this
constexpr float kShakeFade = 2.0f;
// The bursts fall at the far end of each swing: out at 0.5 s, back at 1.0, out at 1.5, back at
// 2.0. The fade-in ends at 0.3 + 2.0 = 2.3 s, so the resume at 2.5 s finds both finished.
constexpr float kFirstBurst = 0.5f;
constexpr float kSecondBurst = 1.5f;
constexpr float kShakeResume = 2.5f;

constexpr Vec2 kPourPoint{542, 422};
constexpr Vec2 kStreamPoint{454, 370};
constexpr float kPourTilt = -50;
// Both the length of the tilt and the start of the stream, so the sauce runs once the can is fully
// over. The tomato then stops growing at 1.0 + 0.3 + 2.0 = 3.3 s, before the resume at 3.5 s.
constexpr float kStreamStart = 1.0f;
constexpr float kTomatoGrowDelay = 0.3f;
constexpr float kTomatoGrow = 2.0f;
constexpr float kPourResume = 3.5f;

constexpr Vec2 kSpoonTipOffset{-130, -250};
constexpr float kSpinStep = 0.1f;  // +10 degrees per 0.1 s: 100 degrees per second per spin
constexpr float kSpinDegrees = 10;

// Yields oil_animation_01.png and oil_animation_02.png; the red comes from sauceStream's tint in
// kNodes. The zero in the pattern is fixed, so it suits single-digit numbers.
std::vector<std::string> streamFrames() {
    std::vector<std::string> files;
    for (int i = 1; i <= 2; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "oil_animation_0%d.png", i);
        files.emplace_back(name);
    }
    return files;
}

}  // namespace

// ---------------------------------------------------------------- set-up

void Level_Screen_3::buildStage() {
    addNodes(kNodes);
    // Bobs from the start although hidden; the steps below just switch its visibility.
    bob(hintDown, {384, 490}, {384, 500}, 0.3f);
    hintAtStep(1);
}

// ---------------------------------------------------------------- shakes: salt, pepper, marjoram

void Level_Screen_3::method_1_pause() {
    startShake(1, &L3::method_1_action, &L3::method_1_action1, &L3::method_1_resume);
}
// A scheduled method receives nothing but the time, so each step needs its own small methods to
// supply the step number.
void Level_Screen_3::method_1_action(float) { shakeBurst(1); }
void Level_Screen_3::method_1_action1(float) { shakeBurst(1); }
void Level_Screen_3::method_1_resume(float) { endSequence(1); }

void Level_Screen_3::method_2_pause() {
    startShake(2, &L3::method_2_action, &L3::method_2_action1, &L3::method_2_resume);
}
void Level_Screen_3::method_2_action(float) { shakeBurst(2); }
void Level_Screen_3::method_2_action1(float) { shakeBurst(2); }
void Level_Screen_3::method_2_resume(float) { endSequence(2); }

void Level_Screen_3::method_4_pause() {
    startShake(4, &L3::method_4_action, &L3::method_4_action1, &L3::method_4_resume);
}
void Level_Screen_3::method_4_action(float) { shakeBurst(4); }
void Level_Screen_3::method_4_action1(float) { shakeBurst(4); }
void Level_Screen_3::method_4_resume(float) { endSequence(4); }

// Wherever the tool met the bowl, it jumps to its shaking point; two shakes end at its own angle.
void Level_Screen_3::startShake(int step, Timed burst, Timed burst1, Timed resume) {
    const Shake& shake = shakeOf(step);
    Sprite* tool = toolOf(step);
    // Keeps further moves from dragging the tool off its shaking point; touch comes back with the
    // scheduled resume.
    pauseStageTouch();
    hintDown->setVisible(false);
    tool->setPosition(designPoint(shake.shakingPoint));
    tool->runAction(engine::repeat(
        engine::sequence(engine::rotateBy(kShakeSwing, -100), engine::rotateBy(kShakeSwing, 100)), 2));
    (this->*shake.inBowl)->runAction(engine::sequence(engine::delay(kShakeFadeDelay), engine::fadeIn(kShakeFade)));
    scheduleStep(burst, kFirstBurst);
    scheduleStep(burst1, kSecondBurst);
    scheduleStep(resume, kShakeResume);
}

// Unscaled and never removed; the member keeps the newest.
void Level_Screen_3::shakeBurst(int step) {
    const Shake& shake = shakeOf(step);
    this->*shake.emitter = addEmitter(shake.emitterName, shake.particles, shake.burstPoint, kBurstZ, 1.0f);
}

// ---------------------------------------------------------------- pour: tomato sauce

void Level_Screen_3::method_3_pause() {
    pauseStageTouch();
    hintDown->setVisible(false);
    tomatoTool->setPosition(designPoint(kPourPoint));
    tomatoTool->runAction(engine::rotateBy(kStreamStart, kPourTilt));
    scheduleStep(&L3::method_3_action, kStreamStart);
    scheduleStep(&L3::method_3_resume, kPourResume);
}

void Level_Screen_3::method_3_action(float) {
    sauceStream->setPosition(designPoint(kStreamPoint));
    sauceStream->runAction(engine::repeatForever(engine::animate(streamFrames(), 0.1f)));
    // Grows from scale 0 to the layout's own scale rather than to 1, so the tomato fits the screen
    // as the other sprites do.
    tomatoInBowl->runAction(
        engine::sequence(engine::delay(kTomatoGrowDelay), engine::scaleTo(kTomatoGrow, scaleX, scaleY)));
}

// The can keeps its tilt: it is never seen again.
void Level_Screen_3::method_3_resume(float) { endSequence(3); }

// ---------------------------------------------------------------- end of a sequence

void Level_Screen_3::endSequence(int step) {
    // Undoes the pause made when the sequence started; without it the next ingredient could not be
    // picked up.
    resumeStageTouch();
    if (step == 3) {
        // The frame animation repeats forever, so it has to be stopped explicitly.
        sauceStream->stopAllActions();
        sauceStream->setVisible(false);
        placeAt(sauceStream, kOffScreen.x, kOffScreen.y);
    }
    ParticalCleanStars();
    putBack(step);
    // Moves on by one: after the marjoram, step 4, the hint goes to the spoon and currentStep
    // becomes 5, the stirring.
    hintAtStep(step + 1);
    currentStep = step + 1;
}

// ---------------------------------------------------------------- put-backs

void Level_Screen_3::tool_1_touch_end() { putBack(1); }
void Level_Screen_3::tool_2_touch_end() { putBack(2); }
void Level_Screen_3::tool_3_touch_end() { putBack(3); }
void Level_Screen_3::tool_4_touch_end() { putBack(4); }
void Level_Screen_3::tool_5_touch_end() { putBack(5); }

// hintUp stays hidden and nothing is stopped: spins go on after the spoon is let go.
void Level_Screen_3::putBack(int step) {
    hintDown->setVisible(false);
    deskOf(step)->setVisible(true);
    if (step == 5) {
        spoonTool->setTexture("spoon_02.png");
    }
    placeAt(toolOf(step), kOffScreen.x, kOffScreen.y);
    selectedTool = 0;
}

// ---------------------------------------------------------------- end of the stirring

void Level_Screen_3::method_5() {
    // Called from a touch move while the finger is still down, so the spoon is taken out of the
    // hand here and not by a release. The 6 below is one past the last step.
    tool_5_touch_end();
    currentStep = 6;
    scheduleStep(&L3::final_screen, 1.0f);
}

// ---------------------------------------------------------------- touch

// Each ingredient and the spoon: taken from its desk item; the ingredients' sequences start when
// they meet the bowl. hintUp waits under the desk item, bobbing 10 units upward.
Level_Screen_3::Steps Level_Screen_3::steps() const {
    // Row order is step order: the first row is step 1, and the numbers in kShakes and in the
    // method calls must agree with it. The spoon has no sequence to start, as its progress is
    // counted in stir.
    static const Step kSteps[] = {
        {&L3::saltDesk, &L3::pickUp, {{150, 675}, {150, 685}}, &L3::drag, &L3::tool_1_touch_end, &L3::saltTool,
         &L3::method_1_pause},
        {&L3::pepperDesk, &L3::pickUp, {{300, 675}, {300, 685}}, &L3::drag, &L3::tool_2_touch_end, &L3::pepperTool,
         &L3::method_2_pause},
        {&L3::tomatoDesk, &L3::pickUp, {{450, 675}, {450, 685}}, &L3::drag, &L3::tool_3_touch_end, &L3::tomatoTool,
         &L3::method_3_pause},
        {&L3::marjoramDesk, &L3::pickUp, {{630, 675}, {630, 685}}, &L3::drag, &L3::tool_4_touch_end, &L3::marjoramTool,
         &L3::method_4_pause},
        {&L3::spoonDesk, &L3::pickUp, {{698, 320}, {698, 330}}, &L3::stir, &L3::tool_5_touch_end, &L3::spoonTool},
    };
    return kSteps;
}

void Level_Screen_3::pickUp() {
    hideHint(hintUp);
    // Stays up until the ingredient's sequence starts, the first stirring move counts, or the tool
    // is put back.
    hintDown->setVisible(true);
    takeTool();
}

void Level_Screen_3::drag() { dragToolTo(bowlSprite); }

// ---------------------------------------------------------------- stirring

void Level_Screen_3::stir() {
    // Hiding the desk spoon and moving the held one come before the counting, because the last
    // counted move puts the spoon back; done afterwards, they would undo that.
    spoonDesk->setVisible(false);
    spoonTool->setPosition(touchLocation);
    // The tip lies left of and below the finger: in design units, a finger at (514, 600) puts it
    // at (384, 350), the centre of mixArea.
    spoonTip->setPosition(touchLocation + designPoint(kSpoonTipOffset));
    if (spoonTip->boundingBox().intersectsRect(mixArea->boundingBox())) {
        countStirringMove();
    } else {
        // Leaving the bowl drops the speed gathered so far but not the count, so the next counted
        // move turns the bowl slowly again.
        stopSpins();  // also freezes a fade-out of the ingredients for good
    }
}

// The counter is the opacity of mixArea; it acts at exactly 30, 155 and 255.
void Level_Screen_3::countStirringMove() {
    hintDown->setVisible(false);
    // While sauceFull is 0 the call below adds a second round, so each move adds two spins per
    // sprite. Ten such moves in a row give twenty spins, 2000 degrees per second.
    startSpins();
    mixArea->setOpacity(mixArea->opacity() + 1);
    if (sauceFull == 0) {
        startSpins();
        if (sauceSprite->opacity() == 255) {
            sauceFull = 1;
        } else {
            // Steps of 3 reach 255 exactly, after 85 moves; the move after that finds the sauce
            // opaque and sets sauceFull. Another step size could miss the equality test above.
            sauceSprite->setOpacity(sauceSprite->opacity() + 3);
        }
    }
    Sprite* const ingredients[] = {tomatoInBowl, pepperInBowl, marjoramInBowl, saltInBowl};
    switch (mixArea->opacity()) {
        case 30:
            // Each sprite turns about its own position, so the ingredients are brought to the
            // bowl's centre to turn together with the sauce. The tomato, for one, goes from (450,
            // 310) to (384, 350).
            for (Sprite* s : ingredients) s->setPosition(mixArea->position());
            break;
        case 155:
            // The sauce has been opaque since move 85, so it alone remains in the bowl once the
            // ingredients are gone.
            for (Sprite* s : ingredients) s->runAction(engine::fadeOut(1.0f));
            break;
        case kStirringDone:
            stopSpins();
            sauceSprite->setTexture("L3_mix_02.png");
            ParticalCleanStars();
            method_5();
            break;
        default:
            break;
    }
}

// Spins are only ever added, so the bowl turns faster with every counting move.
void Level_Screen_3::startSpins() {
    // mixArea is left out: a turning sprite's bounding box changes, and the one tested in stir
    // must stay fixed.
    for (Sprite* s : {sauceSprite, tomatoInBowl, pepperInBowl, marjoramInBowl, saltInBowl}) {
        s->runAction(engine::repeatForever(engine::rotateBy(kSpinStep, kSpinDegrees)));
    }
}

void Level_Screen_3::stopSpins() {
    for (Sprite* s : {sauceSprite, tomatoInBowl, pepperInBowl, marjoramInBowl, saltInBowl}) {
        s->stopAllActions();
    }
}
