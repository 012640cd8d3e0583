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

Whichever is kept is then recompressed losslessly (squeezed): its pixels, palette and alpha
decode exactly as before, in fewer bytes.
"""
import collections
import dataclasses
import io
import operator
import os
import struct
import subprocess
import sys
import tempfile
import zlib

import cairo

from check_sizes import has_alpha, is_opaque

MEAN_BOUND = 1.5
TAIL_SHARE = 0.999
TAIL_BOUND = 16
WORST_BOUND = 64

# 256 colours and the slowest, best search. No dithering: the art is flat colour with gentle
# shading, which the palette follows closely, and dither noise only costs bytes.
PNGQUANT = ["pngquant", "--speed", "1", "--strip", "--nofs", "256", "-"]

# Two lossless recompressions, both with zopfli's deflate and the same bytes on every run.
# zopflipng also picks the rows' filters and the colour type, but builds its own palette in
# the order the colours first appear, so tRNS, which runs up to the last see-through colour,
# often grows to 256 bytes. advpng keeps pngquant's palette (see-through colours first, a
# short tRNS), which wins on small pictures.
ZOPFLIPNG = ["zopflipng", "-y", "-m"]
ADVPNG = ["advpng", "--recompress", "--shrink-insane", "--iter=15", "--quiet"]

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


# ---- the lossless squeeze -----------------------------------------------------------------

def recompressions(png):
    """The PNG as zopflipng and as advpng rewrite it."""
    with tempfile.TemporaryDirectory() as tmp:
        source, zopfli, adv = (os.path.join(tmp, n) for n in ("in.png", "zopfli.png", "adv.png"))
        for path in (source, adv):
            with open(path, "wb") as f:
                f.write(png)
        subprocess.run(ZOPFLIPNG + [source, zopfli], stdout=subprocess.DEVNULL, check=True)
        subprocess.run(ADVPNG + [adv], check=True)
        out = []
        for path in (zopfli, adv):
            with open(path, "rb") as f:
                out.append(f.read())
        return out


def squeezed(png):
    """The smallest of png and its recompressions that keep its kind (opaque, or carrying
    alpha, as check_sizes.py asks of backgrounds and sprites); on a tie, the earlier one.
    Raises ValueError if a smaller one decodes to other pixels."""
    best, kind, want = png, _kind(png), None
    for candidate in recompressions(png):
        if len(candidate) >= len(best) or _kind(candidate) != kind:
            continue
        if want is None:
            want = rgba(png)
        if rgba(candidate) != want:
            raise ValueError("a recompression changed the pixels")
        best = candidate
    return best


def encode_squeezed(full):
    """encode's choice, squeezed: what a picture is written as."""
    png, diff, palette = encode(full)
    return squeezed(png), diff, palette


def _chunks(png):
    """{type: data} of the chunks up to IEND, IDAT's joined in order."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    chunks, at = {}, 8
    while at + 8 <= len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        chunks[kind] = chunks.get(kind, b"") + png[at + 8:at + 8 + length]
        if kind == b"IEND":
            break
        at += 12 + length
    return chunks


def _kind(png):
    chunks = _chunks(png)
    colour, trns = chunks[b"IHDR"][9], b"tRNS" in chunks
    return has_alpha(colour, trns), is_opaque(colour, trns)


def _unfilter(raw, height, stride, bpp):
    """The rows of inflated IDAT data without their filters; bpp: bytes a pixel, at least 1."""
    rows, prior = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 255
        elif kind == 2:
            row = bytearray((x + up) & 255 for x, up in zip(row, prior))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:  # Paeth: of left, up and corner, the nearest to left + up - corner
            for i in range(stride):
                left, corner = (row[i - bpp], prior[i - bpp]) if i >= bpp else (0, 0)
                up = prior[i]
                guess = left + up - corner
                dl, du, dc = abs(guess - left), abs(guess - up), abs(guess - corner)
                near = left if dl <= du and dl <= dc else up if du <= dc else corner
                row[i] = (row[i] + near) & 255
        elif kind != 0:
            raise ValueError("unknown row filter %d" % kind)
        rows.append(row)
        prior = row
    return rows


def rgba(png):
    """The straight (not premultiplied) 8-bit RGBA pixels the game's decoder gets, row by row.
    Reads the 8-bit and smaller non-interlaced PNGs the art tools write."""
    chunks = _chunks(png)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if depth > 8 or interlace:
        raise ValueError("16-bit or interlaced PNG")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    stride = (width * channels * depth + 7) // 8
    rows = _unfilter(zlib.decompress(chunks[b"IDAT"]), height, stride,
                     max(1, channels * depth // 8))
    if depth < 8:  # small indices or greys packed into bytes, high bits first
        per, mask = 8 // depth, (1 << depth) - 1
        rows = [bytes((row[i // per] >> (8 - depth * (i % per + 1))) & mask
                      for i in range(width)) for row in rows]
    samples = b"".join(rows)
    trns = chunks.get(b"tRNS", b"")
    if colour == 3:
        plte = chunks[b"PLTE"]
        table = [plte[3 * i:3 * i + 3] + (trns[i:i + 1] or b"\xff") for i in range(len(plte) // 3)]
        return b"".join(table[i] for i in samples)
    if colour == 0:
        scale, key = 255 // ((1 << depth) - 1), struct.unpack(">H", trns)[0] if trns else None
        return b"".join(bytes((g * scale,) * 3 + (0 if g == key else 255,)) for g in samples)
    if colour == 4:
        return b"".join(bytes((g, g, g, a)) for g, a in zip(samples[::2], samples[1::2]))
    if colour == 2:
        key = bytes(struct.unpack(">HHH", trns)) if trns else None
        return b"".join(samples[i:i + 3] + (b"\0" if samples[i:i + 3] == key else b"\xff")
                        for i in range(0, len(samples), 3))
    return samples
