#pragma once

#include <memory>

#include "scene/sprite.h"

// The game's scenes, named after their classes.
enum class SceneId {
    MainScreen,
    Level_Screen,
    Level_Screen_1,
    Level_Screen_2,
    Level_Screen_3,
    Level_Screen_4,
    Level_Screen_5,
};

// The scene chain, one table in scenes.cpp: title -> pizza choice -> stage 1 .. stage 5 -> title;
// home leads to the title, restart builds the same scene again.
const char* sceneName(SceneId scene);  // its class name, for the tree dump and the trace
std::unique_ptr<engine::Scene> createScene(SceneId scene);
std::unique_ptr<engine::Scene> createSceneAfter(SceneId scene);  // where it leads when it is done
std::unique_ptr<engine::Scene> createHomeScene();

// Each scene by itself, where a platform or a test starts.
std::unique_ptr<engine::Scene> createMainScreenScene();   // MainScreen, the title
std::unique_ptr<engine::Scene> createLevelScreenScene();  // Level_Screen, the pizza choice
std::unique_ptr<engine::Scene> createLevelScreen1Scene();
std::unique_ptr<engine::Scene> createLevelScreen2Scene();
std::unique_ptr<engine::Scene> createLevelScreen3Scene();
std::unique_ptr<engine::Scene> createLevelScreen4Scene();
std::unique_ptr<engine::Scene> createLevelScreen5Scene();
