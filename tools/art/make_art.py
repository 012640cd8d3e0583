#!/usr/bin/python3
"""Draws every picture of tools/art/manifest.txt into resources/ (same result on every run).

usage: make_art.py [--out DIR] [NAME ...]
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import registry  # noqa: E402
import pictures  # noqa: E402,F401  (registers the drawings)


def read_manifest(path=os.path.join(HERE, "manifest.txt")):
    with open(path) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(HERE, "..", "..", "resources"))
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
    lib = registry.Library()
    for name in args.names or names:
        lib.get(name).write_to_png(os.path.join(args.out, name))
    undrawn = [n for n in names if n not in registry.DRAWERS]
    if undrawn:
        print("placeholders: %d (%s ...)" % (len(undrawn), ", ".join(undrawn[:5])))
    print("wrote %d pictures to %s" % (len(args.names or names), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
