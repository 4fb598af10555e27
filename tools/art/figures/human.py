"""The granny and the grandpa: one body plan, two sets of measures and
clothes. Bones (21): Hips, Spine, Chest, Neck, Head, Shoulder/UpperArm/
Forearm/Hand L and R, Thigh/Shin/Foot/Toe L and R. L is the figure's own
left (glTF +X while she faces +Z)."""
import math

from mathutils import Matrix, Vector

import figlib as fl
from figlib import mix, smoothstep

WALK_FRAMES = 30  # a walk cycle of 0.5 s at 60 keys a second


def F(x, fwd, z):
    """Figure coordinates: x to her left, fwd ahead of her, z up."""
    return Vector((x, -fwd, z))


def side(name, s):
    return name + ("L" if s > 0 else "R")


def make_rig(p):
    b = []
    hip, knee, ankle = p["hip_h"], p["knee_h"], 0.085
    b.append(("Hips", F(0, 0, hip), F(0, 0.0, hip + 0.10), None))
    sp = F(0, p["stoop"] * 0.15, hip + 0.30)
    ch = F(0, p["stoop"], p["shoulder_h"])
    nk = F(0, p["stoop"] + p["neck_fwd"], p["shoulder_h"] + p["neck_up"])
    hd = nk + F(0, 0.03, 0.22)
    b.append(("Spine", F(0, 0, hip + 0.10), sp, "Hips"))
    b.append(("Chest", sp, ch, "Spine"))
    b.append(("Neck", ch, nk, "Chest"))
    b.append(("Head", nk, hd, "Neck"))
    for s in (1, -1):
        sw = p["shoulder_w"]
        sh = F(s * 0.05, p["stoop"] - 0.01, p["shoulder_h"] - 0.03)
        sj = F(s * sw, p["stoop"] - 0.01, p["shoulder_h"] - 0.04)
        el = F(s * (sw + 0.005), p["stoop"] + p["arm_fwd"] * 0.6, p["shoulder_h"] - 0.04 - p["upper_arm"])
        wr = F(s * (sw + 0.0), p["stoop"] + p["arm_fwd"], p["shoulder_h"] - 0.04 - p["upper_arm"] - p["forearm"])
        hn = wr + F(s * 0.005, 0.01, -p["hand"])
        b.append((side("Shoulder", s), sh, sj, "Chest"))
        b.append((side("UpperArm", s), sj, el, side("Shoulder", s)))
        b.append((side("Forearm", s), el, wr, side("UpperArm", s)))
        b.append((side("Hand", s), wr, hn, side("Forearm", s)))
        hx = s * p["hip_w"]
        b.append((side("Thigh", s), F(hx, 0, hip), F(hx, 0.01, knee), "Hips"))
        b.append((side("Shin", s), F(hx, 0.01, knee), F(hx, -0.01, ankle), side("Thigh", s)))
        b.append((side("Foot", s), F(hx, -0.01, ankle), F(hx, 0.12, 0.03), side("Shin", s)))
        b.append((side("Toe", s), F(hx, 0.12, 0.03), F(hx, 0.20, 0.025), side("Foot", s)))
    return fl.Rig(b)


def lerp(a, b, t):
    return a + (b - a) * t


def build_body(p, rig):
    """The mesh as a soup of lofts following the rest bones."""
    soup = fl.Soup()
    H, T = rig.head, rig.tail
    col = p["colours"]
    legs_b = lambda s: ["Hips", side("Thigh", s), side("Shin", s), side("Foot", s)]

    # legs, stockings or trousers
    for s in (1, -1):
        a, k, an = H[side("Thigh", s)], H[side("Shin", s)], H[side("Foot", s)]
        pts = [lerp(a, k, t) for t in (0.0, 0.35, 0.7)] + [k] + [lerp(k, an, t) for t in (0.3, 0.65, 1.0)]
        rr = p["leg_r"]
        fl.tube(soup, pts, [(r, r * 1.05) for r in rr], 12, legs_b(s), col["legs"], cap0=False, cap1=False)
        # shoe or boot: a flattened loft from heel to toe, boots reach up the shin
        heel = an + F(0, -0.05, -0.05)
        toe = T[side("Toe", s)] + F(0, 0.02, -0.01)
        up = p["boot_h"]
        shoe_pts = [an + F(0, -0.01, up)] if up > 0.05 else []
        shoe_rad = [(rr[-2] * 1.25, rr[-2] * 1.25)] if up > 0.05 else []
        shoe_pts += [heel + F(0, 0, 0.04), lerp(heel, toe, 0.35) + F(0, 0, 0.045),
                     lerp(heel, toe, 0.75) + F(0, 0, 0.03), toe + F(0, 0, 0.02)]
        shoe_rad += [(0.045, 0.05), (0.05, 0.045), (0.05, 0.032), (0.03, 0.018)]
        fl.tube(soup, shoe_pts, shoe_rad, 10, [side("Shin", s), side("Foot", s), side("Toe", s)],
                col["shoes"], ref=Vector((1, 0, 0)))

    # torso: pelvis to shoulders along the bent spine, a hump at the upper back
    hips = H["Hips"]
    spine = [hips + F(0, 0, -0.04), hips + F(0, 0, 0.06), H["Spine"] + F(0, 0, 0.05),
             lerp(H["Spine"], H["Chest"], 0.45), lerp(H["Chest"], H["Neck"], 0.2),
             lerp(H["Chest"], H["Neck"], 0.6), lerp(H["Chest"], H["Neck"], 0.95)]
    tr = p["torso_r"]
    hump = p["hump"]

    per = 3
    spine, tr = fl.smooth_path(spine, tr, per)

    def torso_profile(i, ang):
        # angle 0 is her left (+x); pi/2 faces her back (+y in Blender)
        back = max(math.sin(ang), 0.0) ** 1.5
        u = i / per
        bump = hump * back * smoothstep(1.6, 3.2, u) * smoothstep(6.0, 4.6, u)
        return 1.0 + bump

    fl.tube(soup, spine, tr, 20, ["Hips", "Spine", "Chest", "Neck", "ShoulderL", "ShoulderR"],
            col["torso"], cap0=True, cap1=True, profile=torso_profile)
    if p.get("over_torso"):
        p["over_torso"](soup, spine, tr)
    # lower garment: a long dress, or trousers' seat
    if p["skirt"]:
        top = hips + F(0, 0.0, 0.08)
        hem = p["hem_h"]
        pts = [top, hips + F(0, 0.0, -0.06), F(0, -0.01, (hips.z + hem) * 0.5), F(0, -0.02, hem + 0.1), F(0, -0.03, hem)]
        rad = [(tr[1][0] * 1.02, tr[1][1] * 1.02), (p["skirt_r"][0], p["skirt_r"][1]),
               (p["skirt_r"][2], p["skirt_r"][3]), (p["skirt_r"][4], p["skirt_r"][5]),
               (p["skirt_r"][4] * 1.03, p["skirt_r"][5] * 1.03)]
        fl.tube(soup, pts, rad, 28, ["Hips", "ThighL", "ThighR"], col["skirt"], cap0=False, cap1=False,
                profile=lambda i, a: 1.0 + 0.04 * math.sin(a * 9) * (i / 4))
    if p.get("peplum"):
        # the cardigan's hem over the dress
        pts = [H["Spine"] + F(0, 0, 0.02), hips + F(0, 0, 0.0), hips + F(0, 0.0, -0.12)]
        rad = [(tr[2][0] * 1.05, tr[2][1] * 1.05), (tr[1][0] * 1.08, tr[1][1] * 1.1), (tr[1][0] * 1.13, tr[1][1] * 1.16)]
        fl.tube(soup, pts, rad, 14, ["Hips", "Spine", "ThighL", "ThighR"], col["torso"], cap0=False, cap1=False)

    # arms: sleeve to the wrist, then a bony hand with long fingers
    for s in (1, -1):
        sj, el, wr = H[side("UpperArm", s)], H[side("Forearm", s)], H[side("Hand", s)]
        pts = [sj + (sj - el).normalized() * 0.012 + F(-s * 0.012, 0, 0), sj, lerp(sj, el, 0.5), el, lerp(el, wr, 0.5), wr + (el - wr).normalized() * 0.02]
        rad = p["arm_r"]
        pts, rad = fl.smooth_path(pts, [(r, r) for r in rad], 2)
        fl.tube(soup, pts, rad, 12,
                ["Chest", side("Shoulder", s), side("UpperArm", s), side("Forearm", s), side("Hand", s)],
                col["sleeve"], cap0=True, cap1=True)
        hb = [side("Forearm", s), side("Hand", s)]
        down = (T[side("Hand", s)] - wr).normalized()
        fl.tube(soup, [wr + (el - wr).normalized() * 0.03, wr, wr + down * 0.05, wr + down * 0.085],
                [(0.022, 0.02), (0.026, 0.016), (0.04, 0.016), (0.038, 0.014)], 8, hb, col["skin"],
                ref=Vector((1, 0, 0)))
        for fi in range(4):
            off = F(0, (fi - 1.5) * 0.018, 0)
            base = wr + down * 0.085 + off
            ln = p["finger"] * (1.0 - abs(fi - 1.3) * 0.12)
            tip = base + down * ln + F(0, 0.012, 0)
            fl.tube(soup, [base, lerp(base, tip, 0.5), tip], [(0.0085, 0.0085), (0.0075, 0.0075), (0.006, 0.006)],
                    5, hb, col["skin"])
        tb = wr + down * 0.03 + F(0, 0.03, 0)
        fl.tube(soup, [tb, tb + down * 0.03 + F(0, 0.02, 0), tb + down * 0.055 + F(0, 0.025, 0)],
                [(0.011, 0.011), (0.009, 0.009), (0.007, 0.007)], 5, hb, col["skin"])

    # neck and head
    nk, hd = H["Neck"], H["Head"]
    fl.tube(soup, [lerp(nk, hd, -0.3), nk, lerp(nk, hd, 0.5), lerp(nk, hd, 0.75)],
            [(0.075, 0.07), (0.058, 0.058), (0.05, 0.053), (0.047, 0.05)], 12,
            ["Chest", "Neck", "Head"], col["skin"], cap0=False, cap1=False)
    hc = lerp(hd, T["Head"], 0.35) + F(0, 0.01, 0)   # centre of the skull
    hr = p["head_r"]                                  # (up, side, depth)
    face = p["face"]

    def head_col(v):
        return face(v - hc)

    eye_ring = 18 * math.acos(-0.012 / hr[0]) / math.pi - 1
    eye_ang = math.asin(0.033 / hr[1])

    def head_profile(i, ang):
        # a narrower jaw below, a fuller skull behind, sunken eye sockets under a brow
        t = i / 17.0
        jaw = 1.0 - 0.22 * smoothstep(0.45, 0.0, t) * max(-math.sin(ang) + 0.2, 0)  # front lower
        front = (ang + math.pi / 2 + math.pi) % (2 * math.pi) - math.pi  # 0 straight ahead
        socket = min(((front - e) / 0.28) ** 2 for e in (eye_ang, -eye_ang)) + ((i - eye_ring) / 1.3) ** 2
        brow = ((i - eye_ring - 2.2) / 0.9) ** 2 + (front / 0.6) ** 2
        return jaw * (1.0 - 0.07 * math.exp(-socket) + 0.025 * math.exp(-brow))

    soup.detail = True
    fl.ellipsoid(soup, hc, hr, 24, 18, ["Neck", "Head"], head_col, profile=head_profile)
    # nose, ears
    nb = hc + F(0, hr[2] * 0.92, -0.005)
    fl.tube(soup, [nb, nb + F(0, 0.022, -0.025), nb + F(0, 0.012, -0.04)], [(0.011, 0.012), (0.012, 0.012), (0.008, 0.006)], 6,
            ["Head"], col["skin_dark"], cap0=False, ref=Vector((1, 0, 0)))
    for s in (1, -1):
        ec = hc + F(s * hr[1] * 0.98, -0.005, -0.01)
        fl.ellipsoid(soup, ec, (0.032, 0.008, 0.02), 6, 5, ["Head"], col["skin_dark"], axis=Vector((0, 0, 1)))
        # the eyes: glossy balls that catch the light, in dark sockets
        eye = hc + F(s * 0.033, hr[2] * 0.80, 0.012)
        fl.ellipsoid(soup, eye, (0.0085, 0.011, 0.0085), 8, 6, ["Head"], (0.02, 0.02, 0.02), mat=1)
    soup.detail = False
    p["hair"](soup, hc, hr, col)
    return soup


# --------------------------------------------------------------------------
# Clips


def planted(rig, basis, p, feet=None):
    """Legs solved to the ankle targets (default: where they stand at rest),
    the feet kept level."""
    for s in (1, -1):
        tgt = rig.head[side("Foot", s)] if feet is None else feet[s]
        fl.two_bone(rig, basis, side("Thigh", s), side("Shin", s), tgt, Vector((0, -1, 0)))
        fl.orient(rig, basis, side("Foot", s), Matrix.Identity(4))


def hips_move(basis, rig, off, rot=None):
    m = Matrix.Translation(off)
    if rot is not None:
        m = m @ rot
    fl.turn(rig, basis, "Hips", m)


def walk_clip(rig, p):
    stride, frames, duty, lift = p["stride"], WALK_FRAMES, p["duty"], p["lift"]
    stance = stride * duty

    def foot(s, ph):
        return fl.step_cycle(ph, duty, stance, lift)

    def pose(f):
        ph = f / frames
        basis = {}
        # lowest with both feet down and apart, highest over the planted foot
        bob = -p["bob"] * math.cos(4 * math.pi * ph)
        sway = 0.015 * math.sin(2 * math.pi * ph)
        hips_move(basis, rig, Vector((sway, 0, bob - p["crouch"])),
                  fl.rot(0, 3 * math.sin(2 * math.pi * ph), 6 * math.sin(2 * math.pi * ph)))
        fl.turn(rig, basis, "Spine", fl.rot(p["walk_lean"], 0, -5 * math.sin(2 * math.pi * ph)))
        fl.turn(rig, basis, "Head", fl.rot(-p["walk_lean"] * 0.8 + 2 * math.cos(4 * math.pi * ph), 0, 4 * math.sin(2 * math.pi * ph)))
        for s in (1, -1):
            # each arm swings against its own leg: the left is back while the left foot lands
            swing = s * p["arm_swing"] * math.cos(2 * math.pi * ph)
            fl.turn(rig, basis, side("UpperArm", s), fl.rot(swing, s * -4, 0))
            fl.turn(rig, basis, side("Forearm", s), fl.rot(-p["elbow"] - max(-swing, 0) * 0.6, 0, 0))
        feet = {}
        for s in (1, -1):
            fw, up = foot(s, ph + (0.0 if s > 0 else 0.5))
            rest = rig.head[side("Foot", s)]
            feet[s] = rest + Vector((0, -fw, up))
        planted(rig, basis, p, feet)
        for s in (1, -1):
            fw, up = foot(s, ph + (0.0 if s > 0 else 0.5))
            if up > 0:  # toes down a little as the foot swings through
                fl.turn(rig, basis, side("Foot", s), fl.rot(-25 * up / lift, 0, 0))
        return basis

    return frames, pose


def idle_clip(rig, p):
    frames = 180

    def pose(f):
        ph = f / frames
        basis = {}
        b = math.sin(2 * math.pi * ph)
        hips_move(basis, rig, Vector((0.01 * b, 0, -0.01 - 0.004 * (1 - math.cos(2 * math.pi * ph)) - p["crouch"] * 0.5)))
        fl.turn(rig, basis, "Chest", fl.rot(2 * b, 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(-6 + 3 * b, 0, 10 * math.sin(2 * math.pi * ph)))
        for s in (1, -1):
            fl.turn(rig, basis, side("UpperArm", s), fl.rot(-4 + 2 * b, 0, s * 3))
            fl.turn(rig, basis, side("Forearm", s), fl.rot(-p["elbow"], 0, 0))
        planted(rig, basis, p)
        return basis

    return frames, pose


def search_clip(rig, p):
    frames = 144  # 2.4 s: left, centre, right, centre

    def pose(f):
        ph = f / frames
        basis = {}
        look = math.sin(2 * math.pi * ph)
        hips_move(basis, rig, Vector((0, 0, -0.03 - p["crouch"])), fl.rot(0, 0, 8 * look))
        fl.turn(rig, basis, "Spine", fl.rot(12, 0, 10 * look))
        fl.turn(rig, basis, "Neck", fl.rot(-8, 0, 15 * look))
        fl.turn(rig, basis, "Head", fl.rot(-10, 0, 25 * look))
        # one hand raised, feeling ahead; the other on the small of her back
        fl.turn(rig, basis, "UpperArmR", fl.rot(-70 + 8 * math.sin(4 * math.pi * ph), 0, -10))
        fl.turn(rig, basis, "ForearmR", fl.rot(-25, 0, 0))
        fl.turn(rig, basis, "UpperArmL", fl.rot(25, 0, 10))
        fl.turn(rig, basis, "ForearmL", fl.rot(-60, 0, 20))
        planted(rig, basis, p)
        return basis

    return frames, pose


def attack_clip(rig, p):
    frames = 42  # 0.7 s: both arms thrown at the player, a lunge

    def pose(f):
        ph = f / frames
        basis = {}
        w = 0.5 - 0.5 * math.cos(2 * math.pi * ph)
        hips_move(basis, rig, Vector((0, -0.06 * w, -0.05 - 0.03 * w - p["crouch"])))
        fl.turn(rig, basis, "Spine", fl.rot(15 + 12 * w, 0, 0))
        fl.turn(rig, basis, "Head", fl.rot(-25 - 5 * w, 0, 0))
        for s in (1, -1):
            lag = 0.0 if s > 0 else 0.25
            a = 0.5 - 0.5 * math.cos(2 * math.pi * (ph + lag))
            fl.turn(rig, basis, side("UpperArm", s), fl.rot(-150 + 90 * a, 0, -s * 12))
            fl.turn(rig, basis, side("Forearm", s), fl.rot(-10 - 40 * a, 0, 0))
            fl.turn(rig, basis, side("Hand", s), fl.rot(-20, 0, 0))
        planted(rig, basis, p)
        return basis

    return frames, pose


def die_clip(rig, p):
    frames = 48  # 0.8 s: knees give, she falls back and lies still

    def pose(f):
        t = f / frames
        fall = min(1.0, (t / 0.85) ** 2)
        settle = smoothstep(0.85, 1.0, t)
        basis = {}
        # limbs first, in the body's own terms; the fall then carries them down with it
        fl.turn(rig, basis, "Spine", fl.rot(-p["stoop_deg"] * fall, 0, 8 * fall))
        fl.turn(rig, basis, "Head", fl.rot(-20 * fall, 0, 25 * fall))
        for s in (1, -1):
            # flung out sideways, so they land flat beside her
            fl.turn(rig, basis, side("UpperArm", s), fl.rot(10 * fall, -s * 80 * fall, 0))
            fl.turn(rig, basis, side("Forearm", s), fl.rot(-10 * fall, 0, 0))
            fl.turn(rig, basis, side("Thigh", s), fl.rot(-30 * math.sin(math.pi * fall) - 10 * fall, -s * 6 * fall, 0))
            fl.turn(rig, basis, side("Shin", s), fl.rot(40 * math.sin(math.pi * fall) + 10 * fall, 0, 0))
        pivot = Vector((0, 0.15, 0))
        ang = -86 * fall + 2 * math.sin(math.pi * settle)
        hips_move(basis, rig, Vector((0, 0, -0.25 * math.sin(math.pi * min(t * 1.3, 1)) * (1 - fall) - 0.06 * fall)))
        fl.turn(rig, basis, "Hips", fl.rot(ang, 0, 0), pivot=pivot)
        return basis

    return frames, pose


CLIPS = [("idle", idle_clip), ("walk", walk_clip), ("search", search_clip), ("attack", attack_clip), ("die", die_clip)]
