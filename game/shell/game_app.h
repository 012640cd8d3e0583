#pragma once

#include "runtime/application.h"

// The game's application object: view set-up and the first scene at launch, the loop and the
// sound paused and resumed around the background. No fields; one instance for the process.
class GameApp : public engine::Application {
public:
    engine::SurfaceAttributes surfaceAttributes() const override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};
