# A chapter's scene as world-space boxes, without Blender: the static set script draws from it
# and the coverage check (tools/art/sets/check_cover.py) compares the drawn set against it, so
# both read the colliders the same way. Pure python: `make test` runs it without Blender.
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..', '..'))
CHAPTERS = {'game': 'assets/scenes/game.json', 'game2': 'assets/scenes/game2.json'}


def _rot(deg):
    """Euler degrees as the scenes write them (z, then x, then y) as a 3x3 matrix in game axes;
    the same composition as lib/mesh.py's _turning, before its change of axes."""
    x, y, z = (math.radians(a) for a in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))
    return _mul(_mul(ry, rx), rz)


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))


def _apply(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


class Box:
    """An oriented box in world space: centre and three half-axis vectors."""

    def __init__(self, name, path, centre, axes, comps, static, source):
        self.name, self.path, self.centre, self.axes = name, path, centre, axes
        self.comps, self.static, self.source = comps, static, source  # source: the file it is from
        self.half = [math.sqrt(sum(c * c for c in a)) for a in axes]
        self._units = [tuple(c / (h or 1.0) for c in a) for a, h in zip(axes, self.half)]
        pts = [self.corner((a, b, c)) for a in (-1, 1) for b in (-1, 1) for c in (-1, 1)]
        self._bounds = ([min(p[k] for p in pts) for k in range(3)], [max(p[k] for p in pts) for k in range(3)])

    def unit(self, i):
        return self._units[i]

    def corner(self, s):
        return tuple(self.centre[k] + sum(s[i] * self.axes[i][k] for i in range(3)) for k in range(3))

    def local(self, p):
        """p in the box's frame, each coordinate in units of the half size (|x| <= 1 inside)."""
        d = [p[k] - self.centre[k] for k in range(3)]
        out = []
        for i in range(3):
            h = self.half[i]
            u = self.unit(i)
            out.append(sum(d[k] * u[k] for k in range(3)) / h if h > 0 else 0.0)
        return out

    def distance(self, p):
        """Distance from p to the solid box (0 inside)."""
        return self.distance_within(p, math.inf)

    def distance_within(self, p, tol):
        """distance(p), or inf when p is farther than tol from the box's bounds (cheap)."""
        lo, hi = self._bounds
        if not all(lo[k] - tol <= p[k] <= hi[k] + tol for k in range(3)):
            return math.inf
        d = [p[k] - self.centre[k] for k in range(3)]
        s = 0.0
        for i in range(3):
            u = self.unit(i)
            q = abs(sum(d[k] * u[k] for k in range(3))) - self.half[i]
            s += max(q, 0.0) ** 2
        return math.sqrt(s)

    def lo_hi(self):
        return self._bounds

    def face_points(self, step=0.5):
        """Points on each face, a few cm in from its edges, as (axis, sign, point, outward
        normal): what the set culls and the coverage check samples by."""
        h = self.half
        for i in range(3):
            j, k = (i + 1) % 3, (i + 2) % 3
            nj = max(1, min(12, math.ceil(2 * h[j] / step)))
            nk = max(1, min(12, math.ceil(2 * h[k] / step)))
            uj, uk, ui = self._units[j], self._units[k], self._units[i]
            for s in (-1, 1):
                for a in range(nj):
                    for b in range(nk):
                        fj = (-1 + (2 * a + 1) / nj) * max(h[j] - 0.03, 0)
                        fk = (-1 + (2 * b + 1) / nk) * max(h[k] - 0.03, 0)
                        p = tuple(self.centre[q] + s * h[i] * ui[q] + fj * uj[q] + fk * uk[q] for q in range(3))
                        yield i, s, p, tuple(s * ui[q] for q in range(3))

    def hidden(self, p, n, others):
        """A face point no one sees: just outside the face it is inside another collider."""
        q = tuple(p[i] + n[i] * 0.01 for i in range(3))
        return any(o is not self and o.distance_within(q, 0.0) == 0.0 for o in others)

    def buried_faces(self, others):
        """The faces (axis, sign) whose every sample point is hidden by other colliders."""
        seen = set()
        faces = set()
        for i, s, p, n in self.face_points():
            faces.add((i, s))
            if (i, s) not in seen and not self.hidden(p, n, others):
                seen.add((i, s))
        return sorted(faces - seen)


def _load(rel):
    with open(os.path.join(ROOT, rel), encoding='utf-8') as f:
        return json.load(f)


def walk(chapter):
    """(colliders, drawn, files): every BoxCollider and every cube MeshRenderer of the chapter
    as world boxes, and the repo files read (the scene and the prefabs it instances)."""
    scene = CHAPTERS[chapter]
    files = {scene}
    colliders, drawn = [], []

    def visit(o, path, m, t, static, source):
        if 'prefab' in o:
            rel = 'assets/resources/%s.json' % o['prefab']
            files.add(rel)
            source = rel
            base = _load(rel)
            merged = dict(base)
            for k in ('name', 'position', 'rotation', 'scale', 'static'):
                if k in o:
                    merged[k] = o[k]
            o = merged
        pos = o.get('position') or [0, 0, 0]
        rot = _rot(o.get('rotation') or [0, 0, 0])
        sc = o.get('scale') or [1, 1, 1]
        local = tuple(tuple(rot[i][j] * sc[j] for j in range(3)) for i in range(3))
        wm = _mul(m, local)
        wt = tuple(t[k] + _apply(m, pos)[k] for k in range(3))
        static = static or bool(o.get('static'))
        name = o.get('name', '')
        here = path + (name,)
        comps = {c.get('type'): c for c in o.get('components', []) or []}
        bc = comps.get('BoxCollider')
        if bc is not None:
            size = bc.get('size') or [1, 1, 1]
            cen = bc.get('center') or [0, 0, 0]
            c = tuple(wt[k] + _apply(wm, cen)[k] for k in range(3))
            axes = [tuple(wm[k][i] * size[i] / 2 for k in range(3)) for i in range(3)]
            colliders.append(Box(name, here, c, axes, comps, static, source))
        mr = comps.get('MeshRenderer')
        if mr is not None and mr.get('primitive') == 'cube':
            axes = [tuple(wm[k][i] / 2 for k in range(3)) for i in range(3)]
            drawn.append(Box(name, here, wt, axes, comps, static, source))
        for ch in o.get('children', []) or []:
            visit(ch, here, wm, wt, static, source)

    ident = ((1, 0, 0), (0, 1, 0), (0, 0, 1))
    for o in _load(scene).get('objects', []):
        visit(o, (), ident, (0, 0, 0), False, scene)
    return colliders, drawn, sorted(files)


def solid(box):
    """A static collider the player bumps into: not a trigger, not a tap target."""
    bc = box.comps['BoxCollider']
    return box.static and not bc.get('isTrigger') and not bc.get('trigger')
