#include "shell/game_app.h"

#include "shell/game_state.h"
#include "shell/scenes.h"
#include "audio/audio.h"
#include "runtime/director.h"

engine::SurfaceAttributes GameApp::surfaceAttributes() const {
    // red, green, blue, alpha, depth, stencil
    return {8, 8, 8, 8, 24, 8};
}

bool GameApp::launch() {
    engine::Director& director = engine::Director::instance();
    if (!director.hasView()) {
        director.setViewName("My Game");
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    // Fixed height: the only policy the director has.
    director.setDesignResolution({768, 1024});
    // A kitchen wall beside the game's column on screens wider than the game.
    director.setBackdrop("backdrop_wall.png", "backdrop_bunting.png");
    if (MUSIC == 1) {
        director.audio().playMusic("BG.mp3", true);
    }
    director.runWithScene(createMainScreenScene());
    return true;
}

void GameApp::enterBackground() {
    engine::Director& director = engine::Director::instance();
    director.stopAnimation();
    if (MUSIC == 1) {
        director.audio().pauseMusic();
        director.audio().pauseAllEffects();
    }
}

void GameApp::enterForeground() {
    engine::Director& director = engine::Director::instance();
    director.startAnimation();
    if (MUSIC == 1) {
        director.audio().resumeMusic();
        director.audio().resumeAllEffects();
    }
}
