#pragma once

#include <memory>
#include <span>

#include "shell/scene_factory.h"
#include "shell/scenes.h"
#include "stages/frame/stage_frame.h"

// One sprite of a stage's layout, in creation order: later rows are drawn over earlier ones of the
// same z.
template <class Self>
struct NodeRow {
    engine::Sprite* Self::*member;
    const char* name;  // the member's
    const char* file;
    engine::Vec2 point;  // design point
    int z;
    NodeLook look = {};
};

// Where hintUp waits while a step waits for the finger: it bobs between the two design points.
struct StepHint {
    engine::Vec2 first;
    engine::Vec2 second;
};

// One step of a stage, in the order played: step n is row n - 1, and currentStep one past the
// last row means finished.
template <class Self>
struct StageStep {
    engine::Sprite* Self::*touched;  // a touch that begins on it starts the step; null: any touch
    void (Self::*began)();
    StepHint hint = {};
    void (Self::*moved)() = nullptr;    // the moves of the finger that holds this step's tool
    void (Self::*putBack)() = nullptr;  // that finger's lift
    engine::Sprite* Self::*tool = nullptr;  // what it holds, drawn over the worktop meanwhile
    void (Self::*pause)() = nullptr;        // the step's sequence, when the tool meets the bowl
};

// A stage class over the frame: its class name and successor come from the scene chain, its
// finished step from the length of its steps, and its touches from those steps. A stage states
// its layout, its steps and their handlers; one that sends "LoadingChartboost" or resumes its
// listener at the final screen says so by declaring its own constant of that name.
template <class Self, SceneId Id>
class Stage : public StageFrame {
public:
    using Step = StageStep<Self>;
    using Steps = std::span<const Step>;

    const char* typeName() const final { return sceneName(Id); }

    static constexpr bool sendsLoadingChartboost = false;
    static constexpr bool finalScreenResumesTouch = false;

    const Step& step(int n) const { return steps()[n - 1]; }
    // What a touch begins step n on, and the tool the finger then holds.
    engine::Sprite* deskOf(int n) const { return self()->*step(n).touched; }
    engine::Sprite* toolOf(int n) const { return self()->*step(n).tool; }

protected:
    // The stage's steps in play order.
    virtual Steps steps() const = 0;

    StageTraits traits() const final {
        return {Self::sendsLoadingChartboost, static_cast<int>(steps().size()) + 1, Self::finalScreenResumesTouch};
    }
    std::unique_ptr<engine::Scene> createNextScene() const final { return createSceneAfter(Id); }
    std::unique_ptr<engine::Scene> createSameScene() const final { return createScene(Id); }

    // Every row is tested in turn: a touch that moves the stage on (stage 5's door switch) is
    // tested against the step it moved to as well.
    void stageTouchBegan() final {
        for (int n = 1; n <= stepCount(); ++n) {
            const Step& s = step(n);
            if (currentStep == n && (!s.touched || (self()->*s.touched)->boundingBox().containsPoint(touchLocation))) {
                (self()->*s.began)();
            }
        }
    }
    void stageTouchMoved() final {
        for (int n = 1; n <= stepCount(); ++n) {
            if (step(n).moved && holds(n)) {
                (self()->*step(n).moved)();
            }
        }
    }
    void stageTouchEnded() final {
        for (int n = 1; n <= stepCount(); ++n) {
            if (step(n).putBack && holds(n)) {
                (self()->*step(n).putBack)();
            }
        }
    }

    // The rows' sprites, each into its member.
    void addNodes(std::span<const NodeRow<Self>> rows) {
        for (const NodeRow<Self>& row : rows) {
            self()->*row.member = addNode(row.name, row.file, row.point, row.z, row.look);
        }
    }
    // The finger takes the current step's tool, drawn over the worktop while it is held.
    void takeTool() {
        selectedTool = currentStep;
        if (step(currentStep).tool) {
            reorderChild(toolOf(currentStep), kHeldZ);
        }
        tool_sound();
    }
    // hintUp shown and bobbing where step n waits.
    void hintAtStep(int n) { showBobbing(hintUp, step(n).hint.first, step(n).hint.second, 0.5f); }
    // The current step's tool follows the finger in place of its desk item; meeting `bowl` starts
    // the step's sequence, which pauses the listener, so the drag ends there.
    void dragToolTo(const engine::Node* bowl) {
        const int n = currentStep;
        deskOf(n)->setVisible(false);
        toolOf(n)->setPosition(touchLocation);
        if (toolOf(n)->boundingBox().intersectsRect(bowl->boundingBox())) {
            (self()->*step(n).pause)();
        }
    }

private:
    static constexpr int kHeldZ = 50;

    Self* self() { return static_cast<Self*>(this); }
    const Self* self() const { return static_cast<const Self*>(this); }
    int stepCount() const { return static_cast<int>(steps().size()); }
    bool holds(int n) const { return currentStep == n && selectedTool == n; }
};
