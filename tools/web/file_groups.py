#!/usr/bin/env python3
"""Writes platform/web/file_groups.txt: which resource files the browser fetches in which group.

Plays the four demo games headless with --reads and gives each file the earliest group it is
read in, in play order: the title, the pizza choice, the music, the five stages; the few that no
demo reads but a scene may (ALSO) go with that scene, every other file under resources/ to the
last group, `rest`. With --check it writes nothing and exits 1 when the committed listing is not
what it would write.

usage: file_groups.py BUILD_DIR [--check]    (BUILD_DIR: where tiny-oven is built)
"""
import difflib
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
RESOURCES = os.path.join(ROOT, "resources")
LISTING = os.path.join(ROOT, "platform", "web", "file_groups.txt")
GROUPS = ["MainScreen", "Level_Screen", "music", "Level_Screen_1", "Level_Screen_2",
          "Level_Screen_3", "Level_Screen_4", "Level_Screen_5", "rest"]
PIZZAS = [1, 2, 3, 4]
# Wider than 3:4, so the backdrop beside the game's column is drawn (and read) too.
SIZE = "1180x820"
# Files no demo reads, with the group of the scene that may: the settings menu's sound-off face
# (no demo switches the sound off), first there in stage 1.
ALSO = {"music_off.png": "Level_Screen_1"}
HEADER = [
    "# The resource files in the groups the browser fetches, in play order: GROUP NAME a line.",
    "# Written by tools/web/file_groups.py BUILD_DIR (--check says whether it is current).",
]


def find_game(build_dir):
    for path in (os.path.join(build_dir, "tiny-oven"), os.path.join(build_dir, "platform", "tiny-oven")):
        if os.path.isfile(path) and os.access(path, os.X_OK):
            return path
    sys.exit(f"file_groups.py: no tiny-oven executable in {build_dir} or {build_dir}/platform")


def resource_names():
    names = []
    for folder, _, files in os.walk(RESOURCES):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), RESOURCES).replace(os.sep, "/"))
    return names


def play_all(game, work):
    """Each pizza's demo, side by side: {pizza: path of its reads}."""
    runs = {}
    for pizza in PIZZAS:
        reads = os.path.join(work, f"pizza{pizza}.txt")
        shots = os.path.join(work, f"shots{pizza}")  # drawn frames read the backdrop
        command = [game, "--headless", "--demo", "--pizza", str(pizza), "--size", SIZE,
                   "--resources", RESOURCES, "--screenshots", shots, "--reads", reads]
        runs[pizza] = (reads, subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                               text=True, errors="replace"))
    failed = []
    for pizza, (_, process) in runs.items():
        output, _ = process.communicate()
        if process.returncode != 0:
            failed.append(f"pizza {pizza}'s demo exited {process.returncode}:\n{output}")
    if failed:
        sys.exit("file_groups.py: " + "\n".join(failed))
    return {pizza: reads for pizza, (reads, _) in runs.items()}


def merge(reads_files, present):
    """{name: group}: each file in the earliest group any run read it in."""
    rank = {group: i for i, group in enumerate(GROUPS[:-1])}
    groups = {}
    problems = []
    for pizza, path in reads_files.items():
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                group, _, name = line.rstrip("\n").partition(" ")
                where = f"pizza {pizza}'s reads, line {number}"
                if group not in rank or not name:
                    problems.append(f"{where}: '{line.rstrip()}' is not GROUP NAME with a group of "
                                    + ", ".join(GROUPS[:-1]))
                elif name not in present:
                    problems.append(f"{where}: the game looked for {name}, which is not under resources/")
                elif name not in groups or rank[group] < rank[groups[name]]:
                    groups[name] = group
    if problems:
        sys.exit("file_groups.py: " + "\n".join(problems))
    for name, group in ALSO.items():
        if name in present:
            groups.setdefault(name, group)
    for name in present:
        groups.setdefault(name, "rest")
    return groups


def listing(groups):
    rank = {group: i for i, group in enumerate(GROUPS)}
    lines = [f"{group} {name}" for name, group in sorted(groups.items(), key=lambda e: (rank[e[1]], e[0]))]
    return "\n".join(HEADER + lines) + "\n"


def main(args):
    if len(args) not in (1, 2) or (len(args) == 2 and args[1] != "--check") or args[0].startswith("-"):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    game = find_game(args[0])
    present = set(resource_names())
    with tempfile.TemporaryDirectory(prefix="file-groups-") as work:
        text = listing(merge(play_all(game, work), present))
    relative = os.path.relpath(LISTING, ROOT)
    if len(args) == 2:
        try:
            with open(LISTING, encoding="utf-8") as f:
                committed = f.read()
        except OSError as e:
            committed = ""
            print(f"file_groups.py: cannot read {relative}: {e.strerror}", file=sys.stderr)
        if committed != text:
            diff = difflib.unified_diff(committed.splitlines(), text.splitlines(), relative, "what the game reads",
                                        lineterm="")
            print("\n".join(diff), file=sys.stderr)
            print(f"file_groups.py: {relative} is not what the game reads; rewrite it with"
                  f" tools/web/file_groups.py {args[0]}", file=sys.stderr)
            return 1
        return 0
    part = LISTING + ".part"
    with open(part, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(part, LISTING)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
