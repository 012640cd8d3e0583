"""Compares two encodings of the sounds, as a player hears them: decoded again with lame.

Usage: python3 tools/sound/compare_sounds.py OLD_FOLDER [NEW_FOLDER]
NEW_FOLDER defaults to resources/. An old set comes from git, for example:
    mkdir /tmp/old && git archive HEAD~1 resources | tar -x -C /tmp/old
Each file must keep its channels and its length to the sample, and its loudness (as
check_sounds.py measures it) within LOUDNESS_STEP. The difference between the two is only
reported: it holds both encoders' noise, which lame shapes to lie under the sound itself.
Exits 1 if any file differs more.
"""
import math
import os
import sys
import tempfile

import effects
import loudness
from check_sounds import decode

LOUDNESS_STEP = 0.5


def difference_db(old, new):
    """The difference's power under the old sound's, in dB."""
    power = sum(v * v for c in old for v in c)
    error = sum((a - b) ** 2 for co, cn in zip(old, new) for a, b in zip(co, cn))
    return 10.0 * math.log10(error / power) if error and power else float("-inf")


def compare(name, old_path, new_path, work_dir):
    old, old_rate = decode(old_path, work_dir)
    new, new_rate = decode(new_path, work_dir)
    if (len(old), len(old[0]), old_rate) != (len(new), len(new[0]), new_rate):
        return ["%s: %d channels, %d samples at %d Hz, was %d, %d at %d Hz"
                % (name, len(new), len(new[0]), new_rate, len(old), len(old[0]), old_rate)]
    measure = loudness.integrated if name == "BG.mp3" else loudness.momentary_max
    before, after = measure(old), measure(new)
    size_old, size_new = os.path.getsize(old_path), os.path.getsize(new_path)
    print("%-20s %6d -> %6d bytes  %6.2f -> %6.2f LUFS (%+.2f)  difference %5.1f dB under"
          % (name, size_old, size_new, before, after, after - before, -difference_db(old, new)))
    if abs(after - before) > LOUDNESS_STEP:
        return ["%s: loudness moved %+.2f LU" % (name, after - before)]
    return []


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[2])
    old_dir = sys.argv[1]
    new_dir = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "..", "resources")
    problems = []
    with tempfile.TemporaryDirectory() as work_dir:
        for name in list(effects.EFFECTS) + ["BG.mp3"]:
            paths = [os.path.join(d, name) for d in (old_dir, new_dir)]
            missing = [p for p in paths if not os.path.exists(p)]
            if missing:
                problems += ["%s: missing" % p for p in missing]
                continue
            problems += compare(name, paths[0], paths[1], work_dir)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
