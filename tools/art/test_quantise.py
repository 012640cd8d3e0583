"""The palette rule on small made-up pictures (needs python3-cairo, not pngquant)."""
import os
import struct
import sys
import unittest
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


if __name__ == "__main__":
    unittest.main()
