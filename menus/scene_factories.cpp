#include "app/scenes.h"

// Stand-ins until MainScreen and Level_Screen are built: empty scenes.
std::unique_ptr<engine::Scene> createMainScreenScene() { return engine::Scene::create(); }
std::unique_ptr<engine::Scene> createLevelScreenScene() { return engine::Scene::create(); }
