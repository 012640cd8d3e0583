"""Loudness in LUFS, K-weighted as in ITU-R BS.1770.

Effects are matched on their loudest 400 ms window (momentary maximum): most of them
are shorter than one gating block, so an integrated figure would say little. The music
is matched on its gated integrated loudness.
"""
import math

from dsp import RATE, biquad

WINDOW = 0.4
HOP = 0.1
ABSOLUTE_GATE = -70.0


def _k_weighting_coefficients(rate):
    # High shelf (+4 dB around 1.5 kHz): the head's effect on what reaches the ear.
    g, q, fc = 3.99984385397, 0.7071752369554193, 1681.9744509555319
    k = math.tan(math.pi * fc / rate)
    vh = 10.0 ** (g / 20.0)
    vb = vh ** 0.499666774155
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
             (vh - vb * k / q + k * k) / a0)
    shelf_a = (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    # High pass around 38 Hz: low rumble barely counts.
    q, fc = 0.5003270373253953, 38.13547087613982
    k = math.tan(math.pi * fc / rate)
    a0 = 1.0 + k / q + k * k
    high = (1.0, -2.0, 1.0)
    high_a = (1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return (shelf, shelf_a), (high, high_a)


def _weighted_squares(channel):
    (sb, sa), (hb, ha) = _k_weighting_coefficients(RATE)
    return [v * v for v in biquad(biquad(channel, sb, sa), hb, ha)]


def _block_powers(channels):
    """Mean K-weighted power of every 400 ms block (100 ms apart), summed over channels."""
    squares = [_weighted_squares(c) for c in channels]
    n = len(squares[0])
    size, hop = int(WINDOW * RATE), int(HOP * RATE)
    # A sound shorter than a block counts as if padded with silence to one block.
    starts = range(0, max(1, n - size + hop), hop)
    powers = []
    for s in starts:
        total = 0.0
        for sq in squares:
            total += sum(sq[s:s + size])
        powers.append(total / size)
    return powers


def _lufs(power):
    return -0.691 + 10.0 * math.log10(power) if power > 0 else float("-inf")


def momentary_max(channels):
    return _lufs(max(_block_powers(channels)))


def integrated(channels):
    powers = [p for p in _block_powers(channels) if _lufs(p) > ABSOLUTE_GATE]
    if not powers:
        return float("-inf")
    relative_gate = _lufs(sum(powers) / len(powers)) - 10.0
    gated = [p for p in powers if _lufs(p) > relative_gate]
    return _lufs(sum(gated) / len(gated))
