"""The palette rule and the lossless squeeze on small made-up pictures (needs python3-cairo,
not pngquant; the squeeze's run of zopflipng and advpng is skipped without them)."""
import os
import shutil
import struct
import sys
import unittest
import zlib
from unittest import mock

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402
import quantise  # noqa: E402

W, H = 40, 25            # 1000 pixels: 0.1 % of their channel values is one pixel's
CREAM = (220, 240, 250, 255)  # premultiplied b, g, r, a


def png(pixels):
    """A PNG of W x H premultiplied (b, g, r, a) pixels, row by row."""
    data = bytearray(b"".join(struct.pack("=I", a << 24 | r << 16 | g << 8 | b)
                              for b, g, r, a in pixels))
    return quantise.png_bytes(cairo.ImageSurface.create_for_data(data, cairo.FORMAT_ARGB32, W, H))


def redder(pixel, by):
    b, g, r, a = pixel
    return b, g, r + by, a


PLAIN = [CREAM] * (W * H)
HALF_CLEAR = [CREAM] * (W * H // 2) + [(0, 0, 0, 0)] * (W * H // 2)
HALF_SEEN = [(100, 110, 120, 128)] * (W * H)


class DifferenceTest(unittest.TestCase):
    def test_measures_and_bounds(self):
        cases = [
            # name, drawn, palette version, colour mean, 99.9 %, worst, within the bounds
            ("same picture", PLAIN, PLAIN, 0.0, 0, 0, True),
            ("every pixel a step redder", PLAIN, [redder(p, 1) for p in PLAIN], 1.0, 1, 1, True),
            ("every pixel two steps redder", PLAIN, [redder(p, 2) for p in PLAIN],
             2.0, 2, 2, False),
            # the transparent half does not dilute the mean
            ("two steps on the visible half", HALF_CLEAR,
             [redder(p, 2) if p[3] else p for p in HALF_CLEAR], 2.0, 2, 2, False),
            # one premultiplied step at half alpha is two steps of the colour seen
            ("a step at half alpha", HALF_SEEN, [redder(p, 1) for p in HALF_SEEN],
             1000 / (1000 * 128 / 255), 1, 1, False),
            ("one pixel turned dark", PLAIN, [(40, 60, 70, 255)] + PLAIN[1:],
             180 / 1000, 0, 180, False),
            # a faded outline: 4 % of the pixels, too few to move the mean
            ("an outline twenty steps off", PLAIN,
             [redder(p, -20) if i < 40 else p for i, p in enumerate(PLAIN)], 0.8, 20, 20, False),
        ]
        for name, drawn, small, mean, tail, worst, within in cases:
            with self.subTest(name):
                d = quantise.compare(png(drawn), png(small))
                self.assertAlmostEqual(d.colour_mean, mean, places=3)
                self.assertEqual((d.alpha_mean, d.tail, d.worst), (0.0, tail, worst))
                self.assertEqual(d.within_bounds(), within)

    def test_alpha_changes_count_over_the_visible_pixels(self):
        less = [(b, g, r, a - 3) for b, g, r, a in HALF_SEEN]
        d = quantise.compare(png(HALF_SEEN), png(less))
        self.assertEqual((d.alpha_mean, d.tail), (3.0, 3))
        self.assertFalse(d.within_bounds())


class EncodeTest(unittest.TestCase):
    def test_keeps_the_palette_picture_only_when_it_is_close_and_smaller(self):
        full = png(PLAIN)
        close, far = quantise.Difference(1.0, 0.0, 1, 1), quantise.Difference(2.0, 0.0, 2, 2)
        cases = [
            ("close and smaller", b"small", close, True),
            ("over the bounds", b"small", far, False),
            ("close but no smaller", b"x" * len(full), close, False),
        ]
        for name, small, diff, kept in cases:
            with self.subTest(name), \
                    mock.patch.object(quantise, "palette_png", return_value=small), \
                    mock.patch.object(quantise, "compare", return_value=diff):
                self.assertEqual(quantise.encode(full), (small if kept else full, diff, kept))


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def raw_png(width, height, depth, colour, rows, chunks=(), level=9):
    """A PNG of rows given filtered (each led by its filter type byte), with chunks before IDAT."""
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + b"".join(chunk(k, d) for k, d in chunks)
            + chunk(b"IDAT", zlib.compress(b"".join(rows), level)) + chunk(b"IEND", b""))


def noise(n, seed):
    out, x = bytearray(), seed
    for _ in range(n):
        x = (x * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(x >> 16 & 255)
    return bytes(out)


def every_filter(row_bytes, seed):
    """H rows of noise, their filter types 0 to 4 in turn: any bytes are a valid filtered row."""
    return [bytes((y % 5,)) + noise(row_bytes, seed + y) for y in range(H)]


def as_cairo_reads(straight):
    """Straight RGBA as cairo's premultiplied native words (cairo's own rounding)."""
    def times(a, c):
        t = a * c + 0x80
        return (t + (t >> 8)) >> 8
    return b"".join(struct.pack("=I", a << 24 | times(a, r) << 16 | times(a, g) << 8 | times(a, b))
                    for r, g, b, a in zip(*(straight[c::4] for c in range(4))))


GREY_SPRITE = [((x * 6) & 255, 0 if x < 5 else 255) for _ in range(H) for x in range(W)]


def grey_sprite(colour, level=9, changed=False):
    """GREY_SPRITE (grey, alpha) pixels as a palette with tRNS, grey and alpha, or RGBA."""
    pixels = list(GREY_SPRITE)
    if changed:
        pixels[-1] = (1, 255)
    colours = sorted(set(pixels), key=lambda p: (p[1], p[0]))  # transparent ones first
    if colour == 3:
        index = {p: i for i, p in enumerate(colours)}
        samples = bytes(index[p] for p in pixels)
        chunks = [(b"PLTE", b"".join(bytes((g, g, g)) for g, _ in colours)),
                  (b"tRNS", bytes(a for _, a in colours if a < 255))]
    elif colour == 4:
        samples, chunks = bytes(v for p in pixels for v in p), []
    else:
        samples, chunks = bytes(v for g, a in pixels for v in (g, g, g, a)), []
    row = len(samples) // H
    rows = [b"\0" + samples[y * row:(y + 1) * row] for y in range(H)]
    return raw_png(W, H, 8, colour, rows, chunks, level)


class SqueezeTest(unittest.TestCase):
    def test_reads_the_pixels_cairo_reads(self):
        palette = (b"PLTE", noise(768, 1))
        cases = [
            ("RGB", raw_png(W, H, 8, 2, every_filter(W * 3, 10))),
            ("RGBA", raw_png(W, H, 8, 6, every_filter(W * 4, 20))),
            ("grey and alpha", raw_png(W, H, 8, 4, every_filter(W * 2, 30))),
            ("palette with a short tRNS", raw_png(W, H, 8, 3, every_filter(W, 40),
                                                  [palette, (b"tRNS", noise(9, 2))])),
            # 41 two-bit indices: the last byte of each row is part used
            ("two-bit palette", raw_png(41, H, 2, 3, [b"\0" + noise(11, y) for y in range(H)],
                                        [(b"PLTE", noise(12, 3)), (b"tRNS", b"\x00\x80")])),
            ("four-bit grey, one grey transparent",
             raw_png(W, H, 4, 0, [bytes((y % 5,)) + noise(W // 2, y) for y in range(H)],
                     [(b"tRNS", b"\x00\x07")])),
            ("RGB, one colour transparent",
             raw_png(2, 1, 8, 2, [b"\0\x0a\x14\x1e\x28\x32\x3c"],
                     [(b"tRNS", b"\0\x0a\0\x14\0\x1e")])),
        ]
        for name, png_file in cases:
            with self.subTest(name):
                self.assertEqual(as_cairo_reads(quantise.rgba(png_file)), quantise.decode(png_file))

    def test_a_clear_palette_colour_keeps_its_colour(self):
        # cairo's premultiplied pixels lose it; the game's straight ones do not
        png_file = raw_png(2, 1, 8, 3, [b"\0\x00\x01"],
                           [(b"PLTE", b"\xff\x00\x00\x00\x00\xff"), (b"tRNS", b"\x00")])
        self.assertEqual(quantise.rgba(png_file), b"\xff\x00\x00\x00\x00\x00\xff\xff")

    def test_keeps_the_smallest_with_the_same_pixels_and_kind(self):
        drawn = grey_sprite(3, level=0)
        rgba, grey = grey_sprite(6), grey_sprite(4)
        self.assertLess(len(grey), len(rgba))
        self.assertLess(len(rgba), len(drawn))
        cases = [
            ("smaller, same pixels", [rgba], rgba),
            ("no smaller", [drawn, grey_sprite(6, level=0)], drawn),
            # grey and alpha is neither a palette with alpha nor RGBA: check_sizes.py refuses it
            ("smaller in a kind check_sizes refuses", [grey, rgba], rgba),
        ]
        for name, candidates, kept in cases:
            with self.subTest(name), \
                    mock.patch.object(quantise, "recompressions", return_value=candidates):
                self.assertEqual(quantise.squeezed(drawn), kept)

    def test_a_recompression_that_changes_a_pixel_stops_the_run(self):
        with mock.patch.object(quantise, "recompressions",
                               return_value=[grey_sprite(6, changed=True)]):
            with self.assertRaises(ValueError):
                quantise.squeezed(grey_sprite(3, level=0))

    @unittest.skipUnless(shutil.which("zopflipng") and shutil.which("advpng"),
                         "zopflipng or advpng missing (tools/install-art-tools.sh)")
    def test_the_tools_give_the_same_smaller_bytes_every_run(self):
        drawn = png(HALF_SEEN[:W * H // 2] + HALF_CLEAR[W * H // 2:])
        first, second = quantise.squeezed(drawn), quantise.squeezed(drawn)
        self.assertEqual(first, second)
        self.assertLess(len(first), len(drawn))
        self.assertEqual(quantise.rgba(first), quantise.rgba(drawn))


if __name__ == "__main__":
    unittest.main()
