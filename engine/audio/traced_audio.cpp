/*
 * Forwards each request to two backends in a fixed order: the trace first, then the player that
 * owns the real playback. The trace neither checks files nor keeps calls, so its events show what
 * was asked for, whatever the player makes of it.
 */
#include "audio/audio.h"

namespace engine {

void TracedAudio::playMusic(const std::string& file, bool loop) {
    trace_.playMusic(file, loop);
    player_->playMusic(file, loop);
}

void TracedAudio::pauseMusic() {
    trace_.pauseMusic();
    player_->pauseMusic();
}

void TracedAudio::resumeMusic() {
    trace_.resumeMusic();
    player_->resumeMusic();
}

unsigned TracedAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The trace's id is discarded; callers get the player's.
    trace_.playEffect(file, loop, pitch, pan, gain);
    return player_->playEffect(file, loop, pitch, pan, gain);
}

void TracedAudio::pauseAllEffects() {
    trace_.pauseAllEffects();
    player_->pauseAllEffects();
}

void TracedAudio::resumeAllEffects() {
    trace_.resumeAllEffects();
    player_->resumeAllEffects();
}

void TracedAudio::setEffectsVolume(float volume) {
    trace_.setEffectsVolume(volume);
    player_->setEffectsVolume(volume);
}

}  // namespace engine
