#pragma once

#include <memory>

#include "scene/sprite.h"

// Scene factories of the game's scenes, one per scene class; each defined beside its class.
std::unique_ptr<engine::Scene> createMainScreenScene();   // MainScreen, the title
std::unique_ptr<engine::Scene> createLevelScreenScene();  // Level_Screen, the pizza choice
std::unique_ptr<engine::Scene> createLevelScreen1Scene();
std::unique_ptr<engine::Scene> createLevelScreen2Scene();
std::unique_ptr<engine::Scene> createLevelScreen3Scene();
std::unique_ptr<engine::Scene> createLevelScreen4Scene();
std::unique_ptr<engine::Scene> createLevelScreen5Scene();
