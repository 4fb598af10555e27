# The drawn static set of a chapter: the house's walls, floors, ceilings, stairs and roofs, or
# the grounds' terrain, fences, river, dock and bridge, made from the scene's own colliders (the
# scene JSON is the one truth for geometry), batched by material into
# assets/models/set_CHAPTER_FAMILY.glb, one mesh each, placed by the scene at the origin. The
# walls are the scene's wall segments, so its doorways and windows are real openings; frames,
# skirting and beams are added around them. Every mesh keeps a second UV set, non-overlapping,
# for the chapter's light map.
#   blender -b --factory-startup --python tools/art/static_set.py -- [game|game2 ...]
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import _path  # noqa: E402,F401

import bmesh  # noqa: E402
import bpy  # noqa: E402

import blend  # noqa: E402
import export  # noqa: E402
import mesh  # noqa: E402
import record  # noqa: E402
import surface  # noqa: E402
from sets import families, scene  # noqa: E402
from sets.families import FAMILIES  # noqa: E402

SCRIPT = 'tools/art/static_set.py'
SETS = ['tools/art/sets/__init__.py', 'tools/art/sets/scene.py', 'tools/art/sets/families.py']
SKIRT_H, SKIRT_D = 0.10, 0.02    # skirting board, metres
CASING_W, CASING_D = 0.07, 0.02  # door and window frames
BEAM_W, BEAM_H, BEAM_STEP = 0.14, 0.16, 1.6
BALUSTER, BALUSTER_STEP = 0.04, 0.12


def _add(v, w, k=1.0):
    return tuple(v[i] + k * w[i] for i in range(3))


class Batch:
    """Quads of one family in game axes, each with its outward normal."""

    def __init__(self):
        self.quads = []

    def quad(self, pts):
        self.quads.append(pts)

    def cuboid(self, centre, axes, skip=()):
        """The faces of an oriented box; `skip`: (axis, sign) faces left out (buried)."""
        for i in range(3):
            j, k = (i + 1) % 3, (i + 2) % 3
            for s in (-1, 1):
                if (i, s) in skip:
                    continue
                c = _add(centre, axes[i], s)
                p = [_add(_add(c, axes[j], a), axes[k], b) for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
                # counter-clockwise about the outward normal once mirrored into Blender's axes
                self.quads.append(p[::-1] if s > 0 else p)

    def slab(self, lo, hi):
        """An axis-aligned box between two corners."""
        c = tuple((lo[i] + hi[i]) / 2 for i in range(3))
        h = [(hi[i] - lo[i]) / 2 for i in range(3)]
        self.cuboid(c, [(h[0], 0, 0), (0, h[1], 0), (0, 0, h[2])])

    def build(self, name, material):
        bm = bmesh.new()
        for q in self.quads:
            bm.faces.new([bm.verts.new(mesh.bl(p)) for p in q])
        me = bpy.data.meshes.new(name)
        bm.to_mesh(me)
        bm.free()
        ob = bpy.data.objects.new(name, me)
        bpy.context.collection.objects.link(ob)
        me.materials.append(material)
        return ob


_FACES = [(i, s) for i in range(3) for s in (-1, 1)]


def _other_face(box):
    """The one face of a box drawn in another material, as ((axis, sign), family): the outer
    face of the house's outside walls is plaster, the underside of an upper floor is the
    ceiling of the room below."""
    if families.OUTER.match(box.name):
        lo, hi = box.lo_hi()
        across = 2 if hi[0] - lo[0] >= hi[2] - lo[2] else 0
        side = {'N': 1, 'S': -1, 'E': 1, 'W': -1}[box.name[4]]  # north is +z, east +x
        axis = max(range(3), key=lambda i: abs(box.axes[i][across]))
        return (axis, side if box.axes[axis][across] > 0 else -side), 'plaster'
    if families.UPPER_FLOOR.match(box.name):
        axis = max(range(3), key=lambda i: abs(box.axes[i][1]))
        return (axis, -1 if box.axes[axis][1] > 0 else 1), 'plaster'
    return None


def _stands_on(p, floor):
    """Whether point p (a fixture's centre) stands on the floor box, within a storey."""
    lo, hi = floor.lo_hi()
    return lo[0] <= p[0] <= hi[0] and lo[2] <= p[2] <= hi[2] and hi[1] <= p[1] <= hi[1] + 1.5


def _is_axis_aligned(box):
    return all(sum(1 for c in a if abs(c) > 1e-6) <= 1 for a in box.axes)


def _floor_under(p, floors):
    """The top of the highest floor collider under point p (None: none)."""
    best = None
    for f in floors:
        lo, hi = f.lo_hi()
        if lo[0] - 0.05 <= p[0] <= hi[0] + 0.05 and lo[2] - 0.05 <= p[2] <= hi[2] + 0.05 and hi[1] <= p[1] + 0.05:
            best = hi[1] if best is None else max(best, hi[1])
    return best


def _wall_trims(box, trim, floors, others):
    """Skirting along the foot of each room-side face of a wall segment, and casings around the
    segment's free ends and its free underside (the jambs and heads of doorways and windows)."""
    if not _is_axis_aligned(box):
        return
    lo, hi = box.lo_hi()
    size = [hi[k] - lo[k] for k in range(3)]
    run = 0 if size[0] >= size[2] else 2   # along the wall
    across = 2 - run
    if size[run] < 0.05 or size[across] > 0.6:
        return
    mid = [(lo[k] + hi[k]) / 2 for k in range(3)]
    floor = _floor_under((mid[0], lo[1] + 0.02, mid[2]), floors)
    for s in (-1, 1):
        face = hi[across] if s > 0 else lo[across]
        out = face + s * SKIRT_D
        if floor is not None and abs(lo[1] - floor) < 0.25 and size[1] > 1.0:
            a, b = list(lo), list(hi)
            a[1], b[1] = max(lo[1], floor), max(lo[1], floor) + SKIRT_H
            a[across], b[across] = min(face, out), max(face, out)
            trim.slab(a, b)
        for e in (-1, 1):   # jambs: the ends of the segment that stand free
            end = hi[run] if e > 0 else lo[run]
            probe = list(mid)
            probe[run] = end + e * 0.02
            if any(o is not box and o.distance(probe) < 1e-4 for o in others) or size[1] < 0.3:
                continue
            a, b = list(lo), list(hi)
            a[run], b[run] = (end - CASING_W, end) if e > 0 else (end, end + CASING_W)
            a[across], b[across] = min(face, face + s * CASING_D), max(face, face + s * CASING_D)
            trim.slab(a, b)
        if floor is not None and lo[1] - floor > 0.5:   # head of an opening
            a, b = list(lo), list(hi)
            a[1], b[1] = lo[1], lo[1] + CASING_W
            a[across], b[across] = min(face, face + s * CASING_D), max(face, face + s * CASING_D)
            trim.slab(a, b)


def _beams(box, beams):
    """Beams under a ceiling, across its shorter span."""
    if not _is_axis_aligned(box):
        return
    lo, hi = box.lo_hi()
    along = 0 if hi[0] - lo[0] >= hi[2] - lo[2] else 2  # beams are laid across this axis
    n = int((hi[along] - lo[along]) / BEAM_STEP)
    for i in range(1, n + 1):
        x = lo[along] + (hi[along] - lo[along]) * i / (n + 1)
        a, b = list(lo), list(hi)
        a[along], b[along] = x - BEAM_W / 2, x + BEAM_W / 2
        a[1], b[1] = lo[1] - BEAM_H, lo[1]
        beams.slab(a, b)


def _open_work(box, batch, kind):
    """A railing or a fence over its solid collider. Stair banisters: a handrail, a bottom rail
    and balusters close enough that the collider reads as what it is. Fences and the dock's
    railings (hundreds of metres): a board panel filling the collider between two posts, a top
    rail and a low rail, so the grounds stay a few thousand triangles; the wood's texture
    draws the boards."""
    h = box.half
    run = 0 if h[0] >= h[2] else 2
    other = 2 - run
    u = [box.unit(i) for i in range(3)]
    top = _add(box.centre, box.axes[1])
    foot = _add(box.centre, box.axes[1], -1)

    def part(c, hr, hh, ho):
        batch.cuboid(c, [tuple(u[run][k] * hr for k in range(3)), tuple(u[1][k] * hh for k in range(3)),
                         tuple(u[other][k] * ho for k in range(3))])

    if kind == 'banister':
        part(_add(top, u[1], -0.03), h[run], 0.03, h[other])
        part(_add(foot, u[1], 0.04), h[run], 0.04, h[other] * 0.6)
        n = max(1, int(2 * h[run] / BALUSTER_STEP))
        for i in range(n):
            x = -h[run] + (i + 0.5) * 2 * h[run] / n
            part(_add(box.centre, u[run], x), BALUSTER / 2, h[1] - 0.03, h[other] * 0.5)
        return
    part(box.centre, h[run], h[1] - 0.02, h[other] * 0.5)      # the boards
    for y in (h[1] - 0.08, -h[1] + 0.3):                         # rails on both faces
        part(_add(box.centre, u[1], y), h[run], 0.05, h[other])
    for e in (-1, 1):                                            # posts at the ends
        part(_add(box.centre, u[run], e * (h[run] - 0.07)), 0.07, h[1], h[other] + 0.02)


def _finish(ob, name):
    """mesh.finish for a batch: its faces are already wound outward, and many are open (a wall
    face without the buried ones behind it), where turning faces by the mesh's shape would
    guess wrong; so only triangulate and name it."""
    ob.name = name
    ob.data.name = 'mesh'
    bm = bmesh.new()
    bm.from_mesh(ob.data)
    bmesh.ops.remove_doubles(bm, verts=bm.verts, dist=1e-5)
    bmesh.ops.triangulate(bm, faces=bm.faces, quad_method='BEAUTY', ngon_method='BEAUTY')
    bm.to_mesh(ob.data)
    bm.free()
    return ob


def _light_uv(ob):
    """The second UV set, laid out without overlaps for the light map bake."""
    me = ob.data
    me.uv_layers.new(name='lightmap')
    me.uv_layers.active_index = 1
    bpy.context.view_layer.objects.active = ob
    ob.select_set(True)
    bpy.ops.object.mode_set(mode='EDIT')
    bpy.ops.mesh.select_all(action='SELECT')
    bpy.ops.uv.smart_project(angle_limit=math.radians(66), island_margin=0.004)
    bpy.ops.object.mode_set(mode='OBJECT')
    me.uv_layers.active_index = 0


def make(chapter):
    blend.reset()
    colliders, drawn, _ = scene.walk(chapter)
    solid = [b for b in colliders if scene.solid(b)]
    batches = {}
    sources = set()
    fixtures = [b for b in colliders if re.search(r'/(Bathtub|Toilet|Sink)\.json$', b.source)]
    wet = [b.centre for b in fixtures]
    sources.update(b.source for b in fixtures)
    for box in solid:
        fam = families.classify(chapter, box)
        if fam is None:
            continue
        if fam == 'floorboards' and any(_stands_on(p, box) for p in wet):
            fam = 'tiles'  # the bathroom's floor, and the kitchen's by its name
        sources.add(box.source)
        bat = batches.setdefault(fam, Batch())
        if fam in ('banister', 'fence', 'railing'):
            _open_work(box, bat, fam)
            continue
        skip = box.buried_faces(solid)
        other = _other_face(box)
        if other is not None:
            face, fam2 = other
            batches.setdefault(fam2, Batch()).cuboid(
                box.centre, box.axes, skip=[f for f in _FACES if f != face] + skip)
            skip = skip + [face]
        bat.cuboid(box.centre, box.axes, skip=skip)
    floors = [b for b in solid if families.classify(chapter, b) in ('floorboards', 'tiles', 'concrete', 'wood', 'dirt')]
    walls = [b for b in solid if families.classify(chapter, b) in ('wallpaper', 'concrete', 'plaster', 'wood')
             and b.name.startswith('Wall')]
    if chapter == 'game':
        trim, beams = batches.setdefault('trim', Batch()), batches.setdefault('beams', Batch())
        for b in walls:
            _wall_trims(b, trim, floors, solid)
        for b in solid:
            if b.name.startswith('Ceil') or families.UPPER_FLOOR.match(b.name):
                _beams(b, beams)
    for n, box in enumerate(b for b in drawn if families.drawn_only(chapter, b)):
        fam = families.drawn_only(chapter, box)
        sources.add(box.source)
        if fam == 'gravel':
            # paths are a skin on the ground and cross each other: only their tops, each a
            # few mm above the last, so no two are in one plane
            top = _add(box.centre, box.unit(1), n * 0.003)
            batches.setdefault(fam, Batch()).cuboid(top, box.axes, skip=[f for f in _FACES if f != (1, 1)])
        else:
            batches.setdefault(fam, Batch()).cuboid(box.centre, box.axes)
    written = []
    for fam in sorted(batches):
        if not batches[fam].quads:
            continue
        blend.reset()
        name = 'set_%s_%s' % (chapter, fam)
        command = 'blender -b --factory-startup --python %s -- %s' % (SCRIPT, chapter)
        rec = record.Record(command, [SCRIPT] + SETS + sorted(sources))
        matname, _ = FAMILIES[fam]
        alpha = {'glass': 0.35, 'water': 0.8}.get(fam)
        ob = batches[fam].build(name, surface.material(matname, alpha=alpha))
        ob = _finish(ob, name)
        for m in surface.sets_used():
            rec.add_file('tools/art/materials/%s.py' % m)
        mesh.box_uv(ob)
        _light_uv(ob)
        export.glb_file(ob, name, rec.as_json())
        written.append((name, len(ob.data.polygons)))
    for name, tris in written:
        print('wrote assets/models/%s.glb (%d triangles)' % (name, tris))


def main():
    for chapter in blend.pick(blend.args(), sorted(scene.CHAPTERS)):
        make(chapter)


main()
