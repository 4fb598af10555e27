#!/usr/bin/env python3
"""The scene generators reproduce their committed scenes and prefabs byte for byte, asking the
built game for its component classes; a class the game lacks stops them before they write.

    scene_generators_test.py REPO DUSKHOUSE
"""
import filecmp
import json
import os
import subprocess
import sys
import tempfile

GENERATORS = [
    'assets/resources/Level/make/house.py',    # chapter 1: scenes/game.json, resources/Level
    'assets/resources/Level2/make_game2.py',   # chapter 2: scenes/game2.json, resources/Level2
]


def run(repo, generator, out, exe):
    env = dict(os.environ, DUSKHOUSE=exe)
    env.pop('SCENE_OUT', None)
    return subprocess.run([sys.executable, os.path.join(repo, generator), out], env=env,
                          capture_output=True, text=True, timeout=300)


def written(root):
    for dirpath, _, files in os.walk(root):
        for f in files:
            yield os.path.relpath(os.path.join(dirpath, f), root)


def main(repo, exe):
    failures = []
    # What the generators read: every class once, by name, with its base and fields; abstract
    # bases listed but not placeable.
    listed = json.loads(subprocess.run([exe, '--list-types'], capture_output=True,
                                       text=True).stdout)['types']
    names = [t['name'] for t in listed]
    byname = {t['name']: t for t in listed}
    if names != sorted(set(names)):
        failures.append('--list-types: names not sorted or not unique')
    door = byname.get('Door', {})
    if door.get('base') != 'ClickInteract' or 'Lock' not in door.get('fields', []) or \
            not door.get('placeable'):
        failures.append('--list-types: Door is %r' % door)
    if byname.get('ClickInteract', {}).get('placeable', True):
        failures.append('--list-types: the abstract ClickInteract is placeable')
    if 'BoxCollider' not in byname or 'HumanMa' not in byname:
        failures.append('--list-types: engine or enemy classes missing')
    for generator in GENERATORS:
        with tempfile.TemporaryDirectory() as out:
            r = run(repo, generator, out, exe)
            if r.returncode != 0:
                failures.append('%s exited with %d:\n%s' % (generator, r.returncode, r.stderr))
                continue
            files = sorted(written(out))
            if not any(f.startswith('assets/scenes/') for f in files):
                failures.append('%s wrote no scene' % generator)
            for f in files:
                committed = os.path.join(repo, f)
                if not os.path.exists(committed):
                    failures.append('%s wrote %s, which is not committed' % (generator, f))
                elif not filecmp.cmp(os.path.join(out, f), committed, shallow=False):
                    failures.append('%s: %s differs from the committed file (rerun the generator '
                                    'and commit its output)' % (generator, f))
            print('%s: %d files as committed' % (generator, len(files)))

    # A game without the door class: each generator names the objects that need it and
    # writes nothing.
    with tempfile.TemporaryDirectory() as tmp:
        listed = subprocess.run([exe, '--list-types'], capture_output=True, text=True).stdout
        fake = os.path.join(tmp, 'fake-duskhouse')
        with open(fake, 'w') as f:
            f.write('#!/bin/sh\ncat <<"END"\n%s\nEND\n' %
                    listed.replace('"name": "Door"', '"name": "NoDoorHere"'))
        os.chmod(fake, 0o755)
        for generator in GENERATORS:
            out = os.path.join(tmp, os.path.basename(generator) + '.out')
            os.makedirs(out)
            r = run(repo, generator, out, fake)
            if r.returncode == 0:
                failures.append('%s accepted a scene with a class the game lacks' % generator)
            elif '/Door' not in r.stderr:
                failures.append('%s failed without naming the class: %s' % (generator, r.stderr))
            if list(written(out)):
                failures.append('%s wrote files before refusing' % generator)

    for f in failures:
        print('FAIL ' + f)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])))
