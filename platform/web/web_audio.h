#pragma once

#include <set>
#include <string>

#include "audio/audio.h"

namespace engine {
class Assets;
}

namespace platform::web {

// Music and effects through WebAudio. Every call is recorded and traced as the recording backend
// does (the same events as a headless run); what is found under the resource root also plays.
// Each sound is decoded once into a buffer; music loops. The browser allows sound only after a
// gesture: music asked for before it starts on the first press, effects asked for before it
// stay silent. A sound still on its way (the page fetches the files in play order) is decoded
// when it arrives: music asked for before then starts then.
class WebAudio : public engine::RecordingAudio {
public:
    explicit WebAudio(engine::Assets& assets);

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    // Hands the file's bytes to WebAudio for decoding, the first time it is asked for.
    void decodeOnce(const std::string& file);
    // Those asked for before they arrived.
    void decodeArrived();

    engine::Assets& assets_;
    std::set<std::string> decoded_;
    std::set<std::string> arriving_;
};

}  // namespace platform::web
