/*
 * Passes effect files to the shared director's audio, dropping them unless MUSIC is 1.
 */
#include "app/game_sound.h"

#include "app/game_state.h"
#include "engine/audio/audio.h"
#include "engine/director/director.h"

void playGameEffect(const char* file) {
    if (MUSIC == 1) {
        engine::Director::instance().audio().playEffect(file, false, 1.0f, 0.0f, 1.0f);
    }
}
