#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Music and sound effects. Backends: SDL_mixer (platform/sdl) and the recording one below.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Returns an effect id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // For effects started after it; one already playing keeps its volume. Backends clamp to
    // 0..1; the game passes 5.0 for "on".
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

// Records every call as an event (for the trace and the tests) and checks files exist, so a
// missing sound gives one error line and silence. A missing sound's call is still recorded and
// traced (the trace shows what the game asked for); playEffect then returns 0. With a decode
// check (the platform's), an undecodable sound is treated like a missing one.
class RecordingAudio : public Audio {
public:
    // Why the sound at `path` cannot be played, or empty when it can.
    using DecodeCheck = std::function<std::string(const std::string& path, bool music)>;
    // The calls kept for the tests: the most recent ones (a long run would otherwise grow without end).
    static constexpr std::size_t kKeptCalls = 1024;

    struct Call {
        std::string what;  // "music_play", "music_pause", "music_resume", "effect", "pause_all", "resume_all", "volume"
        std::string file;
        bool loop = false;
        float pitch = 0, pan = 0, gain = 0, value = 0;
    };

    RecordingAudio() = default;
    // `checkFiles` false: files are not looked for (another backend plays them and reports its own).
    // `keptCalls` 0: every call is traced and none kept, for a player that may play for hours.
    explicit RecordingAudio(bool checkFiles, std::size_t keptCalls = kKeptCalls)
        : checkFiles_(checkFiles), keptCalls_(keptCalls) {}

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return volume_; }

    void setDecodeCheck(DecodeCheck check) { decodeCheck_ = std::move(check); }

    const std::deque<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    bool musicPlaying() const { return musicPlaying_; }

private:
    void record(Call call, nlohmann::json event);
    // False for a sound that is not under the resource root or does not decode (one error line per file).
    bool soundPlayable(const std::string& file, bool music);

    bool checkFiles_ = true;
    std::size_t keptCalls_ = kKeptCalls;
    std::deque<Call> calls_;
    DecodeCheck decodeCheck_;
    std::map<std::string, bool> playable_;  // by file, once checked
    bool hasMusic_ = false;
    float volume_ = 1;
    bool musicPlaying_ = false;
    unsigned nextId_ = 1;
};

// Plays through another backend and traces every call as the recording one does, so a window's
// trace says what was played just as a headless one does.
class TracedAudio : public Audio {
public:
    explicit TracedAudio(std::unique_ptr<Audio> player) : player_(std::move(player)) {}

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return player_->effectsVolume(); }

private:
    std::unique_ptr<Audio> player_;
    RecordingAudio trace_{false, 0};
};

}  // namespace engine
