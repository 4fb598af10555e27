# A look at models as the pipeline wrote them: imports the .glb files (through Blender's glTF
# importer, so what is seen is what ships), stands them in a grid on a dark floor under a low sun, and renders with Cycles to build/art/render.png (not shipped).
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
    groups = []
    for name in args:
        bpy.ops.import_scene.gltf(filepath=os.path.join(blend.MODELS, name + '.glb'))
        obs = list(bpy.context.selected_objects)
        pts = [o.matrix_world @ Vector(c) for o in obs if o.type == 'MESH' for c in o.bound_box]
        lo = Vector([min(p[i] for p in pts) for i in range(3)])
        hi = Vector([max(p[i] for p in pts) for i in range(3)])
        groups.append((obs, lo, hi))
    # A grid of equal cells, each as big as the largest model, seen from the front and above
    # through an orthographic camera, so small and large models keep their true sizes.
    cell = max(max(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z) for _, lo, hi in groups) * 1.15
    cols = max(1, math.ceil(math.sqrt(len(groups) * w / h)))
    rows = math.ceil(len(groups) / cols)
    for i, (obs, lo, hi) in enumerate(groups):
        cx, cy = (i % cols + 0.5) * cell, -(i // cols + 0.5) * cell
        shift = Vector((cx - (lo.x + hi.x) / 2, cy - (lo.y + hi.y) / 2, -lo.z))
        for o in obs:
            if o.parent is None:
                o.location += shift
    gw, gh = cols * cell, rows * cell
    bpy.ops.mesh.primitive_plane_add(size=max(gw, gh) * 3, location=(gw / 2, -gh / 2, 0))
    floor = bpy.data.materials.new('floor')
    floor.diffuse_color = (0.05, 0.05, 0.05, 1)
    bpy.context.active_object.data.materials.append(floor)
    cam = bpy.data.objects.new('cam', bpy.data.cameras.new('cam'))
    scene.collection.objects.link(cam)
    tilt = math.radians(50)
    centre = Vector((gw / 2, -gh / 2, 0))
    cam.location = centre + Vector((0, -math.sin(tilt), math.cos(tilt))) * (gw + gh) * 2
    cam.rotation_euler = (tilt, 0, 0)
    cam.data.type = 'ORTHO'
    cam.data.ortho_scale = max(gw, gh * math.cos(tilt) * w / h) * 1.05
    cam.data.clip_end = (gw + gh) * 10
    scene.camera = cam
    sun = bpy.data.objects.new('sun', bpy.data.lights.new('sun', 'SUN'))
    sun.data.energy = 3.0
    sun.data.angle = math.radians(10)
    sun.rotation_euler = (math.radians(40), math.radians(-20), math.radians(-30))
    scene.collection.objects.link(sun)
    scene.world = bpy.data.worlds.new('w')
    scene.world.color = (0.08, 0.08, 0.09)
    scene.cycles.samples = 24
    scene.render.resolution_x, scene.render.resolution_y = w, h
    out = os.path.join(record.ROOT, 'build', 'art', 'render.png')
    os.makedirs(os.path.dirname(out), exist_ok=True)
    scene.render.filepath = out
    bpy.ops.render.render(write_still=True)
    print('wrote build/art/render.png')


main()
