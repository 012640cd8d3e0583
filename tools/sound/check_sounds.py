"""Checks the MP3s in resources/ as a player hears them: decoded again with lame.

Usage: python3 tools/sound/check_sounds.py [resource folder]
Prints one line per file and one per problem; exits 1 if there is any problem.
"""
import os
import subprocess
import sys
import tempfile
import wave

import effects
import loudness
from make_sounds import EFFECT_TARGET_LUFS, MUSIC_TARGET_LUFS

TOLERANCE_LU = 1.0
# The music must sit clearly under the effects.
MUSIC_BELOW_EFFECTS_LU = 6.0
MUSIC_SECONDS = (20.0, 40.0)
EFFECT_LONGEST_SECONDS = 2.5
# Largest step between the last and the first sample of the loop, and between
# neighbouring samples near it: anything near a step elsewhere in a soft tune is a click.
SEAM_STEP = 0.02


def decode(mp3_path, work_dir):
    """Channels of float samples; lame drops its own start delay and end padding."""
    wav_path = os.path.join(work_dir, "decoded.wav")
    subprocess.run(["lame", "--quiet", "--decode", mp3_path, wav_path], check=True)
    with wave.open(wav_path, "rb") as wav:
        count, frames = wav.getnchannels(), wav.readframes(wav.getnframes())
        rate = wav.getframerate()
    samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) / 32768.0
               for i in range(0, len(frames), 2)]
    return [samples[c::count] for c in range(count)], rate


def seam_step(channels):
    """Biggest jump a loop makes from its end back to its start, over all channels."""
    worst = 0.0
    for c in channels:
        around = c[-64:] + c[:64]
        worst = max(worst, max(abs(b - a) for a, b in zip(around, around[1:])))
    return worst


def check_effect(name, channels, rate):
    seconds = len(channels[0]) / rate
    level = loudness.momentary_max(channels)
    print("%-20s %5.2f s  %6.1f LUFS loudest 400 ms" % (name, seconds, level))
    problems = []
    if abs(level - EFFECT_TARGET_LUFS) > TOLERANCE_LU:
        problems.append("%s: %.1f LUFS, want %.1f" % (name, level, EFFECT_TARGET_LUFS))
    if seconds > EFFECT_LONGEST_SECONDS:
        problems.append("%s: %.2f s is long for an effect" % (name, seconds))
    return problems


def check_music(channels, rate):
    seconds = len(channels[0]) / rate
    level, step = loudness.integrated(channels), seam_step(channels)
    print("%-20s %5.2f s  %6.1f LUFS integrated, loop seam step %.4f"
          % ("BG.mp3", seconds, level, step))
    problems = []
    if not MUSIC_SECONDS[0] <= seconds <= MUSIC_SECONDS[1]:
        problems.append("BG.mp3: %.1f s, want %g to %g s" % ((seconds,) + MUSIC_SECONDS))
    if abs(level - MUSIC_TARGET_LUFS) > TOLERANCE_LU:
        problems.append("BG.mp3: %.1f LUFS, want %.1f" % (level, MUSIC_TARGET_LUFS))
    if EFFECT_TARGET_LUFS - level < MUSIC_BELOW_EFFECTS_LU:
        problems.append("BG.mp3: less than %g LU under the effects" % MUSIC_BELOW_EFFECTS_LU)
    if step > SEAM_STEP:
        problems.append("BG.mp3: jump of %.4f where the loop closes" % step)
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resource_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    problems = []
    with tempfile.TemporaryDirectory() as work_dir:
        for name in list(effects.EFFECTS) + ["BG.mp3"]:
            path = os.path.join(resource_dir, name)
            if not os.path.exists(path):
                problems.append("%s: missing" % path)
                continue
            channels, rate = decode(path, work_dir)
            if name == "BG.mp3":
                problems += check_music(channels, rate)
            else:
                problems += check_effect(name, channels, rate)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
