"""The grandpa: tall and gaunt, a pale shirt with rolled sleeves, braces,
dark trousers, a flat cap and heavy boots. Eyes at about 1.77 m, the top of
the cap at about 1.93 m (the collider is 1.944 m tall)."""
import math

import figlib as fl
from figlib import mix, smoothstep
from human import F

SKIN = (0.50, 0.38, 0.32)
SHIRT = (0.36, 0.33, 0.27)
TROUSERS = (0.07, 0.065, 0.055)
BRACES = (0.09, 0.035, 0.025)
HIP = 1.0
ELBOW_Z = 1.58 - 0.04 - 0.31


def face(v):
    """Long and hollow: deep sockets, sunken cheeks, grey stubble and a
    drooping moustache."""
    x, fwd, z = v.x, -v.y, v.z
    c = SKIN
    if fwd > 0:
        for s in (1, -1):
            d = (x - s * 0.035) ** 2 / 0.048 ** 2 + (z - 0.008) ** 2 / 0.034 ** 2
            c = mix(c, (0.05, 0.03, 0.03), 0.95 * smoothstep(1.3, 0.3, d))
            cheek = ((x - s * 0.05) ** 2 + (z + 0.035) ** 2) / 0.022 ** 2
            c = mix(c, (0.28, 0.19, 0.16), 0.5 * smoothstep(1.5, 0.0, cheek))
        stubble = smoothstep(-0.03, -0.06, z) * (0.5 + 0.5 * math.sin(x * 900) * math.sin(z * 700))
        c = mix(c, (0.30, 0.29, 0.28), 0.55 * stubble)
        moustache = (x / 0.035) ** 2 + ((z + 0.052) / 0.009) ** 2
        c = mix(c, (0.48, 0.47, 0.46), smoothstep(1.3, 0.5, moustache))
        mouth = (x / 0.025) ** 2 + ((z + 0.068) / 0.004) ** 2
        c = mix(c, (0.06, 0.02, 0.02), smoothstep(1.4, 0.4, mouth))
        brow = (x / 0.075) ** 2 + ((z - 0.04) / 0.008) ** 2
        c = mix(c, (0.40, 0.40, 0.40), 0.7 * smoothstep(1.2, 0.2, brow) * (abs(x) > 0.01))
    return c


def cap(soup, hc, hr, col):
    """A flat cap with a short brim, and grey hair below it at the back."""
    tweed = lambda v: mix((0.10, 0.09, 0.07), (0.16, 0.14, 0.10), 0.5 + 0.5 * math.sin(v.x * 300 + v.y * 300))
    bones = ["Head"]
    fl.ellipsoid(soup, hc + F(0, 0.012, 0.065), (0.075, hr[1] * 1.22, hr[2] * 1.25), 18, 9, bones, tweed)
    fl.tube(soup, [hc + F(0, 0.07, 0.075), hc + F(0, 0.14, 0.06), hc + F(0, 0.165, 0.05)],
            [(0.095, 0.012), (0.085, 0.009), (0.06, 0.006)], 12, bones, tweed)
    fl.ellipsoid(soup, hc + F(0, -0.03, 0.0), (hr[0] * 0.85, hr[1] * 1.04, hr[2] * 0.96), 14, 8, bones,
                 (0.38, 0.38, 0.38))


def shirt(v):
    """Pale shirt tucked into dark trousers, braces over it, a belt."""
    x, fwd, z = v.x, -v.y, v.z
    if z < HIP + 0.04:
        return TROUSERS
    if z < HIP + 0.075:
        return (0.04, 0.03, 0.02)
    # braces: two straps down the front, crossed on the back
    if fwd > 0:
        for s in (1, -1):
            if abs(x - s * (0.075 - (z - HIP) * 0.03)) < 0.014:
                return BRACES
    else:
        u = (z - (HIP + 0.35))
        for s in (1, -1):
            if abs(x - s * u * 0.3) < 0.014 and z < HIP + 0.55:
                return BRACES
    weave = 0.92 + 0.08 * math.sin(z * 500)
    dirt = 0.85 + 0.15 * math.sin(x * 40 + z * 23)
    return tuple(ch * weave * dirt for ch in SHIRT)


def braces(soup, spine, radii):
    """Two straps from the waistband over the shoulders, crossing on the back,
    a little proud of the shirt so they hold their shape in the dark."""
    n = len(spine)
    bones = ["Hips", "Spine", "Chest", "ShoulderL", "ShoulderR"]
    for s in (1, -1):
        pts = []
        first = next(i for i, c in enumerate(spine) if c.z > HIP + 0.06)
        last = n - 3
        for i in range(first, last + 1):
            c, (rx, ry) = spine[i], radii[i]
            x = s * 0.07
            depth = ry * math.sqrt(max(1 - (x / rx) ** 2, 0.05)) + 0.007
            pts.append(c + F(x, depth, 0))
        # over the shoulder and down the back, to the middle
        c, (rx, ry) = spine[last + 1], radii[last + 1]
        pts.append(c + F(s * 0.075, 0.0, 0.02))
        for i in range(last, first + 2, -1):
            c, (rx, ry) = spine[i], radii[i]
            t = (last - i) / max(last - first - 2, 1)
            x = s * 0.075 * (1 - t)
            depth = ry * math.sqrt(max(1 - (x / rx) ** 2, 0.05)) + 0.007
            pts.append(c + F(x, -depth, 0))
        fl.tube(soup, pts, [(0.004, 0.017)] * len(pts), 4, bones, BRACES, cap0=False, cap1=False,
                ref=F(0, 1, 0))


def sleeve(v):
    # rolled to just below the elbow, bare bony forearms below
    if v.z < ELBOW_Z - 0.06:
        return SKIN
    if v.z < ELBOW_Z - 0.02:
        return tuple(ch * 0.8 for ch in SHIRT)
    return SHIRT


def legs(v):
    return TROUSERS


PARAMS = {
    "name": "grandpa",
    "hip_h": HIP, "knee_h": 0.53, "hip_w": 0.09,
    "stoop": 0.07, "stoop_deg": 10, "neck_fwd": 0.06, "neck_up": 0.09, "shoulder_h": 1.58, "shoulder_w": 0.19,
    "upper_arm": 0.31, "forearm": 0.28, "hand": 0.19, "arm_fwd": 0.04, "finger": 0.095,
    "leg_r": [0.072, 0.062, 0.052, 0.045, 0.047, 0.04, 0.034],
    "torso_r": [(0.155, 0.11), (0.155, 0.105), (0.13, 0.09), (0.145, 0.095), (0.165, 0.1), (0.13, 0.085), (0.085, 0.07)],
    "hump": 0.1,
    "arm_r": [0.042, 0.05, 0.042, 0.036, 0.03, 0.028],
    "head_r": (0.125, 0.078, 0.095),
    "skirt": False, "peplum": False, "boot_h": 0.17,
    "face": face, "hair": cap, "over_torso": braces,
    "colours": {
        "legs": legs, "shoes": (0.05, 0.035, 0.025), "torso": shirt, "sleeve": sleeve,
        "skin": SKIN, "skin_dark": (0.42, 0.30, 0.25),
    },
    "stride": 1.15, "duty": 16 / 30, "lift": 0.08, "bob": 0.012, "crouch": 0.06, "walk_lean": 4,
    "arm_swing": 22, "elbow": 10,
    "speeds": [2.0, 2.8, 3.8],
}
