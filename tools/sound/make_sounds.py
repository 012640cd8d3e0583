"""Makes every sound effect and the background music in resources/ as MP3.

Usage: python3 tools/sound/make_sounds.py [resource folder]
Needs lame on the path (tools/install-sound-tools.sh installs it).
"""
import os
import subprocess
import sys
import tempfile
import wave

from dsp import RATE, peak
import effects
import loudness
import music

# Effects are matched on their loudest moment, the music on its average, and the music
# sits well under the effects so that taps and chimes stay clear over it.
EFFECT_TARGET_LUFS = -18.0
MUSIC_TARGET_LUFS = -26.0
# Headroom for the encoder, whose output can overshoot the input peak a little.
PEAK_CEILING = 10.0 ** (-1.5 / 20.0)

# Variable bitrate: the mono effects at lame -V 6 (a 16.5 kHz band, about 50 kbps), the
# joint-stereo music at -V 7 (a 15.1 kHz band, still past what a tablet's speaker plays, about
# 52 kbps: the music is the browser's largest download).
EFFECT_QUALITY = "6"
MUSIC_QUALITY = "7"
# --resample: at these rates lame would drop to 32 kHz, and the game mixes at RATE.
# --scale 0.95: the level of lame's constant-bitrate presets, which the game's mix was set by.
LAME = ["lame", "--quiet", "--noreplaygain", "--resample", str(RATE / 1000.0), "--scale", "0.95"]


def normalise(channels, measure, target):
    """Gain to reach the target loudness, lowered if the peak would pass the ceiling."""
    gain = 10.0 ** ((target - measure(channels)) / 20.0)
    top = max(peak(c) for c in channels)
    if top * gain > PEAK_CEILING:
        gain = PEAK_CEILING / top
    return [[v * gain for v in c] for c in channels]


def write_wav(path, channels):
    frames = bytearray()
    for samples in zip(*channels):
        for v in samples:
            frames += int(round(max(-1.0, min(1.0, v)) * 32767)).to_bytes(2, "little", signed=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(len(channels))
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(bytes(frames))


def encode(wav_path, mp3_path, quality, mono):
    mode = ["-m", "m"] if mono else ["-m", "j"]
    subprocess.run(LAME + ["-V", quality] + mode + [wav_path, mp3_path], check=True)


def make(name, channels, quality, out_dir, work_dir):
    wav_path = os.path.join(work_dir, name + ".wav")
    write_wav(wav_path, channels)
    encode(wav_path, os.path.join(out_dir, name), quality, mono=len(channels) == 1)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work_dir:
        for name, build in effects.EFFECTS.items():
            channels = normalise([build()], loudness.momentary_max, EFFECT_TARGET_LUFS)
            make(name, channels, EFFECT_QUALITY, out_dir, work_dir)
            print("%-20s %5.2f s  %6.1f LUFS (loudest 400 ms)"
                  % (name, len(channels[0]) / RATE, loudness.momentary_max(channels)))
        channels = normalise(list(music.render()), loudness.integrated, MUSIC_TARGET_LUFS)
        make("BG.mp3", channels, MUSIC_QUALITY, out_dir, work_dir)
        print("%-20s %5.2f s  %6.1f LUFS (integrated)"
              % ("BG.mp3", len(channels[0]) / RATE, loudness.integrated(channels)))


if __name__ == "__main__":
    main()
