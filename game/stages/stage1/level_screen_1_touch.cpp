// Stage 1's own touch steps, after the frame's shared opening has set touchLocation: pick up
// the current step's tool, drag it to the bowl or stir with the spoon, put it back on release.
#include "stages/stage1/level_screen_1.h"

namespace {

constexpr int kStirringStep = 6;
// Where the spoon's tip is, from the finger, in design units.
constexpr engine::Vec2 kSpoonTipOffset{-130, -250};

}  // namespace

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
