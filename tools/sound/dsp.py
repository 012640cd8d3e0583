"""Small signal toolkit for the sound generators: plain lists of floats at RATE.

Everything here is deterministic: noise comes from a seeded random.Random, so the
same source always gives the same samples (and lame then the same MP3).
"""
import math
import random

RATE = 44100
TAU = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def sweep_phase(n, f_start, f_end, curve=1.0):
    """Phase per sample of a tone gliding from f_start to f_end over n samples."""
    phases = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = (i / (n - 1)) ** curve if n > 1 else 0.0
        phases[i] = phase
        phase += TAU * (f_start + (f_end - f_start) * t) / RATE
    return phases


def tone(seconds, hz, partials=((1.0, 1.0),), vibrato_hz=0.0, vibrato_depth=0.0):
    """Additive tone: partials are (frequency ratio, amplitude)."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    for ratio, amp in partials:
        step = TAU * hz * ratio / RATE
        if vibrato_depth:
            # Accumulate the phase so the wobble stays as deep at the end as at the start.
            vstep = TAU * vibrato_hz / RATE
            phase = 0.0
            for i in range(n):
                out[i] += amp * math.sin(phase)
                phase += step * (1.0 + vibrato_depth * math.sin(vstep * i))
        else:
            for i in range(n):
                out[i] += amp * math.sin(step * i)
    return out


def glide(seconds, f_start, f_end, curve=1.0):
    n = int(round(seconds * RATE))
    return [math.sin(p) for p in sweep_phase(n, f_start, f_end, curve)]


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(seconds * RATE)))]


def decay_env(n, attack, half_life):
    """Fast linear attack, then exponential decay with the given half-life (seconds)."""
    a = max(1, int(attack * RATE))
    k = math.log(2.0) / (half_life * RATE)
    return [(i / a) if i < a else math.exp(-k * (i - a)) for i in range(n)]


def hump_env(n, peak_at=0.5):
    """Smooth rise and fall (raised-cosine halves), zero at both ends."""
    p = max(1, min(n - 2, int(n * peak_at)))
    env = [0.0] * n
    for i in range(n):
        if i <= p:
            env[i] = 0.5 - 0.5 * math.cos(math.pi * i / p)
        else:
            env[i] = 0.5 + 0.5 * math.cos(math.pi * (i - p) / (n - 1 - p))
    return env


def fade_edges(x, fade_in, fade_out):
    """Raised-cosine fades so a sound starts and ends exactly at zero (no click)."""
    n = len(x)
    fi, fo = int(fade_in * RATE), int(fade_out * RATE)
    for i in range(min(fi, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return x


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def scale(x, gain):
    return [a * gain for a in x]


def mix_into(dest, src, at_seconds, gain=1.0, wrap=False):
    """Adds src into dest from a time offset; with wrap the tail continues at the start."""
    start = int(round(at_seconds * RATE))
    n = len(dest)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dest[j] += gain * v


def one_pole_lowpass(x, cutoff_hz):
    a = math.exp(-TAU * cutoff_hz / RATE)
    y, out = 0.0, [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1.0 - a) * v + a * y
        out[i] = y
    return out


def biquad(x, b, a):
    b0, b1, b2 = b
    _, a1, a2 = a
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def bandpass_sweep(x, f_start, f_end, q):
    """Band-pass whose centre glides across the sound (a state-variable filter)."""
    low = band = 0.0
    n = len(x)
    out = [0.0] * n
    damp = 1.0 / q
    for i, v in enumerate(x):
        t = i / (n - 1) if n > 1 else 0.0
        fc = f_start * (f_end / f_start) ** t
        f = 2.0 * math.sin(math.pi * fc / RATE)
        low += f * band
        high = v - low - damp * band
        band += f * high
        out[i] = band
    return out


def peak(x):
    return max((abs(v) for v in x), default=0.0)
