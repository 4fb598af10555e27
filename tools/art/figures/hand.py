"""The player's right hand and forearm, one skinned hand for all 20 held
items: a clip per pose flag of the hand controller ("pistol", "keypos",
"sawpos", "wood") and "hold" for its default state. The wrist is at the
origin, the fingers point ahead (+Z in the game), the palm faces the
player's left and the thumb is up; the forearm runs 0.26 m back.
Bones (17): Forearm, Hand, Thumb1-3, Index1-3, Middle1-3, Ring1-3, Pinky1-3."""
import math

from mathutils import Matrix, Vector

import figlib as fl
from figlib import mix, smoothstep

SKIN = (0.45, 0.33, 0.27)
SLEEVE = (0.05, 0.055, 0.045)


def F(x, fwd, z):
    return Vector((x, -fwd, z))


FINGERS = [  # name, knuckle height, segment lengths, radius
    ("Index", 0.028, (0.04, 0.025, 0.02), 0.0095),
    ("Middle", 0.009, (0.044, 0.028, 0.021), 0.01),
    ("Ring", -0.01, (0.041, 0.026, 0.02), 0.0093),
    ("Pinky", -0.027, (0.032, 0.02, 0.017), 0.0082),
]
PALM = 0.095


def make_rig():
    b = [("Forearm", F(0, -0.26, -0.01), F(0, 0, 0), None),
         ("Hand", F(0, 0, 0), F(0, PALM, 0), "Forearm")]
    for name, z, segs, _ in FINGERS:
        p = F(0.004, PALM - abs(z) * 0.25, z)
        parent = "Hand"
        for i, ln in enumerate(segs):
            q = p + F(0, ln, 0)
            b.append(("%s%d" % (name, i + 1), p, q, parent))
            parent = "%s%d" % (name, i + 1)
            p = q
    p = F(0.012, 0.022, 0.022)
    parent = "Hand"
    for i, (d, ln) in enumerate(((F(0.25, 0.75, 0.45), 0.045), (F(0.15, 0.9, 0.3), 0.032), (F(0.1, 0.95, 0.15), 0.026))):
        q = p + d.normalized() * ln
        b.append(("Thumb%d" % (i + 1), p, q, parent))
        parent = "Thumb%d" % (i + 1)
        p = q
    return fl.Rig(b)


def skin(v):
    x, fwd, z = v.x, -v.y, v.z
    c = SKIN
    # darker knuckles and creases on the back of the hand (-x)
    c = mix(c, (0.33, 0.22, 0.18), 0.4 * smoothstep(0.01, 0.0, abs(fwd - PALM)) * (x < 0))
    c = mix(c, (0.55, 0.45, 0.40), 0.5 * smoothstep(PALM + 0.1, PALM + 0.12, fwd))
    if fwd < -0.17:
        return SLEEVE
    if fwd < -0.16:
        return (0.03, 0.03, 0.025)
    return c


def build_body(rig):
    soup = fl.Soup()
    H, T = rig.head, rig.tail
    # forearm into a sleeve cuff
    pts = [F(0, -0.27, -0.012), F(0, -0.18, -0.01), F(0, -0.16, -0.008), F(0, -0.08, -0.004), F(0, -0.01, 0)]
    rad = [(0.045, 0.05), (0.044, 0.049), (0.036, 0.041), (0.028, 0.034), (0.02, 0.03)]
    pts, rad = fl.smooth_path(pts, rad, 2)
    fl.tube(soup, pts, rad, 14, ["Forearm", "Hand"], skin, cap0=True, cap1=False)
    # palm: flat across the knuckles, a thenar pad by the thumb
    pts = [F(0, -0.01, 0), F(0, 0.03, 0.002), F(0, 0.065, 0.0), F(0.002, PALM - 0.005, 0.0)]
    rad = [(0.02, 0.03), (0.018, 0.04), (0.016, 0.043), (0.013, 0.041)]
    fl.tube(soup, pts, rad, 14, ["Forearm", "Hand", "Thumb1"], skin, cap0=False, cap1=True,
            profile=lambda i, a: 1.0 + 0.25 * max(math.cos(a), 0) * max(math.sin(a), 0) * (i < 3))
    for name, z, segs, r in FINGERS:
        chain = ["Hand"] + ["%s%d" % (name, i + 1) for i in range(3)]
        pts = [H[chain[1]] - F(0, 0.008, 0)]
        rr = [(r * 1.05, r * 1.1)]
        for i in range(1, 4):
            pts += [fl_lerp(H[chain[i]], T[chain[i]], 0.5), T[chain[i]]]
            rr += [(r * (1 - 0.08 * i), r * (1.05 - 0.08 * i))] * 2
        fl.tube(soup, pts, rr, 7, chain, skin, cap0=False, cap1=True, ref=Vector((1, 0, 0)))
    chain = ["Hand", "Thumb1", "Thumb2", "Thumb3"]
    pts = [H["Thumb1"]] + [x for i in (1, 2, 3) for x in (fl_lerp(H[chain[i]], T[chain[i]], 0.5), T[chain[i]])]
    rr = [(0.014, 0.014), (0.013, 0.013), (0.012, 0.012), (0.011, 0.011), (0.0105, 0.0105), (0.0095, 0.0095), (0.008, 0.008)]
    fl.tube(soup, pts, rr, 7, chain, skin, cap0=False, cap1=True, ref=Vector((1, 0, 0)))
    return soup


def fl_lerp(a, b, t):
    return a + (b - a) * t


# --------------------------------------------------------------------------
# Poses: curl per finger joint (degrees towards the palm), thumb curl and
# spread, and the wrist's turn.

POSES = {
    "hold": {"fingers": (18, 22, 12), "thumb": (10, 10, 5), "wrist": (0, 0, 0)},
    # a pistol grip: three fingers round the handle, the index along the trigger
    "pistol": {"fingers": (80, 95, 60), "index": (25, 30, 15), "thumb": (35, 30, 20), "wrist": (0, 0, 0)},
    # a key between thumb and the side of the bent index
    "keypos": {"fingers": (75, 95, 65), "index": (50, 60, 35), "thumb": (20, 15, 10), "wrist": (0, 0, 0)},
    # a power grip round a tool handle
    "sawpos": {"fingers": (70, 90, 55), "thumb": (45, 35, 25), "wrist": (0, 0, 0)},
    # a flat, open hand under a plank, wheel or can, palm up
    "wood": {"fingers": (10, 12, 8), "thumb": (-10, 5, 0), "wrist": (0, 90, 0)},
}


def pose_clip(rig, name):
    grip = POSES[name]
    frames = 60

    def pose(f):
        ph = f / frames
        breath = 1.0 + 0.04 * math.sin(2 * math.pi * ph)  # a slow, living tremor of the grip
        basis = {}
        for fname, _, _, _ in FINGERS:
            curls = grip.get(fname.lower(), grip["fingers"])
            for i, c in enumerate(curls):
                fl.turn(rig, basis, "%s%d" % (fname, i + 1), fl.rot(0, 0, c * breath))
        for i, c in enumerate(grip["thumb"]):
            # the thumb bends across the palm: about its own length crossed with the palm's normal
            bone = "Thumb%d" % (i + 1)
            pose_m = rig.fk(basis)[bone]
            along = pose_m.to_3x3() @ Vector((0, 1, 0))
            axis = along.cross(Vector((1, 0, 0))).normalized()
            fl.turn(rig, basis, bone, Matrix.Rotation(math.radians(c * breath), 4, axis))
        fl.turn(rig, basis, "Hand", fl.rot(*grip["wrist"]))
        return basis

    return frames, pose


def build(rec, texture):
    fl.clear_scene()
    rig = make_rig()
    arm = rig.build("hand")
    soup = build_body(rig)
    mat = fl.procedural_material("handSkin", grain_scale=200.0, grain=0.15)
    mesh = fl.build_mesh("handMesh", soup, rig, arm, [mat])
    fl.unwrap(mesh)
    fl.bake_albedo(mesh, mat, 256, "hand_albedo", texture, rec.as_json())
    for name in POSES:
        frames, pose = pose_clip(rig, name)
        fl.key_clip(rig, name, frames, pose)
    return arm, mesh, soup.tris(), {}
