#include "app/scenes.h"

// Stand-in until Level_Screen_5 is built: an empty scene.
std::unique_ptr<engine::Scene> createLevelScreen5Scene() { return engine::Scene::create(); }
