#pragma once

#include <memory>
#include <vector>

#include "runtime/application.h"

namespace engine {
struct Texture;
}

// The game's application object: view set-up and the first scene at launch, the loop and the
// sound paused and resumed around the background. One instance for the process.
class GameApp : public engine::Application {
public:
    engine::SurfaceAttributes surfaceAttributes() const override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;

private:
    // The waiting scene's pictures, held from the launch on.
    std::vector<std::shared_ptr<const engine::Texture>> waitingPictures_;
};
