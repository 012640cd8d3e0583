#pragma once

#include <memory>

#include "shell/game_layer.h"

// How a node of a stage's layout differs from a plain sprite: anchored at its centre, scaled
// (scaleX, scaleY), unturned, opaque, shown, untinted.
struct NodeLook {
    engine::Vec2 anchor{0.5f, 0.5f};  // set before the position
    float scale = 1;                  // times (scaleX, scaleY)
    bool byHeight = false;            // times scaleY on both axes instead: streams keep their shape
    float rotation = 0;
    int opacity = 255;
    bool visible = true;
    engine::Color3B color{};
};

// What the five stage scenes share, written once: the set-up prologue and tail, the settings
// menu, the sound helpers, the opening of the touch handlers and the stage-complete sequence.
// A stage states only how it differs (the hooks below); Stage<Self, Id> in stage.h answers most
// of them from the scene chain and the stage's steps.
class StageFrame : public GameLayer {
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

    // Shared members (zero until set-up), public so tests and the tree dump can reach them.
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
    // 1 at set-up, counting the stage's steps.
    int currentStep = 0;
    // The step whose tool the finger holds, 0 none.
    int selectedTool = 0;
    engine::Sprite* bgSprite = nullptr;
    engine::Sprite* hintUp = nullptr;  // the two hint hands, pointing up and down
    engine::Sprite* hintDown = nullptr;

protected:
    // How a stage differs from the others.
    struct StageTraits {
        bool sendsLoadingChartboost;  // prologue step 2 (stages 3, 4, 5)
        int finishedStep;             // currentStep value that means finished
        bool finalScreenResumesTouch; // stage 5's oven leaves the listener paused
    };
    virtual StageTraits traits() const = 0;
    // Prologue step 3, after currentStep and selectedTool: starting values of the stage's own that
    // its members' initialisers do not give.
    virtual void assignStartingValues() {}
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
    // A sprite of the layout named after its member, at a design point, added at z, with its look.
    engine::Sprite* addNode(const char* member, const char* file, engine::Vec2 design, int z, const NodeLook& look);
    // A particle emitter named after its member, at a design point, with a uniform scale, added at z.
    engine::ParticleEmitter* addEmitter(const char* member, const char* file, engine::Vec2 design, int z, float scale);
    // Places a hint at `first` and bobs it forever between the two design points, `seconds` each way.
    void bob(engine::Node* hint, engine::Vec2 first, engine::Vec2 second, float seconds);
    // Shows a hint and bobs it.
    void showBobbing(engine::Node* hint, engine::Vec2 first, engine::Vec2 second, float seconds);
    // Hides a hint: hidden, parked at design point (5000, 5000), all actions stopped.
    void hideHint(engine::Node* hint);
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
    // The shared opening of the three handlers, then the stage's own steps.
    void touchBegan() final;
    void touchMoved() final;
    void touchEnded() final;
    void closeSettingsMenu();
    void openSettingsMenu();
    void completionButtonTest();
};
