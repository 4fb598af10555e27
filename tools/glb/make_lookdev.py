"""Writes assets/models/lookdev/lookdev.glb: the material test meshes of the lookdev scene.

  checker_quad  a 1 m quad, base-colour texture of 8 x 8 black and white squares
  bumps_quad    grey, with a normal map of 8 vertical ridges (the lit pattern changes)
  flat_quad     the same grey without the normal map (the ridges' control)
  grate_quad    a cut-out: a rust-coloured grate with 4 x 4 square holes, double-sided
  glass_quad    blended: a pale blue pane, 35 % opaque
  crate         a 0.8 m box of two parts: planked sides, a lighter lid (two materials)
  arm           a skinned bar 1.6 m long along the engine's +X on joints "Shoulder" and its
                child "Elbow" (0.8 m out): the lookdev scene bends it at the elbow

Run: python3 tools/glb/make_lookdev.py  (writes the file beside the other models)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from glbwrite import Glb, png_rgba, quad  # noqa: E402

N = 64  # texture size


def image(fn):
    px = bytearray()
    for y in range(N):
        for x in range(N):
            px += bytes(fn(x, y))
    return png_rgba(N, N, px)


def checker(x, y):
    return (235, 235, 235, 255) if (x // 8 + y // 8) % 2 == 0 else (20, 20, 20, 255)


def ridges(x, y):
    # Each ridge's left half leans left, its right half right (tangent-space normals).
    lean = -0.6 if (x % 8) < 4 else 0.6
    nx, nz = lean, math.sqrt(1 - lean * lean)
    return (int((nx * 0.5 + 0.5) * 255), 128, int((nz * 0.5 + 0.5) * 255), 255)


def grate(x, y):
    hole = (x % 16) >= 4 and (y % 16) >= 4
    return (150, 70, 35, 0 if hole else 255)


def planks(x, y):
    seam = (y % 16) < 2
    grain = 10 * math.sin(x * 0.7 + y * 0.15)
    v = 60 if seam else int(120 + grain)
    return (v, int(v * 0.7), int(v * 0.45), 255)


def box(half):
    """Sides (4 faces) and lid (top and bottom) of a box, in glTF axes, each face its own
    four vertices wound counter-clockwise seen from outside."""
    faces = {
        "sides": [((1, 0, 0), (0, 0, -1)), ((-1, 0, 0), (0, 0, 1)), ((0, 0, 1), (1, 0, 0)),
                  ((0, 0, -1), (-1, 0, 0))],
        "lid": [((0, 1, 0), (1, 0, 0)), ((0, -1, 0), (1, 0, 0))],
    }
    out = {}
    for part, list_ in faces.items():
        pos, nor, tan, uv, idx = [], [], [], [], []
        for n, t in list_:
            b = (n[1] * t[2] - n[2] * t[1], n[2] * t[0] - n[0] * t[2], n[0] * t[1] - n[1] * t[0])
            base = len(pos)
            for su, sv, u, v in ((-1, 1, 0, 0), (1, 1, 1, 0), (1, -1, 1, 1), (-1, -1, 0, 1)):
                pos.append(tuple(half * (n[i] + su * t[i] + sv * b[i]) for i in range(3)))
                nor.append(n)
                tan.append((t[0], t[1], t[2], 1))
                uv.append((u, v))
            # Cross(t, b) = n, so (+t +b), (-t -b) ... runs counter-clockwise seen along -n.
            idx += [base, base + 3, base + 2, base, base + 2, base + 1]
        out[part] = (pos, nor, tan, uv, idx)
    return out


g = Glb()
pos, nor, tan, uv, idx = quad()
t_checker = g.image(image(checker), "checker")
t_ridges = g.image(image(ridges), "ridges")
t_grate = g.image(image(grate), "grate")
t_planks = g.image(image(planks), "planks")

m_checker = g.material("checker", base_color_image=t_checker)
m_bumps = g.material("bumps", base_color=(0.5, 0.5, 0.5, 1), normal_image=t_ridges)
m_flat = g.material("flat", base_color=(0.5, 0.5, 0.5, 1))
m_grate = g.material("grate", base_color_image=t_grate, alpha_mode="MASK", alpha_cutoff=0.5,
                     double_sided=True)
m_glass = g.material("glass", base_color=(0.6, 0.8, 1.0, 0.35), alpha_mode="BLEND",
                     roughness=0.1, double_sided=True)
m_planks = g.material("planks", base_color_image=t_planks)
m_lid = g.material("lid", base_color=(0.55, 0.45, 0.32, 1))

for name, mat in (("checker_quad", m_checker), ("bumps_quad", m_bumps), ("flat_quad", m_flat),
                  ("grate_quad", m_grate), ("glass_quad", m_glass)):
    g.mesh(name, [g.primitive(pos, nor, idx, uv0=uv, tangents=tan, material=mat)])
crate = box(0.4)
g.mesh("crate", [g.primitive(*crate["sides"][:2], crate["sides"][4], uv0=crate["sides"][3],
                             tangents=crate["sides"][2], material=m_planks),
                 g.primitive(*crate["lid"][:2], crate["lid"][4], uv0=crate["lid"][3],
                             tangents=crate["lid"][2], material=m_lid)])

# The arm: in glTF axes it runs along -X, which the engine's loader mirrors to +X.
apos, anor, ajoints, aweights, aidx = [], [], [], [], []
for x in (0.0, -0.4, -0.8, -1.2, -1.6):
    for y, z in ((-0.1, -0.1), (0.1, -0.1), (0.1, 0.1), (-0.1, 0.1)):
        apos.append((x, y, z))
        anor.append((0, y * 10, z * 10))
        ajoints.append((0, 1, 0, 0))
        w = min(max((-x - 0.6) / 0.4, 0.0), 1.0)  # blends over 0.6..1.0 m out
        aweights.append((1 - w, w, 0, 0))
for ring in range(4):
    for side in range(4):
        a, b = ring * 4 + side, ring * 4 + (side + 1) % 4
        c, d = a + 4, b + 4
        aidx += [a, d, b, a, c, d]  # counter-clockwise seen from outside
m_arm = g.material("arm", base_color=(0.75, 0.55, 0.45, 1), roughness=0.6)
arm = g.primitive(apos, anor, aidx, material=m_arm)
arm["attributes"]["JOINTS_0"] = g.accessor(ajoints, "VEC4", 4, Glb.U8)
arm["attributes"]["WEIGHTS_0"] = g.accessor(aweights, "VEC4", 4)
arm_mesh = g.mesh("arm", [arm])
ibm = g.accessor([[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1],
                  [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.8, 0, 0, 1]], "MAT4", 16)
nodes = g.doc["nodes"]
arm_node = len(nodes) - 1
nodes[arm_node]["skin"] = 0
nodes.append({"name": "Shoulder", "children": [len(nodes) + 1]})
nodes.append({"name": "Elbow", "translation": [-0.8, 0, 0]})
g.doc["scenes"][0]["nodes"].append(len(nodes) - 2)
g.doc["skins"] = [{"name": "arm", "joints": [len(nodes) - 2, len(nodes) - 1],
                   "inverseBindMatrices": ibm}]

# Its own folder: assets/models/*.glb are the art scripts' outputs, each with its record.
out = os.path.join(HERE, "..", "..", "assets", "models", "lookdev", "lookdev.glb")
with open(out, "wb") as f:
    f.write(g.bytes())
print("wrote", os.path.normpath(out))
