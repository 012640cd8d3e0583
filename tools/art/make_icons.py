#!/usr/bin/python3
"""Draws the browser build's home-screen icons: the game's own pizza on the title's sunburst.

usage: make_icons.py [--out DIR]   (default platform/web/site/icons/)
"""
import argparse
import concurrent.futures
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import paint as p  # noqa: E402
import quantise  # noqa: E402
import registry  # noqa: E402
import pictures  # noqa: E402,F401  (registers the drawings)
from pictures.backgrounds import sunburst  # noqa: E402
from pictures.pizza import whole_pizza  # noqa: E402

ICON_PIZZA = 3


def icon(lib, size, maskable):
    """A square icon. A maskable one fills every pixel and keeps the pizza inside the middle
    80 % circle that launchers may cut out; the plain one is a rounded card."""
    surface, ctx = p.canvas(size, size)
    ctx.save()
    if not maskable:
        p.rrect(0, 0, size, size, size * 0.22)(ctx)
        ctx.clip()
    ctx.scale(size / 512.0, size / 512.0)
    sunburst(ctx, 256, 256, p.rgb("yellow"), p.lighter("yellow", 0.35))
    ctx.restore()
    pizza = whole_pizza(lib, ICON_PIZZA)
    share = 0.66 if maskable else 0.8
    scale = size * share / max(pizza.get_width(), pizza.get_height())
    p.paste(ctx, pizza, size / 2, size / 2 + size * 0.02, scale, scale, centre=True)
    surface.flush()
    return surface


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "platform", "web", "site", "icons"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    lib = registry.Library()
    icons = (("icon-192.png", 192, False), ("icon-512.png", 512, False),
             ("icon-maskable-512.png", 512, True))
    drawn = [quantise.png_bytes(icon(lib, size, maskable)) for _, size, maskable in icons]
    # Under the pictures' palette rule and squeeze too: the icons are part of the first download.
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for (name, _, _), (png, diff, palette) in zip(icons,
                                                     pool.map(quantise.encode_squeezed, drawn)):
            with open(os.path.join(args.out, name), "wb") as out:
                out.write(png)
            print("%-24s %s: %s, %d bytes" % (name, quantise.verdict(palette, diff), diff, len(png)))


if __name__ == "__main__":
    main()
