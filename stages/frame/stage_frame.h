#pragma once

#include <memory>

#include "engine/engine.h"

// What the five stage scenes share, written once: the scaling members, the set-up prologue and
// tail, the settings menu, the sound helpers, the opening of the touch handlers and the
// stage-complete sequence. A stage states only how it differs (the hooks below).
class StageFrame : public engine::Layer {
public:
    // Prologue, stage content, completion panel, content after the panel, tail.
    bool init() final;

    // --- settings menu callbacks
    void settings_Action(engine::MenuItem* sender);
    void IsSound(engine::MenuItem* sender);
    void HomeMethod(engine::MenuItem* sender);
    void restartgame(engine::MenuItem* sender);

    // --- sound helpers: "Button.mp3", "Tap_Sound.mp3", "Pimple Burst.mp3" when MUSIC is 1
    void TapSound();
    void TapSound_2();
    void tool_sound();

    // --- stage-complete sequence
    void ParticalCleanStars();
    void final_screen(float dt);
    void GO_OK();

    // --- the three touch handlers registered by the tail (shared opening, then the stage's own)
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch& touch);

    // Shared members (zero until set-up), public so tests and the tree dump can reach them.
    engine::Vec2 touchLocation;
    engine::Size visibleSize;
    float scaleX = 0;
    float scaleY = 0;
    engine::MenuItem* settingsButton = nullptr;
    engine::MenuItem* homeButton = nullptr;
    engine::MenuItem* soundButton = nullptr;
    engine::MenuItem* restartButton = nullptr;
    engine::Menu* settingsMenu = nullptr;
    bool settingsClosed = false;
    engine::Sprite* completionFrame = nullptr;
    engine::Sprite* completionButton = nullptr;
    engine::ParticleEmitter* completionParticles = nullptr;
    engine::ParticleEmitter* starParticles = nullptr;
    int currentStep = 0;

protected:
    // How a stage differs from the others.
    struct StageTraits {
        bool sendsLoadingChartboost;  // prologue step 2 (stages 3, 4, 5)
        int finishedStep;             // currentStep value that means finished
        bool finalScreenResumesTouch; // stage 5's oven leaves the listener paused
    };
    virtual StageTraits traits() const = 0;
    // Prologue step 3: currentStep, selectedTool and the stage's own flags.
    virtual void assignStartingValues() = 0;
    // The stage's own nodes and their initial actions.
    virtual void buildStage() = 0;
    // Stage 5 shows the chosen pizza between the panel and the menu.
    virtual void buildAfterPanel() {}
    // GO_OK's destination and restartgame's new instance.
    virtual std::unique_ptr<engine::Scene> createNextScene() const = 0;
    virtual std::unique_ptr<engine::Scene> createSameScene() const = 0;
    // The stage's own touch logic, after the shared opening has set touchLocation.
    virtual void stageTouchBegan() = 0;
    virtual void stageTouchMoved() = 0;
    virtual void stageTouchEnded() = 0;

    // --- helpers for the stages
    // Design point (768 x 1024 space) -> scene point.
    engine::Vec2 designPoint(float x, float y) const;
    engine::Vec2 designPoint(engine::Vec2 p) const { return designPoint(p.x, p.y); }
    // A sprite named after its member, at a design point, scaled (scaleX, scaleY), added at z.
    engine::Sprite* addSprite(const char* member, const char* file, engine::Vec2 design, int z);
    // Same with an anchor set before the position.
    engine::Sprite* addSprite(const char* member, const char* file, engine::Vec2 anchor, engine::Vec2 design, int z);
    // A particle emitter named after its member, at a design point, with a uniform scale, added at z.
    engine::ParticleEmitter* addEmitter(const char* member, const char* file, engine::Vec2 design, int z, float scale);
    // Places a hint at `first` and bobs it forever between the two design points, `seconds` each way.
    void bob(engine::Node* hint, engine::Vec2 first, engine::Vec2 second, float seconds);
    // Shows a hint and bobs it.
    void showBobbing(engine::Node* hint, engine::Vec2 first, engine::Vec2 second, float seconds);
    // Hides a hint: hidden, parked at design point (5000, 5000), all actions stopped.
    void hideHint(engine::Node* hint);
    // Two 0.2 s uniform scale steps to factor x (scaleX + scaleY) / 2 and back.
    void pressPulse(engine::Node* node, float factor);
    float uniformScale() const { return (scaleX + scaleY) / 2; }
    // Moves a node to a design point now.
    void placeAt(engine::Node* node, float x, float y) const { node->setPosition(designPoint(x, y)); }
    void placeAt(engine::Node* node, engine::Vec2 design) const { node->setPosition(designPoint(design)); }
    // The stage's own touch listener (the menu's is unaffected).
    void pauseStageTouch() { pauseTouchListeners(); }
    void resumeStageTouch() { resumeTouchListeners(); }
    // Runs a method of this stage once after `delay` seconds of scene time.
    template <class T>
    void scheduleStep(void (T::*method)(float), float delay) {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay);
    }

private:
    void buildCompletionPanel();
    void buildSettingsMenu();
    void applySoundState();
    void registerTouchHandlers();
    void closeSettingsMenu();
    void openSettingsMenu();
    void completionButtonTest();
};
