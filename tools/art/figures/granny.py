"""The granny: stooped, long dark dress under a knitted cardigan, grey hair in
a bun, pale skin. Her eyes sit at about 1.6 m, the top of her bun at about
1.76 m (the collider is 1.8 m tall)."""
import math

from mathutils import Vector

import figlib as fl
from figlib import mix, smoothstep
from human import F

SKIN = (0.60, 0.50, 0.46)


def face(v):
    """Pale, with sunken dark eye sockets, a thin mouth and hollow cheeks."""
    x, fwd, z = v.x, -v.y, v.z
    c = SKIN
    for s in (1, -1):
        d = ((x - s * 0.035) ** 2 / 0.05 ** 2 + (z - 0.008) ** 2 / 0.036 ** 2)
        c = mix(c, (0.06, 0.035, 0.035), 0.95 * smoothstep(1.3, 0.3, d) * (fwd > 0))
        cheek = ((x - s * 0.045) ** 2 + (z + 0.04) ** 2) / 0.025 ** 2
        c = mix(c, (0.40, 0.30, 0.29), 0.4 * smoothstep(1.5, 0.0, cheek) * (fwd > 0))
    mouth = (x / 0.03) ** 2 + ((z + 0.068) / 0.005) ** 2
    c = mix(c, (0.10, 0.04, 0.04), smoothstep(1.5, 0.4, mouth) * (fwd > 0.05))
    brow = (x / 0.07) ** 2 + ((z - 0.045) / 0.008) ** 2
    c = mix(c, (0.28, 0.27, 0.27), 0.6 * smoothstep(1.2, 0.2, brow) * (fwd > 0.05) * (abs(x) > 0.012))
    return c


def hair(soup, hc, hr, col):
    g = (0.62, 0.62, 0.64)

    def strands(v):
        return mix(g, (0.30, 0.30, 0.32), (0.5 + 0.5 * math.sin((v.x * 260) + v.z * 40)) ** 2)

    bones = ["Head"]
    fl.ellipsoid(soup, hc + F(0, -0.04, 0.03), (hr[0] * 0.92, hr[1] * 1.07, hr[2] * 0.97), 16, 10, bones, strands,
                 squash=lambda z: 1.0)
    # the bun, high at the back of her head, and a comb through it
    fl.ellipsoid(soup, hc + F(0, -0.075, 0.11), (0.058, 0.062, 0.06), 12, 9, bones, strands)
    fl.tube(soup, [hc + F(-0.06, -0.10, 0.13), hc + F(0.06, -0.10, 0.14)], [(0.005, 0.005)] * 2, 4, bones,
            (0.05, 0.04, 0.03))


def cardigan(v):
    # open at the front: the dress shows in a strip down her middle, with buttons
    x, fwd, z = v.x, -v.y, v.z
    base = (0.20, 0.13, 0.12)
    rib = 0.88 + 0.12 * math.sin(z * 300)
    c = tuple(ch * rib for ch in base)
    if fwd > 0.03 and abs(x) < 0.035 and z > 0.8:
        c = (0.03, 0.027, 0.035)
    if fwd > 0.03 and 0.035 <= abs(x) < 0.045 and 0.8 < z < 1.3 and (z * 14) % 1.0 < 0.25:
        c = (0.3, 0.28, 0.22)
    return c


PARAMS = {
    "name": "granny",
    "hip_h": 0.94, "knee_h": 0.50, "hip_w": 0.085,
    "stoop": 0.19, "stoop_deg": 30, "neck_fwd": 0.08, "neck_up": 0.08, "shoulder_h": 1.43, "shoulder_w": 0.165,
    "upper_arm": 0.28, "forearm": 0.25, "hand": 0.17, "arm_fwd": 0.08, "finger": 0.08,
    "leg_r": [0.075, 0.066, 0.055, 0.047, 0.05, 0.04, 0.032],
    "torso_r": [(0.16, 0.13), (0.165, 0.13), (0.15, 0.115), (0.155, 0.12), (0.16, 0.11), (0.13, 0.095), (0.085, 0.075)],
    "hump": 0.35,
    "arm_r": [0.04, 0.05, 0.046, 0.04, 0.036, 0.034],
    "head_r": (0.115, 0.085, 0.1),
    "skirt": True, "hem_h": 0.10, "skirt_r": [0.19, 0.16, 0.23, 0.20, 0.28, 0.25],
    "peplum": True, "boot_h": 0.0,
    "face": face, "hair": hair,
    "colours": {
        "legs": (0.10, 0.08, 0.07), "shoes": (0.03, 0.025, 0.02), "torso": cardigan, "skirt": (0.022, 0.02, 0.028),
        "sleeve": cardigan, "skin": SKIN, "skin_dark": (0.46, 0.38, 0.35),
    },
    # walk: one cycle (two steps) covers `stride` metres in 0.5 s
    "stride": 1.0, "duty": 16 / 30, "lift": 0.07, "bob": 0.01, "crouch": 0.05, "walk_lean": 6,
    "arm_swing": 18, "elbow": 12,
    "speeds": [1.8, 2.6, 3.5],
}
