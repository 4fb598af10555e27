# Bakes the tiling materials of tools/art/materials/ into assets/textures/NAME_{color,normal,
# rough}.png. Each material is a module with build(g) (see lib/shader.py and lib/bake.py) and
# TILE, the metres one texture covers, which the models' UVs follow.
#   blender -b --factory-startup --python tools/art/materials.py -- [NAME ...]
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import bake  # noqa: E402
import blend  # noqa: E402
import record  # noqa: E402

SCRIPT = 'tools/art/materials.py'


def known():
    folder = os.path.join(_path.HERE, 'materials')
    return sorted(n[:-3] for n in os.listdir(folder) if n.endswith('.py') and not n.startswith('_'))


def main():
    for name in blend.pick(blend.args(), known()):
        module = importlib.import_module('materials.' + name)
        command = 'blender -b --factory-startup --python %s -- %s' % (SCRIPT, name)
        rec = record.Record(command, [SCRIPT, 'tools/art/materials/%s.py' % name])
        for path in bake.bake(name, module.build, lambda path: rec.as_json()):
            print('wrote', record.rel(path))


main()
