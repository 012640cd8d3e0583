#include "app/scenes.h"

// Stand-in until Level_Screen_1 is built: an empty scene.
std::unique_ptr<engine::Scene> createLevelScreen1Scene() { return engine::Scene::create(); }
