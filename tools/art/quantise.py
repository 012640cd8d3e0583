"""Turns a full-colour PNG into an 8-bit palette PNG when that looks the same.

pngquant picks the palette (fixed options, so the same bytes on every run). Both pictures
are read with cairo and compared on premultiplied values, which is what a picture adds to
any background it is drawn on:
- the alpha-weighted mean difference of each colour channel, and the mean alpha difference
  over the visible pixels, stay within MEAN_BOUND of 255;
- 99.9 % of the visible pixels' channel values lie within TAIL_BOUND: a lost outline or a
  washed-out highlight covers far more than 0.1 % of a picture;
- no channel value moves by more than WORST_BOUND, a quarter of the range (an outline
  pixel turned to its fill would move by some 180).
A picture that fails, or would not get smaller, stays full colour.
"""
import collections
import dataclasses
import io
import operator
import subprocess
import sys

import cairo

MEAN_BOUND = 1.5
TAIL_SHARE = 0.999
TAIL_BOUND = 16
WORST_BOUND = 64

# 256 colours and the slowest, best search. No dithering: the art is flat colour with gentle
# shading, which the palette follows closely, and dither noise only costs bytes.
PNGQUANT = ["pngquant", "--speed", "1", "--strip", "--nofs", "256", "-"]

ALPHA_BYTE = 3 if sys.byteorder == "little" else 0  # cairo's ARGB32 is one native word


@dataclasses.dataclass
class Difference:
    colour_mean: float   # the worst colour channel's
    alpha_mean: float
    tail: int            # TAIL_SHARE of the visible channel values move by at most this
    worst: int

    def within_bounds(self):
        return (max(self.colour_mean, self.alpha_mean) <= MEAN_BOUND
                and self.tail <= TAIL_BOUND and self.worst <= WORST_BOUND)

    def __str__(self):
        return "mean %.2f (alpha %.2f), 99.9%% %d, worst %d" % (
            self.colour_mean, self.alpha_mean, self.tail, self.worst)


def png_bytes(surface):
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def palette_png(full_png):
    return subprocess.run(PNGQUANT, input=full_png, stdout=subprocess.PIPE, check=True).stdout


def pixels(surface):
    """Premultiplied bytes, four a pixel; an opaque surface's spare byte reads as alpha 255."""
    surface.flush()
    data = bytearray(surface.get_data())
    if surface.get_stride() != surface.get_width() * 4:
        raise ValueError("unexpected row padding")
    if surface.get_format() == cairo.FORMAT_RGB24:
        data[ALPHA_BYTE::4] = b"\xff" * (len(data) // 4)
    return bytes(data)


def _abs_histogram(a, b):
    hist = [0] * 256
    for d, n in collections.Counter(map(operator.sub, a, b)).items():
        hist[abs(d)] += n
    return hist


def _mean(hist, over):
    return sum(d * n for d, n in enumerate(hist)) / over if over else 0.0


def _share_within(hist, share):
    """The smallest difference that share of the counted values stay within."""
    total, seen = sum(hist), 0
    for d, n in enumerate(hist):
        seen += n
        if seen >= share * total:
            return d
    return 0


def decode(png):
    return pixels(cairo.ImageSurface.create_from_png(io.BytesIO(png)))


def compare(full, small):
    """The Difference between two PNGs of one picture."""
    a, b = decode(full), decode(small)
    if len(a) != len(b):
        raise ValueError("the two pictures differ in size")
    alpha = list(map(max, a[ALPHA_BYTE::4], b[ALPHA_BYTE::4]))
    hidden = alpha.count(0)  # transparent in both, so every byte is 0 in both
    channels = [_abs_histogram(a[c::4], b[c::4]) for c in range(4)]
    for hist in channels:
        hist[0] -= hidden
    weight = sum(alpha) / 255.0
    colour = max(_mean(h, weight) for c, h in enumerate(channels) if c != ALPHA_BYTE)
    pooled = [sum(counts) for counts in zip(*channels)]
    return Difference(colour, _mean(channels[ALPHA_BYTE], len(alpha) - hidden),
                      _share_within(pooled, TAIL_SHARE),
                      max((d for d, n in enumerate(pooled) if n), default=0))


def verdict(palette, diff):
    if palette:
        return "palette"
    return "full colour (%s)" % ("palette no smaller" if diff.within_bounds() else "over the bounds")


def encode(full):
    """(PNG bytes to keep, the palette picture's Difference, whether it is the palette one)."""
    small = palette_png(full)
    diff = compare(full, small)
    if diff.within_bounds() and len(small) < len(full):
        return small, diff, True
    return full, diff, False
