#include "app/scenes.h"

// Stand-in until Level_Screen_3 is built: an empty scene.
std::unique_ptr<engine::Scene> createLevelScreen3Scene() { return engine::Scene::create(); }
