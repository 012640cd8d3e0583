#include "sdl/mixer_audio.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "assets/assets.h"
#include "base/log.h"
#include "sdl/quiet_stderr.h"

namespace platform {

namespace {

constexpr int kChannels = 16;

int mixerVolume(float fraction) {
    return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(std::string& error) {
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("cannot open the audio device: ") + Mix_GetError();
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudio>(new MixerAudio);
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    for (auto& [name, m] : music_) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
}

// Loads a sound once and keeps it; a missing or undecodable file gives one error line, then
// nothing, however often it is asked for.
template <class T, class Load>
T* MixerAudio::cached(std::map<std::string, T*>& cache, const std::string& file, const char* what, Load load) {
    if (const auto it = cache.find(file); it != cache.end()) return it->second;
    if (reported_.count(file) != 0) return nullptr;
    const std::optional<std::string> path = engine::assets().resolve(file);
    if (!path || !engine::assets().exists(file)) {
        reported_.insert(file);
        engine::logError("%s '%s' not found (looked for %s); playing nothing", what, file.c_str(),
                         path ? path->c_str() : "it under the resource root");
        return nullptr;
    }
    T* loaded = nullptr;
    {
        const QuietStderr quiet;
        loaded = load(path->c_str());
    }
    if (loaded == nullptr) {
        reported_.insert(file);
        engine::logError("%s '%s' could not be decoded (%s); playing nothing", what, file.c_str(), Mix_GetError());
        return nullptr;
    }
    cache[file] = loaded;
    return loaded;
}

Mix_Music* MixerAudio::music(const std::string& file) {
    return cached(music_, file, "music", [](const char* path) { return Mix_LoadMUS(path); });
}

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    return cached(chunks_, file, "sound", [](const char* path) { return Mix_LoadWAV(path); });
}

void MixerAudio::playMusic(const std::string& file, bool loop) {
    if (Mix_Music* m = music(file)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerAudio::pauseMusic() { Mix_PauseMusic(); }

void MixerAudio::resumeMusic() { Mix_ResumeMusic(); }

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // SDL_mixer has no pitch control; the game always asks for 1.0.
    Mix_Chunk* c = chunk(file);
    if (c == nullptr) return 0;
    // The channel is set up before it starts, so not one sample plays at an earlier effect's
    // volume or panning.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;
    Mix_Volume(channel, mixerVolume(volume_ * std::clamp(gain, 0.0f, 1.0f)));
    // pan -1 (left) .. 1 (right)
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, c, loop ? -1 : 0) < 0) return 0;
    return static_cast<unsigned>(channel) + 1;
}

void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }

void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

// For effects started from now on: one already playing finishes at the volume it started with,
// so the click that switches sound off is heard.
void MixerAudio::setEffectsVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

}  // namespace platform
