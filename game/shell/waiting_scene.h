#pragma once

#include <memory>
#include <vector>

#include "shell/scenes.h"

// In place of a scene whose files are still on their way (the browser fetches them in the order
// they are played): a pizza turning on the title's yellow, no text, until they are there; then
// the scene it stands for, through the game's fade.
std::unique_ptr<engine::Scene> createWaitingScene(SceneId scene);

namespace engine {
struct Texture;
}

// Its pictures, read at launch and held, so they are there whatever comes late.
std::vector<std::shared_ptr<const engine::Texture>> readWaitingPictures();
