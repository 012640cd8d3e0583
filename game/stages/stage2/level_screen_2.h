#pragma once

#include "stages/frame/stage_frame.h"

// Stage 2: the dough is rolled out with a pin. Every touch-move in which the pin's probe meets the
// dough lowers the rolling counter (the opacity of the hidden `rollArea`) by one.
class Level_Screen_2 : public StageFrame {
public:
    const char* typeName() const override { return "Level_Screen_2"; }

    void tool_1_touch_end();

    int selectedTool = 0;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* bunSprite = nullptr;
    engine::Sprite* rollArea = nullptr;
    engine::Sprite* rollingPin = nullptr;
    engine::Sprite* pinProbe = nullptr;
    engine::Sprite* hintUp = nullptr;
    engine::Sprite* hintDown = nullptr;

protected:
    StageTraits traits() const override {
        return {.sendsLoadingChartboost = false, .finishedStep = 2, .finalScreenResumesTouch = false};
    }
    void assignStartingValues() override;
    void buildStage() override;
    std::unique_ptr<engine::Scene> createNextScene() const override;
    std::unique_ptr<engine::Scene> createSameScene() const override;
    void stageTouchBegan() override;
    void stageTouchMoved() override;
    void stageTouchEnded() override;

private:
    void countRollingMove();
};
