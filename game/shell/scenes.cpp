/*
 * Turns a scene id into a scene through one table of class names, factories and successors.
 * createScene() finds the row, then either hands out a waiting scene or runs the factory,
 * depending on whether the files listed under the class name have arrived. The next, home and
 * single-scene functions all go through it, so they can return a waiting scene too.
 */
#include "shell/scenes.h"

#include <algorithm>

#include "assets/assets.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "shell/scene_factory.h"
#include "shell/waiting_scene.h"
#include "stages/stage1/level_screen_1.h"
#include "stages/stage2/level_screen_2.h"
#include "stages/stage3/level_screen_3.h"
#include "stages/stage4/level_screen_4.h"
#include "stages/stage5/level_screen_5.h"

namespace {

struct SceneLink {
    SceneId scene;
    // The same string is the key for the arrival check and for the asset reads.
    const char* className;
    // A plain function pointer, so no scene is built until createScene() calls it.
    std::unique_ptr<engine::Scene> (*create)();
    SceneId next;  // where the scene leads when it is done
};

// In the order they are played.
const SceneLink kChain[] = {
    {SceneId::MainScreen, "MainScreen", &createSceneOf<MainScreen>, SceneId::Level_Screen},
    {SceneId::Level_Screen, "Level_Screen", &createSceneOf<Level_Screen>, SceneId::Level_Screen_1},
    {SceneId::Level_Screen_1, "Level_Screen_1", &createSceneOf<Level_Screen_1>, SceneId::Level_Screen_2},
    {SceneId::Level_Screen_2, "Level_Screen_2", &createSceneOf<Level_Screen_2>, SceneId::Level_Screen_3},
    {SceneId::Level_Screen_3, "Level_Screen_3", &createSceneOf<Level_Screen_3>, SceneId::Level_Screen_4},
    {SceneId::Level_Screen_4, "Level_Screen_4", &createSceneOf<Level_Screen_4>, SceneId::Level_Screen_5},
    {SceneId::Level_Screen_5, "Level_Screen_5", &createSceneOf<Level_Screen_5>, SceneId::MainScreen},
};
constexpr SceneId kHome = SceneId::MainScreen;

// (std::find_if: the browser build's standard library has no ranges::find yet.)
const SceneLink& linkOf(SceneId scene) {
    // Each SceneId needs a row in kChain, because the search result is dereferenced without a test
    // for the end.
    return *std::find_if(std::begin(kChain), std::end(kChain), [scene](const SceneLink& l) { return l.scene == scene; });
}

}  // namespace

const char* sceneName(SceneId scene) { return linkOf(scene).className; }
// A scene whose files are still on their way waits for them; the files it reads while it is
// made are its own.
std::unique_ptr<engine::Scene> createScene(SceneId scene) {
    const SceneLink& link = linkOf(scene);
    engine::Assets& assets = engine::assets();
    if (!assets.arrivals().hasArrived(link.className)) return createWaitingScene(scene);
    // Lives until the function returns, so it covers the whole of link.create(), the layer's
    // init() included.
    const engine::Assets::ReadsFor reads(assets, link.className);
    return link.create();
}
// Level_Screen_3 gives Level_Screen_4, while Level_Screen_5 leads back to MainScreen.
std::unique_ptr<engine::Scene> createSceneAfter(SceneId scene) { return createScene(linkOf(scene).next); }
std::unique_ptr<engine::Scene> createHomeScene() { return createScene(kHome); }

std::unique_ptr<engine::Scene> createMainScreenScene() { return createScene(SceneId::MainScreen); }
std::unique_ptr<engine::Scene> createLevelScreenScene() { return createScene(SceneId::Level_Screen); }
std::unique_ptr<engine::Scene> createLevelScreen1Scene() { return createScene(SceneId::Level_Screen_1); }
std::unique_ptr<engine::Scene> createLevelScreen2Scene() { return createScene(SceneId::Level_Screen_2); }
std::unique_ptr<engine::Scene> createLevelScreen3Scene() { return createScene(SceneId::Level_Screen_3); }
std::unique_ptr<engine::Scene> createLevelScreen4Scene() { return createScene(SceneId::Level_Screen_4); }
std::unique_ptr<engine::Scene> createLevelScreen5Scene() { return createScene(SceneId::Level_Screen_5); }
