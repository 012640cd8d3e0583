#pragma once

#include "stages/frame/stage.h"

// Stage 2: the dough is rolled out with a pin. Every touch-move in which the pin's probe meets the
// dough lowers the rolling counter (the opacity of the hidden `rollArea`) by one.
class Level_Screen_2 : public Stage<Level_Screen_2, SceneId::Level_Screen_2> {
public:
    void tool_1_touch_end();

    engine::Sprite* bunSprite = nullptr;
    engine::Sprite* rollArea = nullptr;
    engine::Sprite* rollingPin = nullptr;
    engine::Sprite* pinProbe = nullptr;

protected:
    void buildStage() override;
    Steps steps() const override;

private:
    void takePin();
    void roll();
    void countRollingMove();
};
