// The pouring sequences: each is a pause method that starts it, action methods scheduled to
// start the stream, and a resume method that ends it and leads on to the next ingredient.
#include "stages/stage1/level_screen_1.h"

using engine::Sprite;
using engine::Vec2;
using L = Level_Screen_1;

namespace {

// Flour, water, oil and sugar pour the same way; salt is shaken (method_5_*).
struct Pour {
    Vec2 pouringPoint;
    bool powder;              // flour and sugar: the powder particles fall with the stream
    const char* tiltPicture;  // oil: the bottle's picture while tilting
    Sprite* L::*stream;
    void (L::*action)(float);
    void (L::*resume)(float);
};

const Pour kPours[] = {
    {{456, 528}, true, nullptr, &L::powderStream, &L::method_1_action, &L::method_1_resume},
    {{510, 529}, false, nullptr, &L::waterStream, &L::method_2_action, &L::method_2_resume},
    {{492, 521}, false, "oil_02.png", &L::oilStream, &L::method_3_action, &L::method_3_resume},
    {{445, 536}, true, nullptr, &L::powderStream, &L::method_4_action, &L::method_4_resume},
};

// What putting tool n back restores besides the desk item.
struct PutBack {
    bool resetsRotation;       // the flour bag stands up again
    const char* firstPicture;  // oil bottle and spoon get their first picture back
};

const PutBack kPutBacks[] = {
    {true, nullptr}, {false, nullptr}, {false, "oil_01.png"}, {false, nullptr}, {false, nullptr}, {false, "spoon_02.png"},
};

constexpr float kActionDelay = 1.0f;
constexpr float kResumeDelay = 3.5f;
constexpr float kTilt = -50.0f;
constexpr float kFrameDelay = 0.1f;

void fadeInAfterPause(engine::Node* node, float seconds) {
    node->runAction(engine::sequence(engine::delay(0.3f), engine::fadeIn(seconds)));
}

void fadeOutAfterPause(engine::Node* node, float seconds) {
    node->runAction(engine::sequence(engine::delay(0.3f), engine::fadeOut(seconds)));
}

void loopFrames(engine::Node* node, std::vector<std::string> files) {
    node->runAction(engine::repeatForever(engine::animate(std::move(files), kFrameDelay)));
}

}  // namespace

// --- pouring start

void Level_Screen_1::startPour(int n) {
    const Pour& pour = kPours[n - 1];
    Sprite* tool = toolOf(n);
    pauseStageTouch();
    hintDown->setVisible(false);
    if (pour.powder) {
        placeAt(powderParticles, 388, 539);
    }
    if (pour.tiltPicture) {
        tool->setTexture(pour.tiltPicture);
    }
    tool->setPosition(designPoint(pour.pouringPoint));
    tool->runAction(engine::rotateBy(1.0f, kTilt));
    scheduleStep(pour.action, kActionDelay);
    scheduleStep(pour.resume, kResumeDelay);
}

void Level_Screen_1::method_1_pause() { startPour(1); }
void Level_Screen_1::method_2_pause() { startPour(2); }
void Level_Screen_1::method_3_pause() { startPour(3); }
void Level_Screen_1::method_4_pause() { startPour(4); }

// --- the streams

// Flour and sugar fall the same way, into their own layer of the bowl.
void Level_Screen_1::pourPowder(Sprite* layer) {
    powderStream->setVisible(true);
    placeAt(powderStream, 382, 474);
    powderParticles->setVisible(true);
    fadeInAfterPause(layer, 2.0f);
}

void Level_Screen_1::method_1_action(float) { pourPowder(flourInBowl); }

void Level_Screen_1::method_2_action(float) {
    placeAt(waterStream, 403, 475);
    loopFrames(waterStream, {"water_02.png", "water_03.png"});
    fadeOutAfterPause(flourInBowl, 1.0f);
    fadeInAfterPause(doughSprite, 1.0f);
    fadeInAfterPause(wetFlourInBowl, 2.0f);
}

void Level_Screen_1::method_3_action(float) {
    placeAt(oilStream, 410, 480);
    oilTool->setTexture("oil_03.png");
    placeAt(oilTool, 485, 545);
    loopFrames(oilStream, {"oil_animation_01.png", "oil_animation_02.png"});
    fadeInAfterPause(oilInBowl, 2.0f);
}

void Level_Screen_1::method_4_action(float) { pourPowder(sugarInBowl); }

// --- pouring end

void Level_Screen_1::endPour(int n) {
    const Pour& pour = kPours[n - 1];
    Sprite* stream = this->*pour.stream;
    resumeStageTouch();
    stream->stopAllActions();
    stream->setVisible(false);
    placeAt(stream, 5000, 5000);
    if (pour.powder) {
        powderParticles->setVisible(false);
        placeAt(powderParticles, 5000, 5000);
    }
    ParticalCleanStars();
    (this->*step(n).putBack)();
    hintAtStep(n + 1);
    currentStep = n + 1;
}

void Level_Screen_1::method_1_resume(float) { endPour(1); }
void Level_Screen_1::method_2_resume(float) { endPour(2); }
void Level_Screen_1::method_3_resume(float) { endPour(3); }
void Level_Screen_1::method_4_resume(float) { endPour(4); }

// --- salting: two shakes, two bursts of salt

void Level_Screen_1::method_5_pause() {
    pauseStageTouch();
    hintDown->setVisible(false);
    placeAt(saltTool, 458, 548);
    // Down and back twice: the shaker ends at the tilt it had.
    saltTool->runAction(engine::repeat(engine::sequence(engine::rotateBy(0.5f, -100), engine::rotateBy(0.5f, 100)), 2));
    fadeInAfterPause(saltInBowl, 2.0f);
    scheduleStep(&L::method_5_action, 0.5f);
    scheduleStep(&L::method_5_action1, 1.5f);
    scheduleStep(&L::method_5_resume, 2.5f);
}

// Each burst is a new, unscaled emitter; the earlier one stays in the scene and ends on its own.
void Level_Screen_1::burstSalt() {
    saltParticles = addEmitter("saltParticles", "Solt_Part.plist", {389, 507}, 100, 1.0f);
}

void Level_Screen_1::method_5_action(float) { burstSalt(); }
void Level_Screen_1::method_5_action1(float) { burstSalt(); }

void Level_Screen_1::method_5_resume(float) {
    resumeStageTouch();
    ParticalCleanStars();
    tool_5_touch_end();
    hintAtStep(6);
    currentStep = 6;
}

// --- putting a tool back: off-screen, desk item shown, nothing held

void Level_Screen_1::putBack(int n) {
    const PutBack& back = kPutBacks[n - 1];
    Sprite* tool = toolOf(n);
    hintDown->setVisible(false);
    if (back.resetsRotation) {
        tool->setRotation(0);
    }
    deskOf(n)->setVisible(true);
    if (back.firstPicture) {
        tool->setTexture(back.firstPicture);
    }
    placeAt(tool, 5000, 5000);
    selectedTool = 0;
}

void Level_Screen_1::tool_1_touch_end() { putBack(1); }
void Level_Screen_1::tool_2_touch_end() { putBack(2); }
void Level_Screen_1::tool_3_touch_end() { putBack(3); }
void Level_Screen_1::tool_4_touch_end() { putBack(4); }
void Level_Screen_1::tool_5_touch_end() { putBack(5); }
void Level_Screen_1::tool_6_touch_end() { putBack(6); }

// --- end of the stirring

void Level_Screen_1::method_6() {
    tool_6_touch_end();
    currentStep = 7;
    scheduleStep(&L::final_screen, 1.0f);
}
