#!/usr/bin/python3
"""Draws every picture of tools/art/manifest.txt into resources/ (same result on every run).

Each is written as an 8-bit palette PNG where that looks the same, else in full colour
(quantise.py has the rule), then recompressed losslessly.

usage: make_art.py [--out DIR] [--verbose] [NAME ...]
"""
import argparse
import concurrent.futures
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import registry  # noqa: E402
import pictures  # noqa: E402,F401  (registers the drawings)
import quantise  # noqa: E402


def read_manifest(path=os.path.join(HERE, "manifest.txt")):
    with open(path) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "resources"))
    ap.add_argument("--verbose", action="store_true", help="each picture's difference")
    ap.add_argument("names", nargs="*")
    args = ap.parse_args()
    names = read_manifest()
    if set(names) != set(registry.SIZES) or len(names) != len(set(names)):
        missing = sorted(set(names) - set(registry.SIZES))
        extra = sorted(set(registry.SIZES) - set(names))
        sys.exit("manifest and picture table differ: missing %s, extra %s" % (missing, extra))
    unknown = [n for n in args.names if n not in registry.SIZES]
    if unknown:
        sys.exit("not in the manifest: %s" % ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)
    wanted = args.names or names
    lib = registry.Library()
    drawn = [quantise.png_bytes(lib.get(name)) for name in wanted]
    full_colour, written = [], 0
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for name, (png, diff, palette) in zip(wanted, pool.map(quantise.encode_squeezed, drawn)):
            with open(os.path.join(args.out, name), "wb") as f:
                f.write(png)
            written += len(png)
            line = "%-30s %s: %s" % (name, quantise.verdict(palette, diff), diff)
            if not palette:
                full_colour.append(line)
            if args.verbose:
                print(line)
    print("palette pictures: %d; full colour: %d" % (len(wanted) - len(full_colour), len(full_colour)))
    if full_colour and not args.verbose:
        print("\n".join(full_colour))
    undrawn = [n for n in names if n not in registry.DRAWERS]
    if undrawn:
        print("placeholders: %d (%s ...)" % (len(undrawn), ", ".join(undrawn[:5])))
    print("wrote %d pictures, %d bytes, to %s" % (len(wanted), written, os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
