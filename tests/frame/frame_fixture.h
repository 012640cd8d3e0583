/*
 * Gives the frame tests a small stage to drive and a fixture that starts it. SetUp opens TestStage
 * in a 768 x 1024 view, and a test may call start() again for another size. startSequence() and
 * finish() leave their later steps to the scheduler, so a test sees those effects after it has run
 * the clock past the delay.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "stages/frame/stage_frame.h"
#include "support/game_test.h"

// A stage of the tests' own: one desk item to pick, a timed sequence, and a finish.
class TestStage : public StageFrame {
public:
    const char* typeName() const override { return "TestStage"; }

    engine::Sprite* deskItem = nullptr;
    int picked = 0;
    int sequenceEnds = 0;

    // Pauses the stage's touch for 3 s, like a pour.
    void startSequence() {
        pauseStageTouch();
        scheduleStep(&TestStage::endSequence, 3.0f);
    }
    void endSequence(float) {
        resumeStageTouch();
        ++sequenceEnds;
        engine::logDebug("sequence ended");
    }
    // The last step: finished value, panel after 1.0 s.
    void finish() {
        currentStep = 2;
        scheduleStep(&TestStage::final_screen, 1.0f);
    }

protected:
    StageTraits traits() const override { return {false, 2, false}; }
    void assignStartingValues() override { currentStep = 1; }
    void buildStage() override { deskItem = addSprite("deskItem", "dott_sprite.png", {600, 600}, 0); }
    std::unique_ptr<engine::Scene> createNextScene() const override;
    std::unique_ptr<engine::Scene> createSameScene() const override { return createSceneOf<TestStage>(); }
    void stageTouchBegan() override {
        // Picks count in step 1; finish() moves currentStep to 2, after which a touch on the item
        // adds nothing.
        if (currentStep == 1 && deskItem->boundingBox().containsPoint(touchLocation)) {
            ++picked;
        }
    }
    void stageTouchMoved() override {}
    void stageTouchEnded() override {}
};

// Inherits everything else, so stage() can return it as a TestStage and typeName() tells the two
// apart.
class NextStage : public TestStage {
public:
    const char* typeName() const override { return "NextStage"; }
};

// Defined below NextStage because the scene it creates needs that type complete; inline because
// several test files include this header.
inline std::unique_ptr<engine::Scene> TestStage::createNextScene() const { return createSceneOf<NextStage>(); }

class FrameTest : public GameTest {
protected:
    void SetUp() override { start({768, 1024}); }
    void start(engine::Size view) { GameTest::start(&createSceneOf<TestStage>, view); }
    TestStage* stage() const { return layer<TestStage>(); }
};
