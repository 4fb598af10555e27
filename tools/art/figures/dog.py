"""The dog: a big, heavy-headed, lean mastiff-like guard dog with cropped
ears, short dark coat and a thin whip tail. It stands 0.68 m at the
shoulder inside the prefab's 0.4 x 0.7 x 1.1 m box. Bones (25): Hips, Spine,
Chest, Neck, Head, Jaw, EarL/R, Tail1-3, UpperArm/Forearm/Paw FL and FR,
Thigh/Shin/Hock/Paw BL and BR."""
import math

from mathutils import Matrix, Vector

import figlib as fl
from figlib import mix, smoothstep

COAT = (0.085, 0.065, 0.05)
BELLY = (0.16, 0.12, 0.09)
MUZZLE = (0.03, 0.025, 0.022)


def F(x, fwd, z):
    return Vector((x, -fwd, z))


def leg(name, s):
    return name + ("F" if s[0] > 0 else "B") + ("L" if s[1] > 0 else "R")


FRONT_X, BACK_X = 0.10, 0.095


def make_rig():
    b = [("Hips", F(0, -0.27, 0.60), F(0, -0.08, 0.62), None),
         ("Spine", F(0, -0.08, 0.62), F(0, 0.12, 0.64), "Hips"),
         ("Chest", F(0, 0.12, 0.64), F(0, 0.30, 0.66), "Spine"),
         ("Neck", F(0, 0.30, 0.66), F(0, 0.44, 0.78), "Chest"),
         ("Head", F(0, 0.44, 0.78), F(0, 0.64, 0.77), "Neck"),
         ("Jaw", F(0, 0.47, 0.71), F(0, 0.70, 0.69), "Head"),
         ("EarL", F(0.075, 0.47, 0.88), F(0.1, 0.45, 1.0), "Head"),
         ("EarR", F(-0.075, 0.47, 0.88), F(-0.1, 0.45, 1.0), "Head"),
         ("Tail1", F(0, -0.29, 0.62), F(0, -0.38, 0.60), "Hips"),
         ("Tail2", F(0, -0.38, 0.60), F(0, -0.47, 0.52), "Tail1"),
         ("Tail3", F(0, -0.47, 0.52), F(0, -0.52, 0.40), "Tail2")]
    for sx in (1, -1):
        x = sx * FRONT_X
        b.append((leg("UpperArm", (1, sx)), F(x, 0.27, 0.52), F(x, 0.17, 0.33), "Chest"))
        b.append((leg("Forearm", (1, sx)), F(x, 0.17, 0.33), F(x, 0.23, 0.09), leg("UpperArm", (1, sx))))
        b.append((leg("Paw", (1, sx)), F(x, 0.23, 0.09), F(x, 0.31, 0.02), leg("Forearm", (1, sx))))
        x = sx * BACK_X
        b.append((leg("Thigh", (-1, sx)), F(x, -0.25, 0.57), F(x, -0.15, 0.36), "Hips"))
        b.append((leg("Shin", (-1, sx)), F(x, -0.15, 0.36), F(x, -0.33, 0.17), leg("Thigh", (-1, sx))))
        b.append((leg("Hock", (-1, sx)), F(x, -0.33, 0.17), F(x, -0.30, 0.06), leg("Shin", (-1, sx))))
        b.append((leg("Paw", (-1, sx)), F(x, -0.30, 0.06), F(x, -0.23, 0.02), leg("Hock", (-1, sx))))
    return fl.Rig(b)


def coat(v):
    """Dark short coat, lighter on the belly and chest, brindle streaks."""
    x, fwd, z = v.x, -v.y, v.z
    streak = 0.5 + 0.5 * math.sin(fwd * 70 + math.sin(z * 30) * 2 + x * 20)
    c = mix(COAT, (0.04, 0.03, 0.025), 0.5 * streak ** 3)
    belly = smoothstep(0.52, 0.42, z) * (fwd > -0.2) * (z > 0.3)
    chest = smoothstep(0.06, 0.0, abs(x)) * smoothstep(0.45, 0.6, z) * (0.25 < fwd < 0.42)
    return mix(c, BELLY, max(0.6 * belly, 0.7 * chest))


def head_col(v):
    x, fwd, z = v.x, -v.y, v.z
    c = coat(v)
    # a black mask over the muzzle and round the eyes, a pale brow spot
    mask = smoothstep(0.58, 0.65, fwd)
    c = mix(c, MUZZLE, mask)
    for s in (1, -1):
        d = ((x - s * 0.06) ** 2 + (z - 0.815) ** 2) / 0.032 ** 2
        c = mix(c, (0.02, 0.015, 0.012), 0.8 * smoothstep(1.5, 0.4, d) * (fwd > 0.5))
        spot = ((x - s * 0.045) ** 2 + (z - 0.85) ** 2) / 0.013 ** 2
        c = mix(c, (0.3, 0.2, 0.12), 0.8 * smoothstep(1.2, 0.3, spot) * (fwd > 0.5))
    return c


def jaw_col(v):
    x, fwd, z = v.x, -v.y, v.z
    c = MUZZLE
    # a line of teeth along the lips
    if z > 0.69 and fwd > 0.54:
        c = (0.55, 0.5, 0.4) if (fwd * 120) % 1.0 < 0.6 else (0.12, 0.02, 0.02)
    return c


def build_body(rig):
    soup = fl.Soup()
    H, T = rig.head, rig.tail
    # trunk: deep chest, tucked-up waist, square rump
    pts = [F(0, -0.36, 0.58), F(0, -0.30, 0.59), F(0, -0.2, 0.60), F(0, -0.05, 0.58), F(0, 0.10, 0.57),
           F(0, 0.22, 0.56), F(0, 0.32, 0.59), F(0, 0.38, 0.63)]
    rad = [(0.06, 0.06), (0.105, 0.1), (0.115, 0.115), (0.1, 0.095), (0.125, 0.15), (0.135, 0.17), (0.12, 0.15), (0.09, 0.1)]
    pts, rad = fl.smooth_path(pts, rad, 4)

    def trunk(i, a):
        # flatter back, keel below the chest (a = -pi/2 is down)
        down = max(-math.sin(a), 0)
        return 1.0 + 0.12 * down ** 2 * smoothstep(12, 20, i) - 0.06 * max(math.sin(a), 0)

    fl.tube(soup, pts, rad, 24, ["Hips", "Spine", "Chest", "ThighBL", "ThighBR", "UpperArmFL", "UpperArmFR"], coat,
            profile=trunk, ref=Vector((1, 0, 0)))
    # thick neck, into the skull
    fl.tube(soup, [F(0, 0.28, 0.64), F(0, 0.36, 0.70), F(0, 0.43, 0.76), F(0, 0.47, 0.79)],
            [(0.11, 0.13), (0.105, 0.115), (0.095, 0.1), (0.085, 0.09)], 16, ["Chest", "Neck", "Head"], coat,
            cap0=False, cap1=False, ref=Vector((1, 0, 0)))
    # the big head: broad skull, heavy cheeks, short blunt muzzle
    soup.detail = True
    fl.ellipsoid(soup, F(0, 0.51, 0.81), (0.11, 0.125, 0.1), 22, 14, ["Neck", "Head"], head_col,
                 axis=F(0, 1, 0), ref=Vector((1, 0, 0)),
                 profile=lambda i, a: 1.0 + 0.12 * max(-math.sin(a), 0) * (i > 6))
    fl.tube(soup, [F(0, 0.55, 0.785), F(0, 0.62, 0.77), F(0, 0.68, 0.765), F(0, 0.705, 0.76)],
            [(0.085, 0.068), (0.078, 0.06), (0.068, 0.052), (0.045, 0.04)], 14, ["Head"], head_col,
            cap0=False, ref=Vector((1, 0, 0)))
    fl.ellipsoid(soup, F(0, 0.705, 0.785), (0.02, 0.035, 0.022), 8, 5, ["Head"], (0.01, 0.01, 0.01), axis=F(0, 1, 0))
    # lower jaw, hinged under the cheeks
    fl.tube(soup, [F(0, 0.47, 0.715), F(0, 0.57, 0.71), F(0, 0.65, 0.705), F(0, 0.695, 0.708)],
            [(0.07, 0.03), (0.068, 0.028), (0.058, 0.024), (0.035, 0.016)], 12, ["Jaw"], jaw_col,
            cap0=False, ref=Vector((1, 0, 0)))
    for s in (1, -1):
        ear = "EarL" if s > 0 else "EarR"
        # cropped, upright ears
        fl.tube(soup, [H[ear] + F(0, 0.0, -0.02), lerp(H[ear], T[ear], 0.5), T[ear]],
                [(0.01, 0.042), (0.008, 0.03), (0.003, 0.005)], 6, [ear, "Head"], COAT, ref=F(0, 1, 0))
        # eyes: glossy, deep under the brow, they catch any light
        fl.ellipsoid(soup, F(s * 0.06, 0.60, 0.815), (0.015, 0.015, 0.015), 8, 6, ["Head"], (0.02, 0.02, 0.02),
                     mat=1)
    soup.detail = False
    # legs
    for sx in (1, -1):
        up, fo, pw = leg("UpperArm", (1, sx)), leg("Forearm", (1, sx)), leg("Paw", (1, sx))
        bones = ["Chest", up, fo, pw]
        pts = [H[up] + F(0, 0.02, 0.06), H[up], lerp(H[up], H[fo], 0.5), H[fo], lerp(H[fo], H[pw], 0.5), H[pw]]
        rad = [(0.07, 0.085), (0.075, 0.09), (0.058, 0.065), (0.042, 0.045), (0.033, 0.034), (0.03, 0.03)]
        pts, rad = fl.smooth_path(pts, rad, 2)
        fl.tube(soup, pts, rad, 12, bones, coat, cap0=False, cap1=False)
        paw(soup, H[pw], T[pw], [fo, pw])
        th, sh, hk, bp = (leg(n, (-1, sx)) for n in ("Thigh", "Shin", "Hock", "Paw"))
        bones = ["Hips", th, sh, hk, bp]
        pts = [H[th] + F(0, 0.03, 0.05), H[th], lerp(H[th], H[sh], 0.55), H[sh], lerp(H[sh], H[hk], 0.5), H[hk],
               lerp(H[hk], H[bp], 0.6), H[bp]]
        rad = [(0.085, 0.115), (0.09, 0.12), (0.072, 0.095), (0.045, 0.055), (0.035, 0.04), (0.03, 0.032),
               (0.028, 0.028), (0.028, 0.028)]
        pts, rad = fl.smooth_path(pts, rad, 2)
        fl.tube(soup, pts, rad, 12, bones, coat, cap0=False, cap1=False)
        paw(soup, H[bp], T[bp], [hk, bp])
    # thin tail
    tail = [H["Tail1"], H["Tail2"], H["Tail3"], T["Tail3"]]
    tail, trad = fl.smooth_path(tail, [(0.03, 0.03), (0.022, 0.022), (0.016, 0.016), (0.006, 0.006)], 2)
    fl.tube(soup, tail, trad, 8, ["Hips", "Tail1", "Tail2", "Tail3"], coat, cap0=False)
    return soup


def paw(soup, head, tail, bones):
    d = tail - head
    fl.tube(soup, [head + F(0, -0.02, 0.0), head + d * 0.3 + F(0, 0, -0.02), tail + F(0, 0.015, -0.005)],
            [(0.034, 0.035), (0.038, 0.025), (0.025, 0.012)], 10, bones, (0.04, 0.03, 0.025), ref=Vector((1, 0, 0)))


def lerp(a, b, t):
    return a + (b - a) * t


# --------------------------------------------------------------------------
# Clips

LEGS = [(1, 1), (1, -1), (-1, 1), (-1, -1)]  # FL, FR, BL, BR


def paw_joint(s):
    return leg("Paw", s)


def solve_legs(rig, basis, targets):
    """Puts each paw joint at its target (armature space), paws level."""
    for s in LEGS:
        tgt = targets[s]
        if s[0] > 0:
            fl.two_bone(rig, basis, leg("UpperArm", s), leg("Forearm", s), tgt, F(0, -1, 0))
        else:
            # the hock stays upright, so the stifle and hock chain ends above the paw
            hk = leg("Hock", s)
            above = tgt + (rig.head[hk] - rig.tail[hk])
            fl.two_bone(rig, basis, leg("Thigh", s), leg("Shin", s), above, F(0, 1, 0))
            fl.orient(rig, basis, hk, Matrix.Identity(4))
        fl.orient(rig, basis, paw_joint(s), Matrix.Identity(4))


GAITS = {
    # clip: (frames at 60/s, stride m, duty, lift m, phase per leg FL FR BL BR); stance
    # and phase offsets fall on whole keys, so the keyed feet change over exactly
    "isWalking": (18, 1.2, 6 / 18, 0.09, (0.0, 0.5, 0.5, 0.0)),     # a flying trot, 4 m/s as keyed
    "isWalking2": (40, 0.64, 25 / 40, 0.06, (0.0, 0.5, 0.75, 0.25)),  # a slow four-beat walk
}


def gait_clip(rig, name):
    frames, stride, duty, lift, phases = GAITS[name]
    stance = stride * duty

    def paw_offset(ph):
        return fl.step_cycle(ph, duty, stance, lift)

    def pose(f):
        ph = f / frames
        basis = {}
        bob = -0.012 * math.cos(4 * math.pi * ph)
        fl.turn(rig, basis, "Hips", Matrix.Translation(Vector((0, 0, bob - 0.04))) @ fl.rot(0, 2 * math.sin(2 * math.pi * ph), 0))
        fl.turn(rig, basis, "Neck", fl.rot(3 * math.cos(4 * math.pi * ph), 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(-3 * math.cos(4 * math.pi * ph), 0, 0))
        fl.turn(rig, basis, "Tail1", fl.rot(-25, 0, 15 * math.sin(2 * math.pi * ph)))
        fl.turn(rig, basis, "Tail2", fl.rot(-10, 0, 10 * math.sin(2 * math.pi * ph - 0.8)))
        targets = {}
        for s, off in zip(LEGS, phases):
            fw, up = paw_offset(ph + off)
            targets[s] = rig.head[paw_joint(s)] + Vector((0, -fw, up))
        solve_legs(rig, basis, targets)
        for s, off in zip(LEGS, phases):
            fw, up = paw_offset(ph + off)
            if up > 0:
                fl.turn(rig, basis, paw_joint(s), fl.rot(-40 * up / lift if s[0] > 0 else 30 * up / lift, 0, 0))
        return basis

    return frames, pose


def stand(rig, basis):
    solve_legs(rig, basis, {s: rig.head[paw_joint(s)] for s in LEGS})


def idle_clip(rig):
    frames = 96

    def pose(f):
        ph = f / frames
        basis = {}
        b = math.sin(2 * math.pi * ph)
        fl.turn(rig, basis, "Hips", Matrix.Translation(Vector((0, 0, -0.01 + 0.006 * b))))
        fl.turn(rig, basis, "Chest", fl.rot(1.5 * b, 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(4, 0, 12 * math.sin(2 * math.pi * ph)))
        fl.turn(rig, basis, "Jaw", fl.rot(6 + 5 * (0.5 + 0.5 * math.sin(8 * math.pi * ph)), 0, 0))  # panting
        fl.turn(rig, basis, "Tail1", fl.rot(-10, 0, 12 * b))
        stand(rig, basis)
        return basis

    return frames, pose


def attack_clip(rig):
    frames = 30  # 0.5 s: rear, snap forward with the jaws wide

    def pose(f):
        ph = f / frames
        w = 0.5 - 0.5 * math.cos(2 * math.pi * ph)
        basis = {}
        fl.turn(rig, basis, "Hips", Matrix.Translation(Vector((0, -0.08 * w, -0.05 + 0.05 * w))) @ fl.rot(-8 * w, 0, 0))
        fl.turn(rig, basis, "Chest", fl.rot(-6 * w, 0, 0))
        fl.turn(rig, basis, "Neck", fl.rot(10 - 20 * w, 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(-8 * w, 0, 0))
        fl.turn(rig, basis, "Jaw", fl.rot(35 * w + 5, 0, 0))
        for s in (1, -1):
            fl.turn(rig, basis, "Ear" + ("L" if s > 0 else "R"), fl.rot(25, 0, 0))
        fl.turn(rig, basis, "Tail1", fl.rot(-35, 0, 0))
        targets = {s: rig.head[paw_joint(s)] for s in LEGS}
        for s in ((1, 1), (1, -1)):
            targets[s] = targets[s] + Vector((0, -0.12 * w, 0.08 * w))
        solve_legs(rig, basis, targets)
        return basis

    return frames, pose


def eat_clip(rig):
    frames = 48  # 0.8 s: head down at the meat, tearing

    def pose(f):
        ph = f / frames
        basis = {}
        fl.turn(rig, basis, "Hips", Matrix.Translation(Vector((0, 0.03, -0.02))))
        fl.turn(rig, basis, "Chest", fl.rot(14, 0, 0))
        fl.turn(rig, basis, "Neck", fl.rot(38 + 6 * math.sin(2 * math.pi * ph), 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(15 + 10 * math.sin(2 * math.pi * ph), 0, 10 * math.sin(2 * math.pi * ph)))
        fl.turn(rig, basis, "Jaw", fl.rot(8 + 14 * max(math.sin(4 * math.pi * ph), 0), 0, 0))
        fl.turn(rig, basis, "Tail1", fl.rot(-20, 0, 18 * math.sin(2 * math.pi * ph)))
        stand(rig, basis)
        return basis

    return frames, pose


def die_clip(rig):
    frames = 36  # 0.6 s: legs give way, it rolls onto its side

    def pose(f):
        t = f / frames
        fall = min(1.0, (t / 0.9) ** 2)
        basis = {}
        # legs, neck and tail first, in the body's terms; the roll then lays them down
        fl.turn(rig, basis, "Neck", fl.rot(20 * fall, 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(-15 * fall, -20 * fall, 0))
        fl.turn(rig, basis, "Jaw", fl.rot(18 * fall, 0, 0))
        for s in LEGS:
            up = leg("UpperArm", s) if s[0] > 0 else leg("Thigh", s)
            fl.turn(rig, basis, up, fl.rot(s[0] * -25 * fall, 0, s[1] * 10 * fall))
        fl.turn(rig, basis, "Tail1", fl.rot(10 * fall, 0, 0))
        fl.turn(rig, basis, "Hips", Matrix.Translation(Vector((0, 0, -0.3 * fall))))
        # over onto its right side, its flank on the ground
        fl.turn(rig, basis, "Hips", fl.rot(0, 82 * fall, 0), pivot=Vector((0.1, 0.0, 0.0)))
        return basis

    return frames, pose


def build(rec, texture):
    fl.clear_scene()
    rig = make_rig()
    arm = rig.build("dog")
    soup = build_body(rig)
    body = fl.procedural_material("dogBody", grain_scale=120.0, grain=0.3)
    eyes = fl.eye_material("dogEyes")
    mesh = fl.build_mesh("dogMesh", soup, rig, arm, [body, eyes])
    fl.unwrap(mesh, soup, detail_scale=2.0)
    fl.bake_albedo(mesh, body, 512, "dog_albedo", texture, rec.as_json())
    clips = [("isIdle", idle_clip(rig)), ("isWalking", gait_clip(rig, "isWalking")),
             ("isWalking2", gait_clip(rig, "isWalking2")), ("isAttacking", attack_clip(rig)),
             ("isEat", eat_clip(rig)), ("die", die_clip(rig))]
    for name, (frames, pose) in clips:
        fl.key_clip(rig, name, frames, pose)
    feet = [paw_joint(s) for s in LEGS]
    gaits = {n: {"stride": GAITS[n][1], "cycle": GAITS[n][0] / fl.FPS, "feet": feet} for n in GAITS}
    return arm, mesh, soup.tris(), gaits
