"""The component classes the game has, as the built game states them (`duskhouse --list-types`).

The scene generators ask it before they write: a scene or prefab naming a class the game does
not have stops the generator with the object and the class, instead of a scene that fails at
load.

    import scene_types
    types = scene_types.load(REPO)           # {name: {"base", "placeable", "fields", "ops"}}
    scene_types.check(types, scene, 'scenes/game.json')

The binary is $DUSKHOUSE, else REPO/build/release/duskhouse (build it first).
"""
import json
import os
import subprocess
import sys


def fail(message):
    sys.stderr.write('%s: %s\n' % (os.path.basename(sys.argv[0]), message))
    sys.exit(1)


def load(repo):
    exe = os.environ.get('DUSKHOUSE') or os.path.join(repo, 'build/release/duskhouse')
    if not os.path.isfile(exe):
        fail('no game binary at %s to ask for the component classes: build it '
             '(cmake --build build/release) or set DUSKHOUSE' % exe)
    try:
        run = subprocess.run([exe, '--list-types'], capture_output=True, text=True, timeout=60)
    except OSError as e:
        fail('%s --list-types could not run: %s' % (exe, e))
    if run.returncode != 0:
        fail('%s --list-types exited with %d: %s' % (exe, run.returncode, run.stderr.strip()))
    try:
        return {t['name']: t for t in json.loads(run.stdout)['types']}
    except (ValueError, KeyError, TypeError) as e:
        fail('%s --list-types printed no type list (%s)' % (exe, e))


def unknown(types, data, where):
    """`where: object/Class` for every component of `data` (an object or a list of them, with
    their children) whose class the game lacks or may not place."""
    out = []

    def walk(o, path):
        if isinstance(o, list):
            for x in o:
                walk(x, path)
            return
        if not isinstance(o, dict):
            return
        name = o.get('name', '?')
        for c in o.get('components') or []:
            t = c.get('type') if isinstance(c, dict) else None
            if t not in types or not types[t].get('placeable', False):
                out.append('%s: %s/%s' % (where, path + name, t))
        for child in o.get('children') or []:
            walk(child, path + name + '/')

    walk(data.get('objects', data) if isinstance(data, dict) and 'objects' in data else data, '')
    return out


def check(types, data, where):
    """Stops the generator when `data` names a class the game does not have."""
    bad = unknown(types, data, where)
    if bad:
        fail('component classes the game does not have (duskhouse --list-types):\n  ' +
             '\n  '.join(bad))
