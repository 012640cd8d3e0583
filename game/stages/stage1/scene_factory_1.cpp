/*
 * Defines the function that creates stage 1's scene through createSceneOf.
 */
#include "shell/scene_factory.h"
#include "shell/scenes.h"
#include "stages/stage1/level_screen_1.h"

std::unique_ptr<engine::Scene> createLevelScreen1Scene() { return createSceneOf<Level_Screen_1>(); }
