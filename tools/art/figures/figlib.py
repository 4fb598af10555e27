"""Shared building blocks of the figures: lofted tubes, bone rigs with our own
distance weights, a forward-kinematics pose solver with two-bone IK for planted
feet, clip keying, a baked albedo and the glb export.

Runs inside Blender (bpy, bmesh, mathutils). Blender is Z up and the figures
face -Y, which the glTF exporter turns into +Y up and +Z forward, the game's
axes.
"""
import math

import bpy
from mathutils import Matrix, Quaternion, Vector

FPS = 60  # clip keys per second: a 0.5 s walk cycle gets 30 keys


def clear_scene():
    import blend
    scene = blend.reset()
    scene.render.fps = FPS
    return scene


# --------------------------------------------------------------------------
# Geometry: one vertex/face soup per figure, each part tagged with the bones
# it may follow and a colour function.


class Soup:
    def __init__(self):
        self.verts = []
        self.faces = []
        self.face_mat = []
        self.vert_bones = []   # candidate bone names per vertex
        self.vert_col = []     # linear RGB per vertex
        self.face_detail = []  # faces that get more texture (faces, hands)
        self.detail = False    # set while adding such parts

    def tris(self):
        return sum(len(f) - 2 for f in self.faces)

    def add_part(self, verts, faces, bones, colour, mat=0):
        base = len(self.verts)
        for v in verts:
            self.verts.append(Vector(v))
            self.vert_bones.append(bones)
            self.vert_col.append(colour(Vector(v)) if callable(colour) else colour)
        for f in faces:
            self.faces.append([base + i for i in f])
            self.face_mat.append(mat)
            self.face_detail.append(self.detail)


def _frame(t, ref):
    u = ref - t * ref.dot(t)
    if u.length < 1e-6:
        u = Vector((0, 1, 0)) - t * t.y
    u.normalize()
    w = t.cross(u)
    return u, w


def tube(soup, centers, radii, segs, bones, colour, cap0=True, cap1=True,
         ref=Vector((1, 0, 0)), profile=None, mat=0):
    """A loft of elliptical rings through `centers`; radii[i] = (ru, rw) along
    the ring's frame (u from `ref`, w = tangent x u). `profile(ring, angle)`
    scales a ring vertex's radius (flattened fronts, bulges)."""
    n = len(centers)
    centers = [Vector(c) for c in centers]
    verts, faces = [], []
    for i, c in enumerate(centers):
        a = centers[max(i - 1, 0)]
        b = centers[min(i + 1, n - 1)]
        t = (b - a).normalized()
        u, w = _frame(t, Vector(ref))
        ru, rw = radii[i]
        for k in range(segs):
            ang = 2 * math.pi * k / segs
            s = profile(i, ang) if profile else 1.0
            verts.append(c + u * (ru * s * math.cos(ang)) + w * (rw * s * math.sin(ang)))
    for i in range(n - 1):
        for k in range(segs):
            k1 = (k + 1) % segs
            faces.append([i * segs + k, i * segs + k1, (i + 1) * segs + k1, (i + 1) * segs + k])
    if cap0:
        verts.append(centers[0])
        ci = len(verts) - 1
        for k in range(segs):
            faces.append([ci, (k + 1) % segs, k])
    if cap1:
        verts.append(centers[-1])
        ci = len(verts) - 1
        base = (n - 1) * segs
        for k in range(segs):
            faces.append([ci, base + k, base + (k + 1) % segs])
    soup.add_part(verts, faces, bones, colour, mat)


def ellipsoid(soup, center, radii, segs, rings, bones, colour, axis=Vector((0, 0, 1)),
              profile=None, ref=Vector((1, 0, 0)), mat=0, squash=None):
    """A closed ellipsoid as a tube along `axis` (radii: (along, u, w))."""
    c = Vector(center)
    ax = Vector(axis).normalized()
    ra, ru, rw = radii
    centers, rad = [], []
    for i in range(1, rings):
        th = math.pi * i / rings
        z = -math.cos(th)
        r = math.sin(th)
        f = squash(z) if squash else 1.0
        centers.append(c + ax * (ra * z))
        rad.append((ru * r * f, rw * r * f))
    # poles close the tube
    tube(soup, [c - ax * ra] + centers + [c + ax * ra], [(1e-4, 1e-4)] + rad + [(1e-4, 1e-4)],
         segs, bones, colour, cap0=False, cap1=False, ref=ref,
         profile=(lambda i, a: profile(i - 1, a)) if profile else None, mat=mat)


def smooth_path(points, radii, per=3):
    """Catmull-Rom through the points (and the radii with them), `per` rings
    per span, so lofts bend round instead of in kinks."""
    pts = [Vector(p) for p in points]
    rad = [Vector(r) for r in radii]

    def cr(seq, i, t):
        p0 = seq[max(i - 1, 0)]
        p1, p2 = seq[i], seq[i + 1]
        p3 = seq[min(i + 2, len(seq) - 1)]
        t2, t3 = t * t, t * t * t
        return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 + (-p0 + 3 * p1 - 3 * p2 + p3) * t3)

    out_p, out_r = [], []
    for i in range(len(pts) - 1):
        for k in range(per):
            t = k / per
            out_p.append(cr(pts, i, t))
            out_r.append(tuple(cr(rad, i, t)))
    out_p.append(pts[-1])
    out_r.append(tuple(rad[-1]))
    return out_p, out_r


def step_cycle(ph, duty, stance, lift):
    """Where a foot is, ahead of its rest place and above the ground, at phase
    `ph` of a walk cycle. In stance (the first `duty` of the cycle) it moves
    back at a constant pace, which is the body's pace over the ground, so a
    planted foot does not slide. The swing leaves and lands at that same pace
    (a Hermite curve), so the foot does not skid as it lifts or touches down."""
    ph = ph % 1.0
    if ph < duty:
        return stance * (0.5 - ph / duty), 0.0
    u = (ph - duty) / (1 - duty)
    m = -stance * (1 - duty) / duty  # the stance pace in swing time
    u2, u3 = u * u, u * u * u
    x = ((2 * u3 - 3 * u2 + 1) * (-0.5 * stance) + (u3 - 2 * u2 + u) * m
         + (-2 * u3 + 3 * u2) * (0.5 * stance) + (u3 - u2) * m)
    # quick off the ground and quick onto it, so the foot is either planted or clear
    return x, lift * math.sin(math.pi * u) ** 0.7


def smoothstep(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(3))


# --------------------------------------------------------------------------
# Rig


class Rig:
    """Bones as (name, head, tail, parent) in Blender armature space, rest pose
    as modelled."""

    def __init__(self, bones):
        self.bones = bones
        self.names = [b[0] for b in bones]
        self.head = {b[0]: Vector(b[1]) for b in bones}
        self.tail = {b[0]: Vector(b[2]) for b in bones}
        self.parent = {b[0]: b[3] for b in bones}

    def build(self, name):
        arm = bpy.data.armatures.new(name + "Rig")
        obj = bpy.data.objects.new(name, arm)
        bpy.context.scene.collection.objects.link(obj)
        bpy.context.view_layer.objects.active = obj
        bpy.ops.object.mode_set(mode='EDIT')
        for bname, head, tail, parent in self.bones:
            eb = arm.edit_bones.new(bname)
            eb.head = head
            eb.tail = tail
            eb.roll = 0.0
            if parent:
                eb.parent = arm.edit_bones[parent]
        bpy.ops.object.mode_set(mode='OBJECT')
        self.obj = obj
        # rest matrices (armature space) after Blender has settled the rolls
        self.rest = {b.name: b.matrix_local.copy() for b in arm.bones}
        for pb in obj.pose.bones:
            pb.rotation_mode = 'QUATERNION'
        return obj

    def weights(self, soup, power=5.0, keep=3):
        """Inverse-distance weights to the candidate bones' segments."""
        out = []
        for v, cands in zip(soup.verts, soup.vert_bones):
            ws = []
            for b in cands:
                a, c = self.head[b], self.tail[b]
                ab = c - a
                t = 0.0 if ab.length_squared < 1e-12 else min(max((v - a).dot(ab) / ab.length_squared, 0), 1)
                d = (v - (a + ab * t)).length
                ws.append((1.0 / (d + 0.01) ** power, b))
            ws.sort(reverse=True)
            ws = ws[:keep]
            s = sum(w for w, _ in ws)
            out.append([(b, w / s) for w, b in ws if w / s > 0.02])
        return out

    # ---- posing: pose[b] = armature-space 4x4 of bone b, from bases ----

    def fk(self, basis):
        pose = {}
        for b in self.names:
            p = self.parent[b]
            local = self.rest[b] if p is None else self.rest[p].inverted() @ self.rest[b]
            parent_pose = Matrix.Identity(4) if p is None else pose[p]
            pose[b] = parent_pose @ local @ basis.get(b, Matrix.Identity(4))
        return pose

    def basis_for(self, b, pose, want):
        """The basis that puts bone b's armature-space matrix at `want`, given
        its parent's current pose."""
        p = self.parent[b]
        local = self.rest[b] if p is None else self.rest[p].inverted() @ self.rest[b]
        parent_pose = Matrix.Identity(4) if p is None else pose[p]
        return (parent_pose @ local).inverted() @ want


def rot(x=0.0, y=0.0, z=0.0):
    """Euler degrees (XYZ) as a 4x4 rotation."""
    from mathutils import Euler
    return Euler((math.radians(x), math.radians(y), math.radians(z)), 'XYZ').to_matrix().to_4x4()


def aim(pose_m, direction):
    """`pose_m` turned by the smallest rotation taking its Y axis to `direction`."""
    y = (pose_m.to_3x3() @ Vector((0, 1, 0))).normalized()
    q = y.rotation_difference(direction.normalized())
    return Matrix.Translation(pose_m.translation) @ q.to_matrix().to_4x4() @ pose_m.to_3x3().to_4x4()


def turn(rig, basis, bone, world_rot, pivot=None):
    """Turns `bone` (and so its children) by `world_rot` (armature space)
    about its own head, or about `pivot`."""
    pose = rig.fk(basis)
    p = pose[bone].translation if pivot is None else Vector(pivot)
    want = Matrix.Translation(p) @ world_rot @ Matrix.Translation(-p) @ pose[bone]
    basis[bone] = rig.basis_for(bone, pose, want)


SHORT = []  # (bone, metres) of every IK target out of reach while keying a clip


def two_bone(rig, basis, upper, lower, target, hint):
    """Bends upper/lower so that lower's tail reaches `target`; the middle joint
    goes towards `hint` (a direction). Updates `basis` in place."""
    pose = rig.fk(basis)
    l1 = (rig.tail[upper] - rig.head[upper]).length
    l2 = (rig.tail[lower] - rig.head[lower]).length
    h = pose[upper].translation.copy()
    to = Vector(target) - h
    d = min(max(to.length, abs(l1 - l2) + 1e-4), l1 + l2 - 1e-4)
    if to.length - d > 0.001:
        SHORT.append((upper, to.length - d))
    dirn = to.normalized()
    a = (l1 * l1 - l2 * l2 + d * d) / (2 * d)
    hh = math.sqrt(max(l1 * l1 - a * a, 0.0))
    k = Vector(hint) - dirn * Vector(hint).dot(dirn)
    k.normalize()
    knee = h + dirn * a + k * hh
    end = h + dirn * d
    want = aim(pose[upper], knee - h)
    basis[upper] = rig.basis_for(upper, pose, want)
    pose = rig.fk(basis)
    want = aim(pose[lower], end - knee)
    basis[lower] = rig.basis_for(lower, pose, want)


def orient(rig, basis, bone, world_rot):
    """Gives `bone` the armature-space orientation `world_rot` @ its rest
    orientation (feet kept flat on the ground)."""
    pose = rig.fk(basis)
    want = Matrix.Translation(pose[bone].translation) @ (world_rot @ rig.rest[bone].to_3x3().to_4x4())
    basis[bone] = rig.basis_for(bone, pose, want)


def key_clip(rig, name, frames, pose_fn):
    """One action: pose_fn(frame_index) -> {bone: basis}; keyed for every
    bone at every frame 0..frames (the last equals the first for loops)."""
    obj = rig.obj
    act = bpy.data.actions.new(name)
    act.use_fake_user = True
    obj.animation_data_create()
    obj.animation_data.action = act
    last = {}
    del SHORT[:]
    for f in range(frames + 1):
        basis = pose_fn(f)
        for pb in obj.pose.bones:
            m = basis.get(pb.name, Matrix.Identity(4))
            loc, q, sc = m.decompose()
            # keep quaternion signs continuous, so blends take the short way
            if pb.name in last and last[pb.name].dot(q) < 0:
                q.negate()
            last[pb.name] = q.copy()
            pb.location = loc
            pb.rotation_quaternion = q
            pb.scale = sc
            for path in ("location", "rotation_quaternion", "scale"):
                pb.keyframe_insert(path, frame=f, group=pb.name)
    for fc in act.fcurves:
        for kp in fc.keyframe_points:
            kp.interpolation = 'LINEAR'
    if SHORT:
        worst = max(SHORT, key=lambda s: s[1])
        print("clip %s: %d legs out of reach, worst %s by %.0f mm" % (name, len(SHORT), worst[0], worst[1] * 1000))
    track = obj.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, act)
    obj.animation_data.action = None
    return act


# --------------------------------------------------------------------------
# Mesh, material, bake, export


def build_mesh(name, soup, rig, arm_obj, materials):
    me = bpy.data.meshes.new(name)
    me.from_pydata([tuple(v) for v in soup.verts], [], soup.faces)
    me.update()
    for p, m in zip(me.polygons, soup.face_mat):
        p.material_index = m
        p.use_smooth = True
    col = me.color_attributes.new("Col", 'FLOAT_COLOR', 'POINT')
    for i, c in enumerate(soup.vert_col):
        col.data[i].color = (c[0], c[1], c[2], 1.0)
    obj = bpy.data.objects.new(name, me)
    bpy.context.scene.collection.objects.link(obj)
    for m in materials:
        me.materials.append(m)
    groups = {b: obj.vertex_groups.new(name=b) for b in rig.names}
    for i, ws in enumerate(rig.weights(soup)):
        for b, w in ws:
            groups[b].add([i], w, 'REPLACE')
    obj.parent = arm_obj
    mod = obj.modifiers.new("Armature", 'ARMATURE')
    mod.object = arm_obj
    # smooth normals, with the hard creases kept
    me.use_auto_smooth = True
    me.auto_smooth_angle = math.radians(50)
    return obj


def unwrap(obj, soup=None, detail_scale=3.0):
    """Smart-projected UVs, then the detail faces' islands enlarged and all
    repacked, so a face gets more texels than a skirt."""
    bpy.ops.object.select_all(action='DESELECT')
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    bpy.ops.object.mode_set(mode='EDIT')
    bpy.ops.mesh.select_all(action='SELECT')
    bpy.ops.uv.smart_project(angle_limit=math.radians(60), island_margin=0.004)
    bpy.ops.object.mode_set(mode='OBJECT')
    if soup is None or not any(soup.face_detail):
        return
    uv = obj.data.uv_layers.active.data
    for poly, detail in zip(obj.data.polygons, soup.face_detail):
        if detail:
            for li in poly.loop_indices:
                uv[li].uv = uv[li].uv * detail_scale
    bpy.ops.object.mode_set(mode='EDIT')
    bpy.ops.mesh.select_all(action='SELECT')
    bpy.ops.uv.select_all(action='SELECT')
    bpy.ops.uv.pack_islands(rotate=True, margin=0.004)
    bpy.ops.object.mode_set(mode='OBJECT')


def procedural_material(name, grain_scale=60.0, grain=0.25, weave=0.0):
    """Vertex colour (the figure's regions) broken up by procedural noise and,
    for cloth, a fine weave; the albedo bake flattens it into a texture."""
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    nt = mat.node_tree
    bsdf = nt.nodes["Principled BSDF"]
    attr = nt.nodes.new("ShaderNodeAttribute")
    attr.attribute_name = "Col"
    coord = nt.nodes.new("ShaderNodeTexCoord")
    noise = nt.nodes.new("ShaderNodeTexNoise")
    noise.inputs["Scale"].default_value = grain_scale
    noise.inputs["Detail"].default_value = 6.0
    nt.links.new(coord.outputs["Object"], noise.inputs["Vector"])
    ramp = nt.nodes.new("ShaderNodeMapRange")
    ramp.inputs["From Min"].default_value = 0.3
    ramp.inputs["From Max"].default_value = 0.7
    ramp.inputs["To Min"].default_value = 1.0 - grain
    ramp.inputs["To Max"].default_value = 1.0 + grain * 0.5
    nt.links.new(noise.outputs["Fac"], ramp.inputs["Value"])
    fac = ramp.outputs["Result"]
    if weave > 0:
        wave = nt.nodes.new("ShaderNodeTexWave")
        wave.inputs["Scale"].default_value = 140.0
        wave.inputs["Distortion"].default_value = 2.0
        nt.links.new(coord.outputs["Object"], wave.inputs["Vector"])
        wr = nt.nodes.new("ShaderNodeMapRange")
        wr.inputs["To Min"].default_value = 1.0 - weave
        wr.inputs["To Max"].default_value = 1.0
        nt.links.new(wave.outputs["Fac"], wr.inputs["Value"])
        m2 = nt.nodes.new("ShaderNodeMath")
        m2.operation = 'MULTIPLY'
        nt.links.new(fac, m2.inputs[0])
        nt.links.new(wr.outputs["Result"], m2.inputs[1])
        fac = m2.outputs["Value"]
    mul = nt.nodes.new("ShaderNodeMixRGB")
    mul.blend_type = 'MULTIPLY'
    mul.inputs["Fac"].default_value = 1.0
    nt.links.new(attr.outputs["Color"], mul.inputs["Color1"])
    nt.links.new(fac, mul.inputs["Color2"])
    nt.links.new(mul.outputs["Color"], bsdf.inputs["Base Color"])
    bsdf.inputs["Roughness"].default_value = 0.8
    bsdf.inputs["Specular"].default_value = 0.3
    return mat


def eye_material(name):
    mat = bpy.data.materials.new(name)
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (0.02, 0.018, 0.015, 1)
    bsdf.inputs["Roughness"].default_value = 0.05
    bsdf.inputs["Specular"].default_value = 1.0
    # a faint glow: in the dark the eyes are the first thing the player sees
    bsdf.inputs["Emission"].default_value = (0.9, 0.8, 0.55, 1)
    bsdf.inputs["Emission Strength"].default_value = 0.35
    return mat


def bake_albedo(obj, mat, size, image_name, path, record):
    """Bakes the procedural base colour into a `size` square texture, writes
    it to `path` (with the record of its inputs) and rewires the material to
    read that file, so the glb refers to a plain texture."""
    scene = bpy.context.scene
    scene.cycles.samples = 1
    # Debian's Blender has no denoiser, and a bake that asks for one comes back black
    scene.cycles.use_denoising = False
    img = bpy.data.images.new(image_name, size, size, alpha=False)
    nt = mat.node_tree
    tex = nt.nodes.new("ShaderNodeTexImage")
    tex.image = img
    nt.nodes.active = tex
    # Cycles wants a target in every material of the object: the others
    # (the eyes) lend the same image for the bake and give it back after
    lent = []
    for m in obj.data.materials:
        if m is not mat:
            n = m.node_tree.nodes.new("ShaderNodeTexImage")
            n.image = img
            m.node_tree.nodes.active = n
            lent.append((m, n))
    bpy.ops.object.select_all(action='DESELECT')
    obj.select_set(True)
    bpy.context.view_layer.objects.active = obj
    scene.render.bake.use_pass_direct = False
    scene.render.bake.use_pass_indirect = False
    scene.render.bake.margin = 4
    bpy.ops.object.bake(type='DIFFUSE', pass_filter={'COLOR'}, use_clear=True)
    save_png(img, path, record)
    for m, n in lent:
        m.node_tree.nodes.remove(n)
    bsdf = nt.nodes["Principled BSDF"]
    for link in list(bsdf.inputs["Base Color"].links):
        nt.links.remove(link)
    nt.links.new(tex.outputs["Color"], bsdf.inputs["Base Color"])
    return img


def save_png(img, path, record):
    """The baked image as an 8-bit RGB PNG with the record in it, then the
    image re-read from that file so the exporter points at it."""
    import numpy as np
    import pngio
    w, h = img.size
    px = np.array(img.pixels[:], dtype=np.float32).reshape(h, w, 4)[::-1, :, :3]
    pngio.write(path, np.clip(px * 255.0 + 0.5, 0, 255).astype(np.uint8), record)
    img.filepath = path
    img.source = 'FILE'
    img.reload()


# What the figures' glb files need of the exporter over the shared defaults:
# the skin, every clip sampled at each key, the armature not applied.
EXPORT = dict(export_apply=False, export_tangents=False, export_animations=True,
              export_frame_range=False, export_force_sampling=True, export_nla_strips=True,
              export_def_bones=False, export_skins=True, export_all_influences=False,
              export_morph=False, export_colors=False, export_optimize_animation_size=True)


def set_node_extras(path, node_name, extras):
    """The shared packer keeps no node extras; the figures' gaits go back onto
    their root node here. Rewrites the glb's JSON chunk, the binary unchanged."""
    import json
    import struct
    with open(path, 'rb') as f:
        data = f.read()
    n = struct.unpack_from('<I', data, 12)[0]
    doc = json.loads(data[20:20 + n].decode('utf-8'))
    rest = data[20 + n:]
    for node in doc.get('nodes', []):
        if node.get('name') == node_name:
            node.setdefault('extras', {}).update(extras)
    text = json.dumps(doc, sort_keys=True, separators=(',', ':')).encode('utf-8')
    text += b' ' * ((4 - len(text) % 4) % 4)
    body = struct.pack('<I', len(text)) + b'JSON' + text + rest
    with open(path, 'wb') as f:
        f.write(struct.pack('<4sII', b'glTF', 2, 12 + len(body)) + body)
