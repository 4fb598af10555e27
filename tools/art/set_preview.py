# A look from inside at a chapter's static set as it ships: imports every
# assets/models/set_CHAPTER_*.glb, lights it with the scene's own lamps and renders one view
# with Cycles to build/art/set_CHAPTER.png (not shipped).
#   blender -b --factory-startup --python tools/art/set_preview.py -- CHAPTER EYE_X EYE_Y EYE_Z AT_X AT_Y AT_Z [NAME]
# (eye and target in the scene's coordinates)
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import bpy  # noqa: E402
import numpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import blend  # noqa: E402
import mesh  # noqa: E402
import record  # noqa: E402
from sets import scene as sets_scene  # noqa: E402

if not hasattr(numpy, 'bool'):  # Blender 3.4's glTF importer still says numpy.bool
    numpy.bool = bool

WATTS = 90.0  # Cycles watts per unit of the engine's lamp intensity: a reading lamp at 1.5


def lamps(chapter):
    """(position, colour, intensity) of the scene's lights; parents' offsets added (the
    lamps' parents are neither turned nor scaled)."""
    with open(os.path.join(record.ROOT, sets_scene.CHAPTERS[chapter]), encoding='utf-8') as f:
        tree = json.load(f)
    out = []

    def visit(o, at):
        p = [at[i] + (o.get('position') or [0, 0, 0])[i] for i in range(3)]
        for c in o.get('components', []) or []:
            if c.get('type') == 'Light' and c.get('lightType', 'Point') == 'Point':
                out.append((p, c.get('color', [1, 1, 1, 1])[:3], c.get('intensity', 1.0)))
        for ch in o.get('children', []) or []:
            visit(ch, p)
    for o in tree.get('objects', []):
        visit(o, [0, 0, 0])
    return out


def main():
    a = blend.args()
    chapter, eye, at = a[0], [float(v) for v in a[1:4]], [float(v) for v in a[4:7]]
    name = a[7] if len(a) > 7 else 'set_%s' % chapter
    sc = blend.reset()
    for path in sorted(glob.glob(os.path.join(blend.MODELS, 'set_%s_*.glb' % chapter))):
        bpy.ops.import_scene.gltf(filepath=path)
    for p, col, k in lamps(chapter):
        li = bpy.data.lights.new('lamp', 'POINT')
        li.energy, li.color, li.shadow_soft_size = WATTS * k, col, 0.1
        ob = bpy.data.objects.new('lamp', li)
        ob.location = mesh.bl(p)
        sc.collection.objects.link(ob)
    cam = bpy.data.objects.new('cam', bpy.data.cameras.new('cam'))
    sc.collection.objects.link(cam)
    cam.location = mesh.bl(eye)
    cam.rotation_euler = (mesh.bl(at) - mesh.bl(eye)).to_track_quat('-Z', 'Y').to_euler()
    cam.data.lens = 18
    sc.camera = cam
    sc.world = bpy.data.worlds.new('w')
    sc.world.color = (0.03, 0.035, 0.045) if chapter == 'game' else (0.09, 0.1, 0.13)
    sc.cycles.samples = 16
    sc.cycles.max_bounces = 4
    sc.render.resolution_x, sc.render.resolution_y = 800, 450
    out = os.path.join(record.ROOT, 'build', 'art', name + '.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    sc.render.filepath = out
    bpy.ops.render.render(write_still=True)
    print('wrote %s' % record.rel(out))


main()
