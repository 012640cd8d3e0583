#!/usr/bin/env python3
"""Packs the resources into one file a group, in play order, for the page to fetch one by one.

    pack_files.py RESOURCES GROUPS SITE LISTING

GROUPS is platform/web/file_groups.txt (`GROUP NAME` lines, the groups in the order they are
played). Each group's files go, one after another, into SITE/tiny-oven-GROUP.data; LISTING gets
the packages in order as JSON: [{"group", "file", "size", "files": [[name, size], ...]}]. A
resource the listing does not name goes into the last group, with a warning: the listing is
stale (tools/web/file_groups.py rewrites it), but the game still gets every file.
"""
import json
import os
import sys


def read_groups(path):
    groups = {}
    seen = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = line.split(maxsplit=1)
            if len(parts) != 2:
                sys.exit(f"{path}:{number}: expected 'GROUP NAME', got '{line}'")
            if parts[1] in seen:
                sys.exit(f"{path}:{number}: {parts[1]} is listed already, on line {seen[parts[1]]}")
            seen[parts[1]] = number
            groups.setdefault(parts[0], []).append(parts[1])
    if not groups:
        sys.exit(f"{path}: no groups")
    return groups


def resource_names(root):
    names = []
    for folder, _, files in os.walk(root):
        for name in files:
            names.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(names)


def main(resources, groups_path, site, listing_path):
    groups = read_groups(groups_path)
    present = set(resource_names(resources))
    listed = {name for files in groups.values() for name in files}
    missing = sorted(listed - present)
    if missing:
        sys.exit(f"{groups_path}: not under {resources}: {', '.join(missing)}")
    unlisted = sorted(present - listed)
    if unlisted:
        last = list(groups)[-1]
        print(f"warning: {groups_path} does not name {', '.join(unlisted)}; packed with '{last}'"
              " (rewrite it with tools/web/file_groups.py)", file=sys.stderr)
        groups[last].extend(unlisted)
    packages = []
    for group, files in groups.items():
        package = f"tiny-oven-{group}.data"
        entries = []
        with open(os.path.join(site, package + ".part"), "wb") as out:
            for name in files:
                with open(os.path.join(resources, name), "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append([name, len(data)])
        os.replace(os.path.join(site, package + ".part"), os.path.join(site, package))
        packages.append({"group": group, "file": package, "size": sum(size for _, size in entries),
                         "files": entries})
    # A group no longer listed leaves no package behind to be served and kept.
    written = {p["file"] for p in packages}
    for name in os.listdir(site):
        if name.startswith("tiny-oven") and name.endswith(".data") and name not in written:
            os.remove(os.path.join(site, name))
    with open(listing_path, "w", encoding="utf-8") as f:
        json.dump(packages, f, separators=(",", ":"))


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    main(*sys.argv[1:])
