/*
 * Turns each audio request into a trace event and, unless keeping is switched off, an entry in a
 * bounded list of recent calls, without making a sound. Play requests first pass through
 * soundPlayable, whose verdict sets the music state or the effect id but never stops the call from
 * being recorded. All requests end in record, the one place that writes the list and emits the
 * event.
 */
#include <algorithm>

#include "assets/assets.h"
#include "audio/audio.h"
#include "base/log.h"

namespace engine {

namespace {

RecordingAudio::Call callOf(const char* what) {
    RecordingAudio::Call call;
    call.what = what;
    return call;
}

}  // namespace

void RecordingAudio::record(Call call, nlohmann::json event) {
    if (keptCalls_ > 0) {
        calls_.push_back(std::move(call));
        // Trimmed after the push: with a limit of 1024, call 1025 drops the first.
        if (calls_.size() > keptCalls_) calls_.pop_front();
    }
    emitEvent(std::move(event));
}

bool RecordingAudio::soundPlayable(const std::string& file, bool music) {
    if (!checkFiles_) return true;
    // The verdict is stored by name alone, so the first check answers for later music and effect
    // requests alike.
    if (const auto it = playable_.find(file); it != playable_.end()) return it->second;
    Assets& a = assets();
    const auto path = a.resolve(file);  // a refused name has had its error line from resolve
    const bool missing = path && !a.exists(file);
    // Coming later (the browser's files): the backend plays it once it is there, and it is
    // checked when asked for after that.
    if (missing && a.arrivals().onItsWay(file)) return true;
    // Creates the entry as false, which the missing branch relies on. It must come after the
    // return above, or a file still arriving would be remembered as silent.
    bool& playable = playable_[file];
    if (missing) {
        logError("sound \"%s\" not found (looked for %s); it stays silent", file.c_str(), path->c_str());
    } else if (path && decodeCheck_) {
        const std::string why = decodeCheck_(*path, music);
        playable = why.empty();
        if (!playable) logError("sound \"%s\" could not be decoded (%s); it stays silent", file.c_str(), why.c_str());
    } else {
        playable = path.has_value();
    }
    return playable;
}

void RecordingAudio::playMusic(const std::string& file, bool loop) {
    const bool found = soundPlayable(file, true);
    // An unplayable file also clears this, so a later resumeMusic does not report the earlier
    // track as playing.
    hasMusic_ = found;
    musicPlaying_ = found;
    record({.what = "music_play", .file = file, .loop = loop}, {{"type", "music"}, {"action", "play"}, {"file", file}});
}

void RecordingAudio::pauseMusic() {
    musicPlaying_ = false;
    record(callOf("music_pause"), {{"type", "music"}, {"action", "pause"}});
}

void RecordingAudio::resumeMusic() {
    musicPlaying_ = hasMusic_;
    record(callOf("music_resume"), {{"type", "music"}, {"action", "resume"}});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const bool found = soundPlayable(file, false);
    record({.what = "effect", .file = file, .loop = loop, .pitch = pitch, .pan = pan, .gain = gain},
           {{"type", "effect"}, {"file", file}, {"loop", loop}, {"pitch", pitch}, {"pan", pan}, {"gain", gain}});
    // Ids start at 1 and advance only for playable sounds, leaving 0 to mean nothing plays.
    return found ? nextId_++ : 0;
}

void RecordingAudio::pauseAllEffects() {
    record(callOf("pause_all"), {{"type", "effects"}, {"action", "pause_all"}});
}

void RecordingAudio::resumeAllEffects() {
    record(callOf("resume_all"), {{"type", "effects"}, {"action", "resume_all"}});
}

void RecordingAudio::setEffectsVolume(float volume) {
    // NaN counts as silence; everything else is clamped like a real mixer would.
    volume_ = volume >= 0 ? std::min(volume, 1.0f) : 0.0f;
    // The call and event carry the requested value: 5.0 is recorded as 5.0 while effectsVolume()
    // returns 1.
    Call call = callOf("volume");
    call.value = volume;
    record(std::move(call), {{"type", "volume"}, {"value", volume}});
}

}  // namespace engine
