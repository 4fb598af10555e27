#!/usr/bin/env python3
"""Checks the figures' glb files without Blender: each has a skin with its
joints, a triangle count in budget, small textures, a clip for every state of
its animator controller, and walk clips whose planted feet do not slide over
the ground at any speed the game walks the figure at (playback scaled by
agent speed / (stride / cycle), the figures recorded in the glb's extras).

  python3 tools/art/figures/check_figures.py [ROOT]

Prints one line per failure and exits 1 on any.
"""
import json
import math
import os
import struct
import sys

HUMAN_JOINTS = ["Hips", "Spine", "Chest", "Neck", "Head"] + [
    j + s for s in "LR" for j in ("Shoulder", "UpperArm", "Forearm", "Hand", "Thigh", "Shin", "Foot", "Toe")]
DOG_JOINTS = ["Hips", "Spine", "Chest", "Neck", "Head", "Jaw", "EarL", "EarR", "Tail1", "Tail2", "Tail3"] + [
    j + "F" + s for s in "LR" for j in ("UpperArm", "Forearm", "Paw")] + [
    j + "B" + s for s in "LR" for j in ("Thigh", "Shin", "Hock", "Paw")]
HAND_JOINTS = ["Forearm", "Hand"] + ["%s%d" % (f, i) for f in ("Thumb", "Index", "Middle", "Ring", "Pinky")
                                     for i in (1, 2, 3)]

# figure: controller, joints, triangle range, {walk clip: (feet, agent speeds in m/s)}, prefab
FIGURES = {
    "granny": ("Human", HUMAN_JOINTS, (4000, 8000), {"walk": (("FootL", "FootR"), (1.8, 2.6, 3.5))}, "GrandMA"),
    "grandpa": ("Human", HUMAN_JOINTS, (4000, 8000), {"walk": (("FootL", "FootR"), (2.0, 2.8, 3.8))}, "GrandPA"),
    "dog": ("Dog", DOG_JOINTS, (4000, 8000), {
        "isWalking": (("PawFL", "PawFR", "PawBL", "PawBR"), (3.6, 9.0)),
        # the character viewer turns the walking dog on the spot; any pace that keeps its feet still
        "isWalking2": (("PawFL", "PawFR", "PawBL", "PawBR"), (None,)),
    }, "DogGrandPa"),
    "hand": ("Hand", HAND_JOINTS, (500, 8000), {}, None),
}
# a figure stands in its body collider: no wider, its top no more than this above the
# collider's (the dog's ears) and no lower than this share of it
OVER_TOP, UNDER_TOP = 0.2, 0.9
MAX_TEXTURE = 512
SLIDE = 0.10      # planted-foot speed over the ground, as a share of the walking speed
CONTACT = 0.006   # a foot within this height (m) of its lowest point is on the ground


class Glb:
    def __init__(self, path):
        data = open(path, "rb").read()
        magic, _, _ = struct.unpack_from("<III", data, 0)
        if magic != 0x46546C67:
            raise ValueError("not a glb file")
        n, kind = struct.unpack_from("<II", data, 12)
        self.json = json.loads(data[20:20 + n])
        off = 20 + n
        self.bin = b""
        if off < len(data):
            m, _ = struct.unpack_from("<II", data, off)
            self.bin = data[off + 8:off + 8 + m]

    def view(self, index):
        bv = self.json["bufferViews"][index]
        o = bv.get("byteOffset", 0)
        return self.bin[o:o + bv["byteLength"]]

    def accessor(self, index):
        acc = self.json["accessors"][index]
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}[acc["type"]]
        fmt = {5126: "f", 5125: "I", 5123: "H", 5121: "B"}[acc["componentType"]]
        bv = self.json["bufferViews"][acc["bufferView"]]
        raw = self.view(acc["bufferView"])
        stride = bv.get("byteStride", 0) or struct.calcsize("<" + fmt * width)
        base = acc.get("byteOffset", 0)
        out = []
        for i in range(acc["count"]):
            v = struct.unpack_from("<" + fmt * width, raw, base + i * stride)
            out.append(v if width > 1 else v[0])
        return out


# ---- small 3D maths, glTF conventions (quaternions x, y, z, w) ----

def qmul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def qrot(q, v):
    x, y, z, w = qmul(qmul(q, (v[0], v[1], v[2], 0.0)), (-q[0], -q[1], -q[2], q[3]))
    return (x, y, z)


def lerp_keys(times, values, t):
    if t <= times[0]:
        return values[0]
    if t >= times[-1]:
        return values[-1]
    lo, hi = 0, len(times) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if times[mid] <= t:
            lo = mid
        else:
            hi = mid
    u = (t - times[lo]) / (times[hi] - times[lo])
    a, b = values[lo], values[hi]
    if len(a) == 4 and sum(x * y for x, y in zip(a, b)) < 0:
        b = tuple(-x for x in b)
    v = tuple(x + (y - x) * u for x, y in zip(a, b))
    if len(v) == 4:
        n = math.sqrt(sum(x * x for x in v))
        v = tuple(x / n for x in v)
    return v


class Figure:
    def __init__(self, glb):
        self.g = glb
        j = glb.json
        self.nodes = j["nodes"]
        self.parent = {}
        for i, n in enumerate(self.nodes):
            for c in n.get("children", []):
                self.parent[c] = i
        self.index = {n.get("name"): i for i, n in enumerate(self.nodes)}
        self.clips = {}
        for a in j.get("animations", []):
            tracks = {}
            length = 0.0
            for ch in a["channels"]:
                s = a["samplers"][ch["sampler"]]
                times = glb.accessor(s["input"])
                length = max(length, times[-1])
                tracks[(ch["target"]["node"], ch["target"]["path"])] = (times, glb.accessor(s["output"]))
            self.clips[a["name"]] = (tracks, length)

    def local(self, node, clip, t):
        n = self.nodes[node]
        tracks = self.clips[clip][0] if clip else {}
        trs = []
        for path, default in (("translation", (0, 0, 0)), ("rotation", (0, 0, 0, 1)), ("scale", (1, 1, 1))):
            k = tracks.get((node, path))
            trs.append(lerp_keys(k[0], k[1], t) if k else tuple(n.get(path, default)))
        return trs

    def world(self, node, clip, t):
        """Position of a node's origin in the figure's root space."""
        p = (0.0, 0.0, 0.0)
        while node is not None:
            tr, q, s = self.local(node, clip, t)
            p = qrot(q, (p[0] * s[0], p[1] * s[1], p[2] * s[2]))
            p = (p[0] + tr[0], p[1] + tr[1], p[2] + tr[2])
            node = self.parent.get(node)
        return p


def triangles(glb):
    n = 0
    for m in glb.json.get("meshes", []):
        for prim in m["primitives"]:
            if prim.get("mode", 4) != 4:
                continue
            if "indices" in prim:
                n += glb.json["accessors"][prim["indices"]]["count"] // 3
            else:
                n += glb.json["accessors"][prim["attributes"]["POSITION"]]["count"] // 3
    return n


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def foot_slide(fig, clip, foot, speed, stride, cycle):
    """Worst speed over the ground (m/s) of `foot` while it is planted, when
    the clip plays at the rate that walks the figure at `speed`; and how far
    the foot travels fore and aft, to show it steps at all."""
    rate = speed / (stride / cycle)
    node = fig.index[foot]
    times = sorted({t for times, _ in fig.clips[clip][0].values() for t in times})
    pts = []
    for t in times:
        p = fig.world(node, clip, t)
        # the figure walks along +Z at `speed`; game time runs 1/rate of clip time
        pts.append((t, p[0], p[1], p[2] + speed * t / rate, p[2]))
    floor = min(p[2] for p in pts)
    worst = 0.0
    # between two keys with the foot down it is planted: its speed over the ground
    for a, b in zip(pts, pts[1:]):
        if a[2] - floor < CONTACT and b[2] - floor < CONTACT and b[0] > a[0]:
            d = math.hypot(b[1] - a[1], b[3] - a[3])
            worst = max(worst, d / ((b[0] - a[0]) / rate))
    reach = max(p[4] for p in pts) - min(p[4] for p in pts)
    return worst, reach


def collider_box(root, prefab):
    """Width and top (m) of a prefab's solid body collider: a capsule or a box."""
    path = os.path.join(root, "assets", "resources", "Enemies", prefab + ".json")
    data = json.load(open(path, encoding="utf-8"))
    for c in data.get("components", []):
        if c.get("isTrigger"):
            continue
        centre = c.get("center", [0, 0, 0])
        if c.get("type") == "CapsuleCollider":
            return 2 * c["radius"], centre[1] + c["height"] / 2
        if c.get("type") == "BoxCollider":
            return c["size"][0], centre[1] + c["size"][1] / 2
    return None


def mesh_bounds(glb):
    lo, hi = [1e9] * 3, [-1e9] * 3
    for m in glb.json.get("meshes", []):
        for prim in m["primitives"]:
            a = glb.json["accessors"][prim["attributes"]["POSITION"]]
            lo = [min(x, y) for x, y in zip(lo, a["min"])]
            hi = [max(x, y) for x, y in zip(hi, a["max"])]
    return lo, hi


def controller_states(root, name):
    path = os.path.join(root, "assets", "resources", "Anim", name + ".json")
    data = json.load(open(path, encoding="utf-8"))
    ctl = data["components"][0]["controller"]
    return [s["name"] for s in ctl["states"]], [p["name"] for p in ctl["parameters"]]


def check(root):
    errors = []
    figures = {}
    for name, (ctl, joints, (lo, hi), gaits, prefab) in FIGURES.items():
        path = os.path.join(root, "assets", "models", name + ".glb")
        where = "assets/models/%s.glb" % name
        try:
            glb = Glb(path)
        except (OSError, ValueError) as e:
            errors.append("%s: cannot read (%s); rebuild with make art" % (where, e))
            continue
        j = glb.json
        skins = j.get("skins", [])
        if len(skins) != 1:
            errors.append("%s: %d skins, want 1" % (where, len(skins)))
            continue
        have = [j["nodes"][i].get("name") for i in skins[0]["joints"]]
        if sorted(have) != sorted(joints):
            errors.append("%s: joints %s, want %s" % (where, sorted(have), sorted(joints)))
        tris = triangles(glb)
        if not lo <= tris <= hi:
            errors.append("%s: %d triangles, want %d..%d" % (where, tris, lo, hi))
        for img in j.get("images", []):
            size = None
            if "bufferView" in img:
                size = png_size(glb.view(img["bufferView"]))
            elif "uri" in img:
                try:
                    with open(os.path.join(os.path.dirname(path), img["uri"]), "rb") as f:
                        size = png_size(f.read(32))
                except OSError:
                    pass
            if size is None or max(size) > MAX_TEXTURE:
                errors.append("%s: texture %s is %s, want a PNG of at most %d px" % (where, img.get("name"), size, MAX_TEXTURE))
        if prefab:
            width, top = collider_box(root, prefab)
            mlo, mhi = mesh_bounds(glb)
            if mhi[0] - mlo[0] > width + 1e-3:
                errors.append("%s: %.2f m wide, wider than %s's collider (%.2f m)" % (where, mhi[0] - mlo[0], prefab, width))
            if not UNDER_TOP * top <= mhi[1] <= top + OVER_TOP:
                errors.append("%s: %.2f m tall, %s's collider is %.2f m" % (where, mhi[1], prefab, top))
        fig = Figure(glb)
        states, params = controller_states(root, ctl)
        for s in states + params:
            if s not in fig.clips:
                errors.append("%s: no clip for the %s state or flag \"%s\"" % (where, ctl, s))
        extras = {}
        for n in j["nodes"]:
            extras.update(n.get("extras", {}).get("gaits", {}))
        for clip, (feet, speeds) in gaits.items():
            g = extras.get(clip)
            if not g or clip not in fig.clips:
                errors.append("%s: no stride and cycle recorded for \"%s\"" % (where, clip))
                continue
            stride, cycle = g["stride"], g["cycle"]
            if abs(fig.clips[clip][1] - cycle) > 1e-3:
                errors.append("%s: \"%s\" lasts %.3f s but records a %.3f s cycle" % (where, clip, fig.clips[clip][1], cycle))
            for speed in speeds:
                v = speed if speed is not None else stride / cycle
                for foot in feet:
                    worst, reach = foot_slide(fig, clip, foot, v, stride, cycle)
                    if worst > SLIDE * v:
                        errors.append("%s: %s slides at %.2f m/s while planted in \"%s\" at %.1f m/s (limit %.2f)"
                                      % (where, foot, worst, clip, v, SLIDE * v))
                    if reach < 0.25 * stride:
                        errors.append("%s: %s moves only %.2f m fore and aft in \"%s\" (stride %.2f)"
                                      % (where, foot, reach, clip, stride))
        figures[name] = fig
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "..")
    errors = check(os.path.abspath(root))
    for e in errors:
        print(e)
    print("figures: %s" % ("ok" if not errors else "%d problems" % len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
