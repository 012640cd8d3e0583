/*
 * Builds the title and pizza-choice scenes directly, with no wait for files still arriving.
 */
#include "shell/scene_factory.h"
#include "shell/scenes.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"

std::unique_ptr<engine::Scene> createMainScreenScene() { return createSceneOf<MainScreen>(); }
std::unique_ptr<engine::Scene> createLevelScreenScene() { return createSceneOf<Level_Screen>(); }
