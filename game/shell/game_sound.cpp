/*
 * MUSIC is checked at each call, so a switch applies from the next effect.
 */
#include "shell/game_sound.h"

#include "shell/game_state.h"
#include "audio/audio.h"
#include "runtime/runtime.h"

void playGameEffect(const char* file) {
    if (MUSIC == 1) {
        engine::runtime().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}
