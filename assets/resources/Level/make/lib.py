# Building blocks for the chapter-1 house: boxes, walls with openings, floors, lights.
# Every piece is a scene object dict in the engine's scene format.
import json

WALL_T = 0.2      # interior walls
EXT_T = 0.3       # outer walls
DOOR_W = 1.4      # doorway width (the player's capsule is 1 m across)
DOOR_H = 2.3


def r(v):
    v = round(float(v), 3)
    return 0.0 if v == 0 else v


def vec(v):
    return [r(x) for x in v]


def col(c):
    c = list(c)
    if len(c) == 3:
        c = c + [1]
    return [r(x) for x in c]


def scale_col(c, k):
    return [c[0] * k, c[1] * k, c[2] * k]


def obj(name=None, pos=None, rot=None, scale=None, comps=None, children=None, static=None,
        tag=None, layer=None, active=None, prefab=None, comment=None):
    o = {}
    if prefab:
        o['prefab'] = prefab
    if name:
        o['name'] = name
    if comment:
        o['comment'] = comment
    if tag:
        o['tag'] = tag
    if layer:
        o['layer'] = layer
    if active is not None:
        o['active'] = active
    if static is not None:
        o['static'] = static
    if pos is not None:
        o['position'] = vec(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o['rotation'] = vec(rot)
    if scale is not None:
        o['scale'] = vec(scale)
    if comps:
        o['components'] = comps
    if children:
        o['children'] = children
    return o


def mr(prim, color, emission=None):
    c = {'type': 'MeshRenderer', 'primitive': prim, 'color': col(color)}
    if emission:
        c['emission'] = col(emission)
    return c


def boxc(size=None, center=None, trigger=False):
    c = {'type': 'BoxCollider'}
    if size is not None:
        c['size'] = vec(size)
    if center is not None:
        c['center'] = vec(center)
    if trigger:
        c['isTrigger'] = True
    return c


def block(name, center, size, color, static=True, solid=True, rot=None, emission=None,
          prim='cube', layer=None, tag=None):
    """A drawn box (or other primitive scaled to `size`) with a matching solid collider."""
    comps = [mr(prim, color, emission)]
    if solid:
        if prim == 'cylinder':
            comps.append(boxc([1, 2, 1]))
        elif prim == 'sphere':
            comps.append({'type': 'SphereCollider', 'radius': 0.5})
        else:
            comps.append(boxc())
    sc = list(size)
    if prim == 'cylinder':
        sc = [size[0], size[1] / 2.0, size[2]]
    return obj(name, center, rot, sc, comps, static=static if static else None, layer=layer,
               tag=tag)


def deco(name, center, size, color, rot=None, emission=None, prim='cube'):
    """Drawn only: small details that nobody walks into."""
    return block(name, center, size, color, static=False, solid=False, rot=rot,
                 emission=emission, prim=prim)


def group(name, children, pos=None, rot=None, comment=None, static=None):
    return obj(name, pos, rot, None, None, children, comment=comment, static=static)


def light(name, pos, color, intensity, rng, comps_extra=None, kind='Point'):
    c = [{'type': 'Light', 'lightType': kind, 'color': col(color), 'intensity': r(intensity),
          'range': r(rng)}]
    if comps_extra:
        c += comps_extra
    return obj(name, pos, comps=c)


def trigger_volume(name, center, size, comps, tag=None):
    """A walk-in volume: trigger collider on IgnoreRaycast, nothing drawn."""
    return obj(name, center, None, size, [boxc(trigger=True)] + comps, layer='IgnoreRaycast',
               tag=tag)


class Counter:
    def __init__(self):
        self.n = {}

    def __call__(self, base):
        k = self.n.get(base, 0)
        self.n[base] = k + 1
        return '%s%d' % (base, k)


def wall_x(prefix, z, x0, x1, y0, y1, color, openings=(), t=WALL_T, fill=None):
    """A wall along X at z from x0 to x1. openings: (a, b, bottom, top) in x and height."""
    out = []
    ops = sorted(openings)
    xs = x0
    k = 0
    for (a, b, lo, hi) in ops:
        if a > xs + 1e-6:
            out.append(block('%s_%d' % (prefix, k), [(xs + a) / 2, (y0 + y1) / 2, z],
                             [a - xs, y1 - y0, t], color))
            k += 1
        if lo > y0 + 1e-6:
            out.append(block('%s_%d' % (prefix, k), [(a + b) / 2, (y0 + lo) / 2, z],
                             [b - a, lo - y0, t], fill or color))
            k += 1
        if hi < y1 - 1e-6:
            out.append(block('%s_%d' % (prefix, k), [(a + b) / 2, (hi + y1) / 2, z],
                             [b - a, y1 - hi, t], color))
            k += 1
        xs = b
    if x1 > xs + 1e-6:
        out.append(block('%s_%d' % (prefix, k), [(xs + x1) / 2, (y0 + y1) / 2, z],
                         [x1 - xs, y1 - y0, t], color))
    return out


def wall_z(prefix, x, z0, z1, y0, y1, color, openings=(), t=WALL_T, fill=None):
    """A wall along Z at x from z0 to z1. openings: (a, b, bottom, top) in z and height."""
    out = []
    ops = sorted(openings)
    zs = z0
    k = 0
    for (a, b, lo, hi) in ops:
        if a > zs + 1e-6:
            out.append(block('%s_%d' % (prefix, k), [x, (y0 + y1) / 2, (zs + a) / 2],
                             [t, y1 - y0, a - zs], color))
            k += 1
        if lo > y0 + 1e-6:
            out.append(block('%s_%d' % (prefix, k), [x, (y0 + lo) / 2, (a + b) / 2],
                             [t, lo - y0, b - a], fill or color))
            k += 1
        if hi < y1 - 1e-6:
            out.append(block('%s_%d' % (prefix, k), [x, (hi + y1) / 2, (a + b) / 2],
                             [t, y1 - hi, b - a], color))
            k += 1
        zs = b
    if z1 > zs + 1e-6:
        out.append(block('%s_%d' % (prefix, k), [x, (y0 + y1) / 2, (zs + z1) / 2],
                         [t, y1 - y0, z1 - zs], color))
    return out


def slab(name, x0, x1, z0, z1, ytop, color, thick=0.2, holes=()):
    """A floor/ceiling slab with rectangular holes (x0, x1, z0, z1), cut into boxes."""
    xs = sorted(set([x0, x1] + [h[0] for h in holes] + [h[1] for h in holes]))
    zs = sorted(set([z0, z1] + [h[2] for h in holes] + [h[3] for h in holes]))
    xs = [x for x in xs if x0 - 1e-6 <= x <= x1 + 1e-6]
    zs = [z for z in zs if z0 - 1e-6 <= z <= z1 + 1e-6]
    cells = []
    for i in range(len(xs) - 1):
        for j in range(len(zs) - 1):
            cx = (xs[i] + xs[i + 1]) / 2
            cz = (zs[j] + zs[j + 1]) / 2
            inside = any(h[0] <= cx <= h[1] and h[2] <= cz <= h[3] for h in holes)
            cells.append((i, j, not inside))
    # Merge runs along z per column to keep the box count low.
    out = []
    k = 0
    for i in range(len(xs) - 1):
        j = 0
        while j < len(zs) - 1:
            if not [c for c in cells if c[0] == i and c[1] == j][0][2]:
                j += 1
                continue
            j1 = j
            while j1 + 1 < len(zs) - 1 and [c for c in cells if c[0] == i and c[1] == j1 + 1][0][2]:
                j1 += 1
            out.append(block('%s_%d' % (name, k), [(xs[i] + xs[i + 1]) / 2, ytop - thick / 2,
                                                  (zs[j] + zs[j1 + 1]) / 2],
                             [xs[i + 1] - xs[i], thick, zs[j1 + 1] - zs[j]], color))
            k += 1
            j = j1 + 1
    return out


def dump_scene(scene, path):
    """One object per line below the top level, so diffs stay readable."""
    def enc(o, depth):
        if depth >= 2 or 'children' not in o:
            return json.dumps(o, ensure_ascii=False, separators=(', ', ': '))
        head = {k: v for k, v in o.items() if k != 'children'}
        s = json.dumps(head, ensure_ascii=False, separators=(', ', ': '))[:-1]
        pad = '  ' * (depth + 2)
        kids = (',\n' + pad).join(enc(c, depth + 1) for c in o['children'])
        return s + ', "children": [\n' + pad + kids + ']}'
    lines = ['{"settings": ' + json.dumps(scene['settings'], ensure_ascii=False) + ',',
             ' "objects": [']
    objs = scene['objects']
    for i, o in enumerate(objs):
        lines.append('  ' + enc(o, 0) + (',' if i + 1 < len(objs) else ''))
    lines.append(' ]}')
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


def dump_prefab(p, path):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(json.dumps(p, ensure_ascii=False, indent=1) + '\n')


# Doors: the object's origin is the hinge; the leaf runs along its local +X.
def door(name, hinge, yaw, width=DOOR_W, color=(0.26, 0.17, 0.1), comps=(), comment=None,
         height=DOOR_H, knob=(0.6, 0.5, 0.25)):
    w = width - 0.04
    leaf = deco('Leaf', [w / 2, height / 2, 0], [w, height - 0.02, 0.06], list(color))
    panel1 = deco('PanelTop', [w / 2, height * 0.72, 0.035], [w * 0.7, height * 0.3, 0.01],
                  [c * 0.8 for c in color])
    panel2 = deco('PanelLow', [w / 2, height * 0.3, 0.035], [w * 0.7, height * 0.35, 0.01],
                  [c * 0.8 for c in color])
    k1 = deco('KnobFront', [w - 0.12, 1.0, 0.06], [0.06, 0.06, 0.06], list(knob))
    k2 = deco('KnobBack', [w - 0.12, 1.0, -0.06], [0.06, 0.06, 0.06], list(knob))
    c = [boxc([w, height - 0.02, 0.07], [w / 2, height / 2, 0])] + list(comps)
    return obj(name, hinge, [0, yaw, 0], None, c, [leaf, panel1, panel2, k1, k2], comment=comment)


