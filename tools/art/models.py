# Builds the props and items of tools/art/models/ into assets/models/NAME.glb. Each module has
# ASSETS: {name: Asset}, where the builder makes the parts from lib/mesh.py and the collider
# (when given) is the scene or prefab collider the model must fill: its size is read from the
# JSON and kept in the record, so moving or resizing the collider stales the model.
#   blender -b --factory-startup --python tools/art/models.py -- [NAME ...]
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import blend  # noqa: E402
import export  # noqa: E402
import mesh  # noqa: E402
import record  # noqa: E402
import surface  # noqa: E402
from models import catalogue  # noqa: E402

SCRIPT = 'tools/art/models.py'


def make(name, module, asset):
    blend.reset()
    command = 'blender -b --factory-startup --python %s -- %s' % (SCRIPT, name)
    files = [SCRIPT, 'tools/art/models/%s.py' % module, 'tools/art/models/_kit.py']
    rec = record.Record(command, files + list(asset.inputs))
    size, center = asset.collider(rec) if asset.collider else (None, None)
    ob = mesh.finish(asset.build(), name)
    for m in surface.sets_used():  # their TILE shaped the UVs
        rec.add_file('tools/art/materials/%s.py' % m)
    if size is not None and asset.fit != 'none':
        fill = mesh.fit(ob, size, center, uniform=asset.fit == 'uniform')
        print('%s fills its collider %s by %s' % (name, size, ['%.2f' % f for f in fill]))
    mesh.box_uv(ob)
    path = export.glb_file(ob, name, rec.as_json())
    print('wrote %s (%d triangles)' % (record.rel(path), sum(len(p.vertices) - 2 for p in ob.data.polygons)))


def main():
    cat = catalogue()
    for name in blend.pick(blend.args(), sorted(cat)):
        module, asset = cat[name]
        make(name, module, asset)


main()
