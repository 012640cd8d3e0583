"""The background tune: 16 bars in C major at 120 beats a minute, 32 s, made to loop.

Every note is mixed into a ring the length of the loop, so a tail that rings past the
end continues at the start; the last half-beat is left empty of new notes, so the seam
sits in a quiet spot and the short edge fades cannot be heard.
"""
from dsp import (RATE, decay_env, fade_edges, glide, mix_into, mul, noise, note_hz,
                 one_pole_lowpass, scale, tone)

BEAT = 0.5
BARS = 16
LOOP_SECONDS = BARS * 4 * BEAT

# One chord per bar: (root for the bass, notes for the arpeggio), as MIDI numbers.
C, G, AM, F, EM = ((48, (60, 64, 67)), (43, (59, 62, 67)), (45, (60, 64, 69)),
                   (41, (60, 65, 69)), (40, (59, 64, 67)))
CHORDS = (C, G, AM, F, C, G, F, G, F, G, EM, AM, F, G, C, G)

# The tune, one line per bar: note name and octave, or "-" for a rest, with beats.
MELODY = """
E5 1  G5 1  C6 1  G5 1
B4 .5 D5 .5 G5 1  F5 1  D5 1
C5 1  E5 1  A5 1  G5 .5 E5 .5
A5 1.5 G5 .5 F5 1 E5 1
E5 1  G5 1  C6 1  E6 1
D6 1.5 C6 .5 B5 1 G5 1
A5 1  C6 1  A5 1  F5 1
G5 1  D5 .5 E5 .5 D5 2
A5 .5 A5 .5 C6 1  A5 1  F5 1
B5 .5 B5 .5 D6 1  B5 1  G5 1
G5 1  E5 1  B5 1  G5 1
A5 1.5 B5 .5 C6 2
C6 1  A5 1  F5 1  A5 1
B5 1  G5 1  D5 1  G5 1
E5 1  G5 .5 E5 .5 C5 2
G5 1  F5 .5 E5 .5 D5 1 - 1
"""

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def parse_melody(text):
    """(midi or None, start beat, length in beats) for every note of the tune."""
    notes, beat = [], 0.0
    tokens = text.split()
    for name, length in zip(tokens[0::2], tokens[1::2]):
        beats = float(length)
        midi = None if name == "-" else 12 * (int(name[1]) + 1) + NAMES[name[0]]
        notes.append((midi, beat, beats))
        beat += beats
    if abs(beat - BARS * 4) > 1e-9:
        raise ValueError("the tune has %g beats, not %d" % (beat, BARS * 4))
    return notes


def flute(seconds, hz):
    n = int((seconds + 0.12) * RATE)
    body = tone(n / RATE, hz, ((1.0, 1.0), (2.0, 0.22), (3.0, 0.07)),
                vibrato_hz=5.0, vibrato_depth=0.002)
    attack, hold = int(0.02 * RATE), int(seconds * RATE)
    env = [min(1.0, i / attack) * (0.85 + 0.15 * max(0.0, 1.0 - i / hold)) if i < hold
           else 0.85 * (1.0 - (i - hold) / (n - hold)) for i in range(n)]
    return mul(body, env)


def marimba(hz):
    n = int(0.6 * RATE)
    return mul(tone(0.6, hz, ((1.0, 1.0), (4.0, 0.12), (9.9, 0.03))), decay_env(n, 0.002, 0.09))


def bass(seconds, hz):
    n = int(seconds * RATE)
    partials = ((1.0, 1.0), (2.0, 0.25), (3.0, 0.11), (5.0, 0.04))
    env = decay_env(n, 0.004, 0.22)
    return fade_edges(mul(tone(seconds, hz, partials), env), 0.0, 0.03)


def kick():
    n = int(0.16 * RATE)
    return mul(glide(0.16, 130.0, 48.0, 0.4), decay_env(n, 0.002, 0.04))


def shaker(seed):
    grain = noise(0.06, seed)
    bright = [a - b for a, b in zip(grain, one_pole_lowpass(grain, 5000.0))]
    return mul(bright, decay_env(len(bright), 0.004, 0.012))


def render():
    """Stereo ring of the whole loop: (left, right) lists of samples."""
    n = int(round(LOOP_SECONDS * RATE))
    left, right = [0.0] * n, [0.0] * n

    def place(samples, at_beat, gain, pan):
        mix_into(left, samples, at_beat * BEAT, gain * (1.0 - pan), wrap=True)
        mix_into(right, samples, at_beat * BEAT, gain * (1.0 + pan), wrap=True)

    for midi, beat, beats in parse_melody(MELODY):
        if midi is not None:
            place(flute(beats * BEAT * 0.92, note_hz(midi)), beat, 0.32, 0.0)
    pattern = (0, 1, 2, 1, 0, 1, 2, 1)
    for bar, (root, triad) in enumerate(CHORDS):
        last_bar = bar == BARS - 1
        for eighth, index in enumerate(pattern[:7] if last_bar else pattern):
            place(marimba(note_hz(triad[index])), bar * 4 + eighth * 0.5, 0.16, -0.3)
        for beat, step in ((0, 0), (1.5, 7), (2, 0), (3, 7)):
            if not (last_bar and beat == 3):
                place(bass(0.45, note_hz(root + step)), bar * 4 + beat, 0.3, 0.0)
        for beat in (0, 2):
            place(kick(), bar * 4 + beat, 0.35, 0.0)
        for eighth in range(1, 8, 2):
            if not (last_bar and eighth == 7):
                place(shaker(bar * 8 + eighth), bar * 4 + eighth * 0.5, 0.09, 0.4)
    # A few milliseconds to zero at the seam, in case a player adds a gap there.
    return fade_edges(left, 0.01, 0.01), fade_edges(right, 0.01, 0.01)


def stereo_scale(channels, gain):
    return tuple(scale(c, gain) for c in channels)
