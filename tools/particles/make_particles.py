"""Writes the particle descriptions and their pictures into resources/.

Usage: python3 tools/particles/make_particles.py [resource folder]
The pictures need python3-cairo and pngquant (tools/install-sound-tools.sh installs them).
"""
import os
import plistlib
import sys

import emitters
import textures
from textures import quantise


def write_description(path, settings):
    with open(path, "wb") as out:
        plistlib.dump(emitters.description(settings), out, sort_keys=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources")
    os.makedirs(out_dir, exist_ok=True)
    for name, palette, diff in textures.draw_all(out_dir):
        print("%-22s %s: %s" % (name, quantise.verdict(palette, diff), diff))
    for name, settings in emitters.EMITTERS.items():
        full = emitters.description(settings)
        write_description(os.path.join(out_dir, name), full)
        last = full["duration"]
        life = full["particleLifespan"] + full["particleLifespanVariance"]
        shown = "forever" if last < 0 else "emits %.2f s, gone by %.2f s" % (last, last + life)
        print("%-22s %-34s %s" % (name, shown, full["textureFileName"]))


if __name__ == "__main__":
    main()
