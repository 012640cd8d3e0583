// Stage 1's own touch steps, after the frame's shared opening has set touchLocation: pick up
// the current step's tool, drag it to the bowl or stir with the spoon, put it back on release.
#include "stages/stage1/level_screen_1.h"

namespace {

constexpr int kStirringStep = 6;
// Where the spoon's tip is, from the finger, in design units.
constexpr engine::Vec2 kSpoonTipOffset{-130, -250};

}  // namespace

// --- touch began

void Level_Screen_1::pickUp(int n) {
    hideHint(hintUp);
    if (n != kStirringStep) {
        hintDown->setVisible(true);
    }
    selectedTool = n;
    reorderChild(toolOf(n), 50);
    tool_sound();
}

void Level_Screen_1::stageTouchBegan() {
    for (int n = 1; n <= kStirringStep; ++n) {
        if (currentStep == n && deskOf(n)->boundingBox().containsPoint(touchLocation)) {
            pickUp(n);
        }
    }
}

// --- touch moved

void Level_Screen_1::stageTouchMoved() {
    for (int n = 1; n < kStirringStep; ++n) {
        if (currentStep == n && selectedTool == n) {
            engine::Sprite* tool = toolOf(n);
            deskOf(n)->setVisible(false);
            tool->setPosition(touchLocation);
            // The pour pauses this listener, so the drag ends here.
            if (tool->boundingBox().intersectsRect(bowlSprite->boundingBox())) {
                (this->*step(n).pause)();
            }
        }
    }
    if (currentStep == kStirringStep && selectedTool == kStirringStep) {
        stir();
    }
}

void Level_Screen_1::stir() {
    spoonDesk->setVisible(false);
    spoonTool->setPosition(touchLocation);
    spoonTip->setPosition(touchLocation + engine::Vec2{kSpoonTipOffset.x * visibleSize.width / 768,
                                                        kSpoonTipOffset.y * visibleSize.height / 1024});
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
        for (engine::Sprite* layer : {wetFlourInBowl, oilInBowl, sugarInBowl, saltInBowl}) {
            layer->runAction(engine::fadeOut(1.0f));
        }
    }
}

// --- touch ended

void Level_Screen_1::stageTouchEnded() {
    for (int n = 1; n <= kStirringStep; ++n) {
        if (currentStep == n && selectedTool == n) {
            (this->*step(n).putBack)();
        }
    }
}
