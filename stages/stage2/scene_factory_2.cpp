#include "app/scenes.h"

// Stand-in until Level_Screen_2 is built: an empty scene.
std::unique_ptr<engine::Scene> createLevelScreen2Scene() { return engine::Scene::create(); }
