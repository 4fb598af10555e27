#!/usr/bin/env python3
"""Fails on an include that reaches up the game's layers (README, "Layers").

    check_layers.py SRC_DIR LAYER...      (lowest layer first; cmake/Common.cmake's order)

A file of src/<layer> may include headers of its own folder and of the layers before it;
src/platform includes no game folder at all; no source reaches another folder through "../".
Each offending line is printed as `file:line: reason`; the exit status is 1 when there is one.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def offences(src, layers):
    rank = {name: i for i, name in enumerate(layers)}
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top) or (folder not in rank and folder != "platform"):
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = m.group(1)
                        where = f"{os.path.relpath(path, os.path.dirname(src))}:{number}"
                        if target.startswith("../") or "/../" in target:
                            yield f"{where}: includes \"{target}\" through \"..\"; name its folder"
                            continue
                        other = target.split("/", 1)[0]
                        if other not in rank:
                            continue
                        if folder == "platform":
                            yield (f"{where}: the engine layer includes the game's \"{target}\"")
                        elif rank[other] > rank[folder]:
                            yield (f"{where}: {folder}/ includes \"{target}\" from {other}/, a layer"
                                   f" above it (order: {' < '.join(layers)})")


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, layers = argv[1], argv[2:]
    missing = [l for l in layers if not os.path.isdir(os.path.join(src, l))]
    if missing:
        print(f"check_layers: no folder {', '.join(missing)} under {src}", file=sys.stderr)
        return 2
    found = list(offences(src, layers))
    for line in found:
        print(line)
    if found:
        print(f"check_layers: {len(found)} include(s) against the layers", file=sys.stderr)
        return 1
    print(f"check_layers: {' < '.join(layers)}: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
