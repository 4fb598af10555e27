# The drawn static set and the colliders agree, without Blender: every solid static collider the
# set draws (tools/art/sets/families.py) is covered by drawn triangles on each face a player can
# see, and every triangle of a shell batch (walls, floors, ground, roofs) lies on a collider, so
# nothing drawn can be walked through and nothing solid is invisible.
#   python3 tools/art/sets/check_cover.py      (exit 1 and the offenders when they disagree)
import glob
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from sets import families, scene  # noqa: E402

TOL = 0.05      # metres between a collider's face and the drawn surface over it
STEP = 0.5      # spacing of the points sampled on each collider face
CELL = 1.0      # the spatial index of triangles


def glb_triangles(path):
    """The triangles of the glb's meshes in game axes (the loader mirrors glTF's x)."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'glTF':
        raise ValueError('%s is not a glb' % path)
    n = struct.unpack_from('<I', data, 12)[0]
    doc = json.loads(data[20:20 + n])
    bin_at = 20 + n
    blen = struct.unpack_from('<I', data, bin_at)[0]
    blob = data[bin_at + 8:bin_at + 8 + blen]

    def read(acc_index):
        acc = doc['accessors'][acc_index]
        view = doc['bufferViews'][acc['bufferView']]
        comps = {'SCALAR': 1, 'VEC2': 2, 'VEC3': 3, 'VEC4': 4}[acc['type']]
        fmt = {5126: 'f', 5125: 'I', 5123: 'H', 5121: 'B'}[acc['componentType']]
        size = struct.calcsize(fmt)
        stride = view.get('byteStride') or size * comps
        base = view.get('byteOffset', 0) + acc.get('byteOffset', 0)
        return [struct.unpack_from('<%d%s' % (comps, fmt), blob, base + i * stride) for i in range(acc['count'])]

    tris = []
    for m in doc['meshes']:
        for prim in m['primitives']:
            if 'TEXCOORD_1' not in prim['attributes']:
                raise ValueError('%s has no second UV set for its light map' % path)
            uv = read(prim['attributes']['TEXCOORD_1'])
            if any(not (-1e-4 <= c <= 1 + 1e-4) for t in uv for c in t):
                raise ValueError('%s: its light-map UVs leave the unit square' % path)
            pos = [(-p[0], p[1], p[2]) for p in read(prim['attributes']['POSITION'])]
            idx = [i[0] for i in read(prim['indices'])] if 'indices' in prim else list(range(len(pos)))
            tris += [(pos[idx[i]], pos[idx[i + 1]], pos[idx[i + 2]]) for i in range(0, len(idx) - 2, 3)]
    return tris


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def point_triangle(p, t):
    """Distance from p to triangle t (closest point by Voronoi regions)."""
    a, b, c = t
    ab, ac, ap = _sub(b, a), _sub(c, a), _sub(p, a)
    d1, d2 = _dot(ab, ap), _dot(ac, ap)
    if d1 <= 0 and d2 <= 0:
        q = a
    else:
        bp = _sub(p, b)
        d3, d4 = _dot(ab, bp), _dot(ac, bp)
        cp = _sub(p, c)
        d5, d6 = _dot(ab, cp), _dot(ac, cp)
        vc, vb, va = d1 * d4 - d3 * d2, d5 * d2 - d1 * d6, d3 * d6 - d5 * d4
        if d3 >= 0 and d4 <= d3:
            q = b
        elif d6 >= 0 and d5 <= d6:
            q = c
        elif vc <= 0 and d1 >= 0 and d3 <= 0:
            v = d1 / (d1 - d3)
            q = tuple(a[i] + v * ab[i] for i in range(3))
        elif vb <= 0 and d2 >= 0 and d6 <= 0:
            w = d2 / (d2 - d6)
            q = tuple(a[i] + w * ac[i] for i in range(3))
        elif va <= 0 and d4 - d3 >= 0 and d5 - d6 >= 0:
            w = (d4 - d3) / ((d4 - d3) + (d5 - d6))
            q = tuple(b[i] + w * (c[i] - b[i]) for i in range(3))
        else:
            den = va + vb + vc
            if abs(den) < 1e-18:
                q = a  # a degenerate sliver
            else:
                v, w = vb / den, vc / den
                q = tuple(a[i] + ab[i] * v + ac[i] * w for i in range(3))
    return math.sqrt(sum((p[i] - q[i]) ** 2 for i in range(3)))


class TriangleIndex:
    def __init__(self, tris):
        self.cells = {}
        for t in tris:
            lo = [math.floor((min(p[k] for p in t) - TOL) / CELL) for k in range(3)]
            hi = [math.floor((max(p[k] for p in t) + TOL) / CELL) for k in range(3)]
            for x in range(lo[0], hi[0] + 1):
                for y in range(lo[1], hi[1] + 1):
                    for z in range(lo[2], hi[2] + 1):
                        self.cells.setdefault((x, y, z), []).append(t)

    def near(self, p, tol=TOL):
        key = tuple(math.floor(p[k] / CELL) for k in range(3))
        return any(point_triangle(p, t) <= tol for t in self.cells.get(key, ()))


def uncovered(colliders, chosen, index):
    """The chosen colliders with a visible face point farther than TOL from any drawn triangle,
    as (name, point)."""
    bad = []
    for box in chosen:
        for _, _, p, n in box.face_points(STEP):
            if not box.hidden(p, n, colliders) and not index.near(p):
                bad.append((box.name, p))
                break
    return bad


def stray(tris, colliders):
    """Shell triangles whose centre lies on no collider, as (centre)."""
    bad = []
    for t in tris:
        c = tuple(sum(p[k] for p in t) / 3 for k in range(3))
        if not any(b.distance_within(c, TOL) <= TOL for b in colliders):
            bad.append(c)
    return bad


def check(chapter, models):
    """The problems of one chapter's set, as lines."""
    colliders, _, _ = scene.walk(chapter)
    solid = [b for b in colliders if scene.solid(b)]
    chosen = [b for b in solid if families.classify(chapter, b) is not None]
    all_tris, shell, lines = [], [], []
    for path in sorted(glob.glob(os.path.join(models, 'set_%s_*.glb' % chapter))):
        fam = os.path.basename(path)[len('set_%s_' % chapter):-4]
        if fam not in families.FAMILIES:
            continue  # set_game2_* is not set_game_*
        try:
            tris = glb_triangles(path)
        except (ValueError, KeyError, IndexError, struct.error) as e:
            lines.append('%s: %s' % (chapter, e))
            continue
        all_tris += tris
        if families.FAMILIES[fam][1]:
            shell += tris
    if not chosen:
        lines.append('%s: the static set draws no collider' % chapter)
    for name, p in uncovered(solid, chosen, TriangleIndex(all_tris)):
        lines.append('%s: collider "%s" is not drawn near (%.2f, %.2f, %.2f)' % ((chapter, name) + p))
    for c in stray(shell, solid)[:20]:
        lines.append('%s: a wall or floor is drawn where no collider is, at (%.2f, %.2f, %.2f)' % ((chapter,) + c))
    return lines


def main():
    models = os.path.join(scene.ROOT, 'assets', 'models')
    lines = []
    for chapter in sorted(scene.CHAPTERS):
        lines += check(chapter, models)
    for line in lines:
        print(line)
    if lines:
        print('rebuild the set: blender -b --factory-startup --python tools/art/static_set.py')
        return 1
    print('static sets cover their colliders')
    return 0


if __name__ == '__main__':
    sys.exit(main())
