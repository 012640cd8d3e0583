#include "web/web_audio.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/assets.h"

// The WebAudio side: one object, Module.tinyOvenAudio, made once. It holds the audio graph and
// what plays; window.tinyOven.audio points at it so a test can read its state(). The audio
// context itself is made when first needed (a sound to decode, a gesture): making it takes a slow
// phone a while, and the title's first frame needs none.
EM_JS(void, tiny_oven_audio_open, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    var a = { Context: Context, ctx: null, buffers: {}, effects: {}, music: null, effectsPaused: false, unlocked: false,
              started: {} };
    Module.tinyOvenAudio = a;
    if (window.tinyOven) window.tinyOven.audio = a;
    a.state = function() {
        var m = a.music;
        return {
            context: a.ctx ? a.ctx.state : 'none',
            music: m ? m.name : null,
            musicPlaying: !!(m && m.source && a.ctx && a.ctx.state === 'running'),
            started: Object.assign({}, a.started),
            playing: Object.keys(a.effects).length
        };
    };
    if (!Context) {
        console.warn('tiny-oven: this browser has no WebAudio; playing without sound');
        return;
    }
    // The context, made now if it is not yet.
    a.open = function() {
        if (!a.ctx) {
            a.ctx = new Context();
            a.effectsGain = a.ctx.createGain();
            a.effectsGain.connect(a.ctx.destination);
        }
        return a.ctx;
    };
    // Sound may start only from a gesture. A mouse press counts; for a finger, browsers count
    // only the lift (touchend, pointerup), so the first tap unlocks it there, and what the press
    // started plays from then on. touch events are for browsers without pointer events.
    var unlock = function() {
        a.unlocked = true;
        if (a.open().state !== 'running') a.ctx.resume();
    };
    ['pointerdown', 'pointerup', 'touchstart', 'touchend'].forEach(function(type) {
        window.addEventListener(type, unlock, true);
    });

    // A sound as a source node started at its offset; stopped and restarted to pause and resume.
    a.start = function(s, destination) {
        var node = a.ctx.createBufferSource();
        node.buffer = s.buffer;
        node.loop = s.loop;
        node.playbackRate.value = s.rate;
        var out = node;
        if (s.pan && a.ctx.createStereoPanner) {
            var panner = a.ctx.createStereoPanner();
            panner.pan.value = s.pan;
            out.connect(panner);
            out = panner;
        }
        var gain = a.ctx.createGain();
        gain.gain.value = s.gain;
        out.connect(gain);
        gain.connect(destination);
        node.start(0, s.offset % s.buffer.duration);
        s.source = node;
        s.startedAt = a.ctx.currentTime;
        node.onended = function() { if (s.source === node && s.onEnded) s.onEnded(); };
    };
    a.stop = function(s) {
        if (!s.source) return;
        s.offset += (a.ctx.currentTime - s.startedAt) * s.rate;
        var node = s.source;
        s.source = null;
        node.onended = null;
        node.stop();
    };
    // A sound's decoded buffer, to come: asked for before its file has arrived, it waits.
    a.bufferOf = function(name) {
        if (!a.buffers[name]) {
            var resolve;
            a.buffers[name] = new Promise(function(r) { resolve = r; });
            a.buffers[name].resolve = resolve;
        }
        return a.buffers[name];
    };
    // Starts `s` once its buffer is decoded, unless it was dropped or paused meanwhile; its
    // destination is asked for then, as the context may be made only by the decoding.
    a.whenDecoded = function(s, isCurrent, destination) {
        a.bufferOf(s.name).then(function(buffer) {
            if (!buffer || !isCurrent()) return;
            s.buffer = buffer;
            if (!s.paused) a.start(s, destination());
        });
    };
});

EM_JS(void, tiny_oven_audio_decode, (const char* file, const std::uint8_t* bytes, int size), {
    var a = Module.tinyOvenAudio;
    if (!a.Context) return;
    a.open();
    var name = UTF8ToString(file);
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var buffer = a.bufferOf(name);
    a.ctx.decodeAudioData(copy, buffer.resolve, function() {
        console.error('tiny-oven: sound "' + name + '" cannot be decoded; it stays silent');
        buffer.resolve(null);
    });
});

EM_JS(void, tiny_oven_audio_play_music, (const char* file, int loop), {
    var a = Module.tinyOvenAudio;
    if (!a.Context) return;
    if (a.music) a.stop(a.music);
    var m = { name: UTF8ToString(file), loop: !!loop, rate: 1, pan: 0, gain: 1, offset: 0, paused: false };
    a.music = m;
    // On a context still waiting for the first gesture the source starts when it resumes.
    a.whenDecoded(m, function() { return a.music === m; }, function() { return a.ctx.destination; });
});

EM_JS(void, tiny_oven_audio_pause_music, (), {
    var a = Module.tinyOvenAudio;
    if (!a.music) return;
    a.music.paused = true;
    a.stop(a.music);
});

EM_JS(void, tiny_oven_audio_resume_music, (), {
    var a = Module.tinyOvenAudio;
    if (!a.music || !a.music.paused) return;
    a.music.paused = false;
    if (a.music.buffer) a.start(a.music, a.ctx.destination);
});

EM_JS(void, tiny_oven_audio_play_effect, (unsigned id, const char* file, int loop, float pitch, float pan, float gain), {
    var a = Module.tinyOvenAudio;
    // Before the first gesture an effect would only wait and then play late: it stays silent.
    // After it, the context may still be on its way to running: the effect starts with it.
    if (!a.ctx || !(a.unlocked || a.ctx.state === 'running')) return;
    var name = UTF8ToString(file);
    a.started[name] = (a.started[name] || 0) + 1;
    var e = { name: name, loop: !!loop, rate: pitch > 0 ? pitch : 1, pan: pan, gain: gain, offset: 0,
              paused: a.effectsPaused };
    e.onEnded = function() { delete a.effects[id]; };
    a.effects[id] = e;
    a.whenDecoded(e, function() { return a.effects[id] === e; }, function() { return a.effectsGain; });
});

EM_JS(void, tiny_oven_audio_pause_effects, (), {
    var a = Module.tinyOvenAudio;
    a.effectsPaused = true;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id];
        e.paused = true;
        a.stop(e);
        if (e.buffer && !e.loop && e.offset >= e.buffer.duration) delete a.effects[id];
    });
});

EM_JS(void, tiny_oven_audio_resume_effects, (), {
    var a = Module.tinyOvenAudio;
    a.effectsPaused = false;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id];
        e.paused = false;
        if (e.buffer && !e.source) a.start(e, a.effectsGain);
    });
});

namespace platform::web {

// Every call is traced; none is kept, as a page may play for hours.
WebAudio::WebAudio(engine::Assets& assets) : RecordingAudio(true, 0), assets_(assets) {
    tiny_oven_audio_open();
    assets_.arrivals().onArrival([this](const std::string&) { decodeArrived(); });
}

void WebAudio::decodeOnce(const std::string& file) {
    if (assets_.arrivals().onItsWay(file)) {
        arriving_.insert(file);
        return;
    }
    if (!decoded_.insert(file).second) return;
    const auto bytes = assets_.readFile(file);
    if (bytes) tiny_oven_audio_decode(file.c_str(), bytes->data(), static_cast<int>(bytes->size()));
}

void WebAudio::decodeArrived() {
    std::set<std::string> asked;
    asked.swap(arriving_);
    for (const std::string& file : asked) decodeOnce(file);
}

// Each call is traced first.
void WebAudio::playMusic(const std::string& file, bool loop) {
    RecordingAudio::playMusic(file, loop);
    if (!musicPlaying()) return;  // not found: silence, and its error line is out
    decodeOnce(file);
    tiny_oven_audio_play_music(file.c_str(), loop ? 1 : 0);
}

void WebAudio::pauseMusic() {
    RecordingAudio::pauseMusic();
    tiny_oven_audio_pause_music();
}

void WebAudio::resumeMusic() {
    RecordingAudio::resumeMusic();
    tiny_oven_audio_resume_music();
}

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = RecordingAudio::playEffect(file, loop, pitch, pan, gain);
    if (id == 0) return 0;
    decodeOnce(file);
    // The effects volume is taken at the start: a later change leaves this effect as it is, so
    // the click that switches sound off is heard whole.
    const float startGain = effectsVolume() * (std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f);
    tiny_oven_audio_play_effect(id, file.c_str(), loop ? 1 : 0, pitch, pan, startGain);
    return id;
}

void WebAudio::pauseAllEffects() {
    RecordingAudio::pauseAllEffects();
    tiny_oven_audio_pause_effects();
}

void WebAudio::resumeAllEffects() {
    RecordingAudio::resumeAllEffects();
    tiny_oven_audio_resume_effects();
}

// Kept for the effects started from now on.
void WebAudio::setEffectsVolume(float volume) {
    RecordingAudio::setEffectsVolume(volume);
}

}  // namespace platform::web
