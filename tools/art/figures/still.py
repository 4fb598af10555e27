"""A dark test shot of a figure: a dim cold fill and one warm lamp, as a room
of the house at night, to judge whether the silhouette reads."""
import math

import bpy
from mathutils import Vector


def render(arm, mesh, path, action="idle", frame=20, size=(480, 640), views=((0.55, -0.85), (1.0, -0.1))):
    scene = bpy.context.scene
    act = (bpy.data.actions.get(action) or bpy.data.actions.get("is" + action.capitalize())
           or bpy.data.actions.get("sawpos"))
    if act:
        arm.animation_data.action = act
        for t in arm.animation_data.nla_tracks:
            t.mute = True
    scene.frame_set(frame)
    # bounds of the posed figure
    dg = bpy.context.evaluated_depsgraph_get()
    ev = mesh.evaluated_get(dg)
    pts = [ev.matrix_world @ v.co for v in ev.data.vertices]
    lo = Vector((min(p.x for p in pts), min(p.y for p in pts), min(p.z for p in pts)))
    hi = Vector((max(p.x for p in pts), max(p.y for p in pts), max(p.z for p in pts)))
    c = (lo + hi) / 2
    h = max(hi.z - lo.z, hi.y - lo.y, 0.3)
    floor = bpy.data.meshes.new("floor")
    fz = 0.0 if lo.z > -0.3 else lo.z  # the ground, unless the figure hangs far below it (the hand)
    floor.from_pydata([(-5, -5, fz), (5, -5, fz), (5, 5, fz), (-5, 5, fz)], [], [(0, 1, 2, 3)])
    fo = bpy.data.objects.new("floor", floor)
    scene.collection.objects.link(fo)
    fm = bpy.data.materials.new("floorMat")
    fm.use_nodes = True
    fm.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.05, 0.04, 0.03, 1)
    floor.materials.append(fm)
    cam = bpy.data.objects.new("cam", bpy.data.cameras.new("cam"))
    scene.collection.objects.link(cam)
    cam.data.lens = 50
    d = h * 2.3
    scene.camera = cam
    for nm, loc, energy, col in (("key", c + Vector((-1.2, -1.5, 1.2 * h)), 60 * h, (1.0, 0.8, 0.55)),
                                 ("rim", c + Vector((1.0, 2.0, 0.9 * h)), 40 * h, (0.6, 0.7, 1.0))):
        ld = bpy.data.lights.new(nm, 'POINT')
        ld.energy = energy
        ld.color = col
        lo_ = bpy.data.objects.new(nm, ld)
        lo_.location = loc
        scene.collection.objects.link(lo_)
    world = bpy.data.worlds.new("w")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.01, 0.012, 0.02, 1)
    scene.world = world
    scene.render.engine = 'CYCLES'
    scene.cycles.samples = 24
    scene.render.threads_mode = 'FIXED'
    scene.render.threads = 4
    scene.cycles.use_denoising = False
    # the game shows plain sRGB, not Filmic's flattened shadows
    scene.view_settings.view_transform = 'Standard'
    scene.render.resolution_x, scene.render.resolution_y = size
    # the whole figure from two sides, then a close look at the face
    head = Vector((c.x, lo.y + 0.12 * (hi.y - lo.y), hi.z - 0.08 * h)) if hi.z - lo.z > hi.y - lo.y else \
        Vector((c.x, lo.y + 0.1 * (hi.y - lo.y), lo.z + 0.8 * (hi.z - lo.z)))
    shots = [(c, d * vx, d * vy, h * 0.05) for vx, vy in views] + [(head, 0.25 * d, -0.9 * d, 0.0)]
    for i, (aim, vx, vy, vz) in enumerate(shots):
        cam.data.lens = 50 if i < len(views) else 200
        cam.location = aim + Vector((vx, vy, vz))
        cam.rotation_euler = (aim - cam.location).to_track_quat('-Z', 'Y').to_euler()
        scene.render.filepath = path.replace(".png", "_%d.png" % i)
        bpy.ops.render.render(write_still=True)
    bpy.data.objects.remove(fo)
