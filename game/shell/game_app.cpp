#include "shell/game_app.h"

#include "shell/game_state.h"
#include "shell/scenes.h"
#include "shell/waiting_scene.h"
#include "audio/audio.h"
#include "runtime/runtime.h"

engine::SurfaceAttributes GameApp::surfaceAttributes() const {
    // red, green, blue, alpha, depth, stencil
    return {8, 8, 8, 8, 24, 8};
}

bool GameApp::launch() {
    engine::Runtime& rt = engine::runtime();
    if (!rt.hasView()) {
        rt.setViewName("My Game");
    }
    rt.setDisplayStats(false);
    rt.setAnimationInterval(1.0 / 60);
    // Fixed height: the only policy the runtime has.
    rt.setDesignResolution({768, 1024});
    // A kitchen wall beside the game's column on screens wider than the game.
    rt.setBackdrop("backdrop_wall.png", "backdrop_bunting.png");
    waitingPictures_ = readWaitingPictures();
    if (MUSIC == 1) {
        rt.audio().playMusic("BG.mp3", true);
    }
    rt.runWithScene(createMainScreenScene());
    return true;
}

void GameApp::enterBackground() {
    engine::Runtime& rt = engine::runtime();
    rt.stopAnimation();
    if (MUSIC == 1) {
        rt.audio().pauseMusic();
        rt.audio().pauseAllEffects();
    }
}

void GameApp::enterForeground() {
    engine::Runtime& rt = engine::runtime();
    rt.startAnimation();
    if (MUSIC == 1) {
        rt.audio().resumeMusic();
        rt.audio().resumeAllEffects();
    }
}
