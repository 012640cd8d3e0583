"""The game's sound effects, each a short function returning mono samples."""
import random

from dsp import (RATE, bandpass_sweep, decay_env, fade_edges, glide, hump_env, mix_into,
                 mul, noise, note_hz, one_pole_lowpass, scale, silence, tone)


def button():
    """Soft click: a tiny falling blip with a muffled tick on top."""
    n = int(0.14 * RATE)
    body = mul(glide(0.14, 1300.0, 700.0, 0.5), decay_env(n, 0.001, 0.035))
    tick = mul(one_pole_lowpass(noise(0.14, seed=11), 3000.0), decay_env(n, 0.0005, 0.003))
    out = [a + 0.6 * b for a, b in zip(body, tick)]
    return fade_edges(out, 0.0005, 0.01)


def tap():
    """Light tap: a wooden knock (two inharmonic partials, quick decay)."""
    n = int(0.2 * RATE)
    wood = mul(tone(0.2, 520.0, ((1.0, 1.0), (2.76, 0.35), (5.4, 0.12))),
               decay_env(n, 0.001, 0.05))
    knock = mul(one_pole_lowpass(noise(0.2, seed=23), 1800.0), decay_env(n, 0.0005, 0.004))
    out = [a + 0.3 * b for a, b in zip(wood, knock)]
    return fade_edges(out, 0.0005, 0.02)


def _bubble(seconds, f_start, f_end):
    n = int(seconds * RATE)
    pop = mul(glide(seconds, f_start, f_end, 0.6), decay_env(n, 0.002, seconds / 5.0))
    return fade_edges(pop, 0.0, seconds / 4.0)


def pimple_burst():
    """Bubbly pop: a bubble whose pitch rises as it bursts, then two small ones."""
    out = silence(0.32)
    mix_into(out, _bubble(0.16, 380.0, 1250.0), 0.0, 1.0)
    mix_into(out, _bubble(0.10, 700.0, 1800.0), 0.09, 0.45)
    mix_into(out, _bubble(0.08, 900.0, 2300.0), 0.16, 0.3)
    return fade_edges(out, 0.001, 0.03)


def _bell(seconds, hz, half_life):
    n = int(seconds * RATE)
    partials = ((1.0, 1.0), (2.0, 0.3), (3.01, 0.18), (4.17, 0.08))
    return mul(tone(seconds, hz, partials), decay_env(n, 0.002, half_life))


def complete():
    """Sparkle chime: a rising arpeggio of little bells with glittering pings over it."""
    out = silence(1.3)
    for i, midi in enumerate((84, 88, 91, 96)):
        mix_into(out, _bell(1.0, note_hz(midi), 0.18), i * 0.07, 0.55)
    rng = random.Random(7)
    for _ in range(10):
        at = rng.uniform(0.05, 0.7)
        mix_into(out, _bell(0.25, rng.uniform(2500.0, 4200.0), 0.03), at, 0.12)
    return fade_edges(out, 0.001, 0.15)


def _brass(seconds, hz, level):
    """A bright, round horn note: harmonics that open up after the attack, slight vibrato."""
    n = int(seconds * RATE)
    partials = tuple((k, 1.0 / k ** 1.3) for k in range(1, 8))
    body = tone(seconds, hz, partials, vibrato_hz=5.5, vibrato_depth=0.003)
    attack, release = int(0.03 * RATE), int(0.08 * RATE)
    env = [min(1.0, i / attack, (n - i) / release) for i in range(n)]
    return scale(one_pole_lowpass(mul(body, env), 2600.0), level)


def level_complete():
    """Short fanfare: a pick-up triplet leading to a held major chord."""
    out = silence(2.0)
    beat = 0.13
    for i, midi in enumerate((67, 72, 76)):
        mix_into(out, _brass(beat * 0.9, note_hz(midi), 0.5), i * beat)
    mix_into(out, _brass(0.22, note_hz(79), 0.55), 3 * beat)
    held_at = 3 * beat + 0.26
    for midi, level in ((72, 0.35), (76, 0.3), (79, 0.3), (84, 0.4)):
        mix_into(out, _brass(1.2, note_hz(midi), level), held_at)
    sparkle = mul(tone(1.0, note_hz(96), ((1.0, 1.0), (2.0, 0.2))),
                  decay_env(int(1.0 * RATE), 0.002, 0.15))
    mix_into(out, sparkle, held_at, 0.15)
    return fade_edges(out, 0.001, 0.2)


def mask():
    """Soft swish: breathy noise whose band sweeps up and back down."""
    seconds = 0.38
    n = int(seconds * RATE)
    rising = bandpass_sweep(noise(seconds, seed=41), 700.0, 4200.0, 1.6)
    return fade_edges(mul(rising, hump_env(n, 0.4)), 0.002, 0.01)


# File name in resources/ -> generator.
EFFECTS = {
    "Button.mp3": button,
    "Tap_Sound.mp3": tap,
    "Pimple Burst.mp3": pimple_burst,
    "Complete.mp3": complete,
    "level_complete.mp3": level_complete,
    "Mask.mp3": mask,
}
