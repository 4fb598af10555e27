# Mesh building in the game's axes. Scripts give positions and sizes as the scenes do (metres,
# +Y up, the front of a prop towards +Z, +X to its right: the engine is left-handed). Blender
# and glTF are right-handed, and the engine's glTF loader mirrors X on the way in; so points go
# into Blender mirrored (game x is Blender -x, game z is Blender -y, game y is Blender z), the
# exporter makes them glTF's (-x, y, z), and the loader gives back the game's (x, y, z).
# finish() turns every face outward again after the mirror. Every part is its own object until
# finish() joins them into one mesh called "mesh" (what `"mesh": "models/NAME.glb#mesh"` names).
import math

import bmesh
import bpy
from mathutils import Matrix, Vector

import surface


def bl(p):
    """A game-axes point as Blender axes (sizes are not mirrored: see box())."""
    return Vector((-p[0], -p[2], p[1]))


def _object(name, bm, material):
    me = bpy.data.meshes.new(name)
    bm.to_mesh(me)
    bm.free()
    ob = bpy.data.objects.new(name, me)
    bpy.context.collection.objects.link(ob)
    if material is not None:
        me.materials.append(material)
    return ob


# Game axes to Blender axes, as a matrix (a mirror: its determinant is -1).
_S = Matrix(((-1, 0, 0), (0, 0, -1), (0, 1, 0)))


def _turning(rot):
    """rot: Euler degrees as the scenes write them (about z, then x, then y, in the engine's
    left-handed sense), as a Blender-axes rotation."""
    r = (Matrix.Rotation(math.radians(rot[1]), 3, 'Y') @ Matrix.Rotation(math.radians(rot[0]), 3, 'X')
         @ Matrix.Rotation(math.radians(rot[2]), 3, 'Z'))
    return (_S @ r @ _S.transposed()).to_4x4()


def _place(ob, center, rot):
    ob.matrix_world = Matrix.Translation(bl(center)) @ _turning(rot)
    return ob


def box(size, center=(0, 0, 0), material=None, bevel=0.0, rot=(0, 0, 0), name='part'):
    """A box of game size (w, h, d) around `center`, edges rounded by `bevel` metres."""
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    bmesh.ops.scale(bm, vec=Vector((size[0], size[2], size[1])), verts=bm.verts)
    ob = _place(_object(name, bm, material), center, rot)
    if bevel > 0:
        m = ob.modifiers.new('bevel', 'BEVEL')
        m.width = bevel
        m.segments = 2
        m.limit_method = 'ANGLE'
    return ob


def cylinder(radius, length, center=(0, 0, 0), axis='y', material=None, segments=16,
             bevel=0.0, rot=(0, 0, 0), radius2=None, name='part'):
    """A cylinder (or cone when radius2 differs) along the game axis `axis`."""
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=True, segments=segments, radius1=radius,
                          radius2=radius if radius2 is None else radius2, depth=length)
    # Blender's cone runs along its Z, which is the game's Y.
    turn = {'y': Matrix.Identity(3), 'x': Matrix.Rotation(math.pi / 2, 3, 'Y'),
            'z': Matrix.Rotation(math.pi / 2, 3, 'X')}[axis]
    bmesh.ops.rotate(bm, verts=bm.verts, matrix=turn)
    ob = _place(_object(name, bm, material), center, rot)
    if bevel > 0:
        m = ob.modifiers.new('bevel', 'BEVEL')
        m.width = bevel
        m.segments = 2
        m.limit_method = 'ANGLE'
    return ob


def sphere(radius, center=(0, 0, 0), scale=(1, 1, 1), material=None, rings=8, segments=16,
           rot=(0, 0, 0), name='part'):
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=segments, v_segments=rings, radius=radius)
    bmesh.ops.scale(bm, vec=Vector((scale[0], scale[2], scale[1])), verts=bm.verts)
    return _place(_object(name, bm, material), center, rot)


def profile(points, thickness, center=(0, 0, 0), plane='xy', material=None, bevel=0.0,
            rot=(0, 0, 0), name='part'):
    """A flat outline (game-axes 2D points in `plane`, counter-clockwise) extruded by
    `thickness` metres across it: saw blades, key bits, axe heads."""
    bm = bmesh.new()
    verts = []
    for a, b in points:
        p = {'xy': (a, b, 0.0), 'xz': (a, 0.0, b), 'zy': (0.0, b, a)}[plane]
        verts.append(bm.verts.new(bl(p)))
    face = bm.faces.new(verts)
    n = {'xy': (0, 0, 1), 'xz': (0, 1, 0), 'zy': (1, 0, 0)}[plane]
    ext = bmesh.ops.extrude_face_region(bm, geom=[face])
    moved = [e for e in ext['geom'] if isinstance(e, bmesh.types.BMVert)]
    bmesh.ops.translate(bm, vec=bl(n) * thickness, verts=moved)
    bmesh.ops.translate(bm, vec=-bl(n) * thickness / 2, verts=bm.verts)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    ob = _place(_object(name, bm, material), center, rot)
    if bevel > 0:
        m = ob.modifiers.new('bevel', 'BEVEL')
        m.width = bevel
        m.segments = 1
        m.limit_method = 'ANGLE'
    return ob


def box_uv(ob):
    """Box-projected UVs, one UV unit per TILE metres of the face's material in world space, so
    a material's texture has the same size on every prop. Each face takes the plane its normal
    points across."""
    me = ob.data
    tiles = [surface.tile_of(m) if m else 1.0 for m in me.materials] or [1.0]
    bm = bmesh.new()
    bm.from_mesh(me)
    bm.transform(ob.matrix_world)
    layer = bm.loops.layers.uv.verify()
    for f in bm.faces:
        n = f.normal
        tile = tiles[min(f.material_index, len(tiles) - 1)]
        ax = max(range(3), key=lambda i: abs(n[i]))
        for loop in f.loops:
            c = loop.vert.co
            if ax == 0:
                uv = (-c.y if n.x > 0 else c.y, c.z)
            elif ax == 1:
                uv = (c.x if n.y < 0 else -c.x, c.z)
            else:
                uv = (c.x, c.y if n.z > 0 else -c.y)
            loop[layer].uv = (uv[0] / tile, uv[1] / tile)
    bm.transform(ob.matrix_world.inverted())
    bm.to_mesh(me)
    bm.free()


def finish(parts, name, smooth_angle=35.0):
    """Applies every modifier and transform and joins the parts into one object `name` whose
    mesh is "mesh", smooth-shaded below `smooth_angle` degrees. Returns the object; fit() and
    box_uv() come after."""
    for ob in parts:
        bpy.context.view_layer.objects.active = ob
        for m in list(ob.modifiers):
            bpy.ops.object.modifier_apply({'object': ob}, modifier=m.name)
    bpy.ops.object.select_all(action='DESELECT')
    for ob in parts:
        ob.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()
    ob = bpy.context.view_layer.objects.active
    bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
    ob.name = name
    ob.data.name = 'mesh'
    bm = bmesh.new()
    bm.from_mesh(ob.data)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)  # outward, whatever the mirror did
    bmesh.ops.triangulate(bm, faces=bm.faces, quad_method='BEAUTY', ngon_method='BEAUTY')
    bm.to_mesh(ob.data)  # tangents need triangles; the export would split them anyway
    bm.free()
    ob.data.use_auto_smooth = True
    ob.data.auto_smooth_angle = math.radians(smooth_angle)
    for p in ob.data.polygons:
        p.use_smooth = True
    return ob


def bounds(ob):
    """(min, max) of the object's vertices in game axes."""
    pts = [ob.matrix_world @ v.co for v in ob.data.vertices]
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    return (-hi[0], lo[2], -hi[1]), (-lo[0], hi[2], -lo[1])


def fit(ob, size, center, uniform=True):
    """Moves and scales `ob` into the collider box (game size and centre): uniformly until its
    tightest dimension touches the box (items keep their proportions, centred, resting on the
    box's floor), or exactly to the box (furniture fills its collider). Returns the ratio of
    the drawn size to the box per axis."""
    lo, hi = bounds(ob)
    dims = [max(hi[i] - lo[i], 1e-6) for i in range(3)]
    if uniform:
        k = min(size[i] / dims[i] for i in range(3))
        ks = (k, k, k)
    else:
        ks = tuple(size[i] / dims[i] for i in range(3))
    mid = [(lo[i] + hi[i]) / 2 for i in range(3)]
    new_h = dims[1] * ks[1]
    target = (center[0], center[1] - size[1] / 2 + new_h / 2, center[2])
    to_origin = Matrix.Translation(-bl(mid))
    scale = Matrix.Diagonal((ks[0], ks[2], ks[1], 1.0))
    ob.data.transform(Matrix.Translation(bl(target)) @ scale @ to_origin @ ob.matrix_world)
    ob.matrix_world = Matrix.Identity(4)
    return [dims[i] * ks[i] / size[i] for i in range(3)]


def turn(parts, rot, pivot=(0, 0, 0)):
    """Turns parts together about `pivot` (game axes), as _place's rot: an axe leaning in its
    block is built straight and then turned."""
    m = Matrix.Translation(bl(pivot)) @ _turning(rot) @ Matrix.Translation(-bl(pivot))
    for ob in parts:
        ob.matrix_world = m @ ob.matrix_world
    return parts


def hull(length, beam, depth, center=(0, 0, 0), material=None, sections=24, around=12,
         thickness=0.02, name='hull'):
    """An open boat hull along the game's z: sections of a U whose half-width follows
    beam/2 · (1 - (2z/length)^2)^0.6 and whose depth eases towards the ends, a skin of
    `thickness` metres. The top edge is at y = 0 (the gunwale), the keel at -depth."""
    bm = bmesh.new()
    rings = []
    for i in range(sections + 1):
        z = -length / 2 + length * i / sections
        t = max(0.0, 1.0 - (2 * z / length) ** 2)
        half = max(0.004, beam / 2 * t ** 0.6)
        d = depth * (0.55 + 0.45 * t ** 0.5)
        ring = []
        for j in range(around + 1):
            a = math.pi * j / around  # 0 .. π: one gunwale, keel, the other
            p = (half * math.cos(a), -d * math.sin(a) + 0.08 * depth * (1 - t), z)
            ring.append(bm.verts.new(bl(p)))
        rings.append(ring)
    for i in range(sections):
        for j in range(around):
            bm.faces.new((rings[i][j], rings[i + 1][j], rings[i + 1][j + 1], rings[i][j + 1]))
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=0.001)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    ob = _place(_object(name, bm, material), center, (0, 0, 0))
    m = ob.modifiers.new('skin', 'SOLIDIFY')
    m.thickness = thickness
    m.offset = 0
    return ob
