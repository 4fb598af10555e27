# A look at models as the pipeline wrote them: imports the .glb files (through Blender's glTF
# importer, so what is seen is what ships), stands them in a row on a floor under a key and a
# fill lamp, and renders with Cycles to build/art/render.png (not shipped).
#   blender -b --factory-startup --python tools/art/render.py -- [--size W H] NAME ...
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import bpy  # noqa: E402
import numpy  # noqa: E402
from mathutils import Vector  # noqa: E402

import blend  # noqa: E402
import record  # noqa: E402


# Blender 3.4's glTF importer still says numpy.bool, which Debian 12's numpy 1.24 removed.
if not hasattr(numpy, 'bool'):
    numpy.bool = bool


def main():
    args = blend.args()
    w, h = 960, 540
    if args[:1] == ['--size']:
        w, h, args = int(args[1]), int(args[2]), args[3:]
    scene = blend.reset()
    x = 0.0
    tallest = 0.0
    for name in args:
        bpy.ops.import_scene.gltf(filepath=os.path.join(blend.MODELS, name + '.glb'))
        obs = list(bpy.context.selected_objects)
        pts = [o.matrix_world @ Vector(c) for o in obs if o.type == 'MESH' for c in o.bound_box]
        lo = Vector([min(p[i] for p in pts) for i in range(3)])
        hi = Vector([max(p[i] for p in pts) for i in range(3)])
        shift = Vector((x - lo.x, -(lo.y + hi.y) / 2, -lo.z))
        for o in obs:
            if o.parent is None:
                o.location += shift
        x += (hi.x - lo.x) + 0.15 * max(1.0, hi.x - lo.x)
        tallest = max(tallest, hi.z - lo.z, hi.y - lo.y)
    width = max(x, 0.5)
    bpy.ops.mesh.primitive_plane_add(size=max(width, tallest) * 4, location=(width / 2, 0, 0))
    floor = bpy.data.materials.new('floor')
    floor.diffuse_color = (0.2, 0.2, 0.2, 1)
    bpy.context.active_object.data.materials.append(floor)
    span = max(width, tallest * 1.6)
    cam = bpy.data.objects.new('cam', bpy.data.cameras.new('cam'))
    scene.collection.objects.link(cam)
    cam.location = (width / 2, -span * 1.1, span * 0.55 + tallest * 0.3)
    cam.rotation_euler = (math.radians(68), 0, 0)
    cam.data.lens = 35
    scene.camera = cam
    for loc, power in (((width * 0.2 - 1, -span, span), 800 * span * span),
                       ((width + 1, span * 0.5, span * 0.7), 250 * span * span)):
        lamp = bpy.data.objects.new('lamp', bpy.data.lights.new('lamp', 'POINT'))
        lamp.data.energy = power
        lamp.data.shadow_soft_size = span * 0.2
        lamp.location = loc
        scene.collection.objects.link(lamp)
    scene.world = bpy.data.worlds.new('w')
    scene.world.color = (0.03, 0.03, 0.035)
    scene.cycles.samples = 24
    scene.render.resolution_x, scene.render.resolution_y = w, h
    out = os.path.join(record.ROOT, 'build', 'art', 'render.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)
    print('wrote build/art/render.png')


main()
