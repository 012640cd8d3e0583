#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "audio/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

// Music and effects through SDL2_mixer. Files are resolved under the resource root; a missing or
// undecodable one gives one error line (once per file) and silence.
class MixerAudio : public engine::Audio {
public:
    // Opens the audio device (SDL's audio subsystem must be initialised); nothing when it cannot.
    static std::unique_ptr<MixerAudio> open(std::string& error);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    // Applies to effects started after it.
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

private:
    MixerAudio() = default;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(const std::string& file);
    template <class T, class Load>
    T* cached(std::map<std::string, T*>& cache, const std::string& file, const char* what, Load load);

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reported_;
    float volume_ = 1;
};

}  // namespace platform
