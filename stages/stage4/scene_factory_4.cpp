#include "app/scenes.h"

// Stand-in until Level_Screen_4 is built: an empty scene.
std::unique_ptr<engine::Scene> createLevelScreen4Scene() { return engine::Scene::create(); }
