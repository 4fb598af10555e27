#!/usr/bin/env python3
"""Writes assets/scenes/game2.json (chapter 2: the grounds at night) and the Level2 pieces.

The scene is drafted in yard coordinates (yard ground at y 0, the house to +z, the river to -z)
and shifted by OFF so that the bridge ladder's foot stands where the climb camera appears.

  python3 assets/resources/Level2/make_game2.py [ROOT] [CLASSES]

Run it after building the game: every component class is checked against `duskhouse
--list-types` (tools/scene_types.py), and a class the game does not have stops the run before
anything is written. ROOT (default: the repo) is where the files go.

CLASSES (default: all of ALL_CLASSES) is a comma-separated list of the world classes to
attach where they belong; an object whose class is left out keeps its shape and colliders and
has no behaviour (for a look at the layout alone, or a build without the world part).
"PromoGame2" is the opening shot together with its tap blocker "PanelBlock" under the HUD: the
two come and go together, as nothing but the shot removes the blocker. SCENE_OUT writes the
scene elsewhere; PLAYER_AT ("x,y,z,yaw" in yard coordinates) puts the player somewhere else for
a look around.
"""
import json, math, sys, os

REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../..'))
ROOT = sys.argv[1] if len(sys.argv) > 1 else REPO
sys.path.insert(0, os.path.join(REPO, 'tools'))
import scene_types  # noqa: E402
TYPES = scene_types.load(REPO)
ALL_CLASSES = ('Door,DoorGame2,RedCabel,canoe,ladder,ladderBroken,Game2FinishMost,'
               'game2MostDeathTtrigger,game2PaTrigger,game2PaTrigger2,HelpShkaff,PromoGame2')
WITH = set((sys.argv[2] if len(sys.argv) > 2 else ALL_CLASSES).split(','))
# The climb camera of the ladder class appears at (-89.54, 2.2, -90.31) and rises towards y 6;
# the climber stands at (26.76, -1.5, -23) in the draft, half a metre in front of the long
# ladder's foot, so the dock comes to y 0 (the camera starts at eye height) and the deck to 5.9.
OFF = (-89.54 - 26.76, 1.5, -90.31 + 23.0)

def r3(v):
    return [round(x, 3) for x in v]

def W(p):
    return r3((p[0] + OFF[0], p[1] + OFF[1], p[2] + OFF[2]))

# Palette: cold night greys and greens, warm wood, the few saturated item colours.
C = {
    'grass': [0.11, 0.14, 0.09, 1], 'dirt': [0.2, 0.16, 0.11, 1], 'path': [0.27, 0.23, 0.17, 1],
    'plank': [0.33, 0.24, 0.15, 1], 'darkwood': [0.2, 0.14, 0.09, 1], 'stone': [0.36, 0.36, 0.38, 1],
    'wall': [0.42, 0.38, 0.33, 1], 'roof': [0.18, 0.1, 0.09, 1], 'water': [0.05, 0.09, 0.14, 1],
    'bed': [0.07, 0.07, 0.06, 1], 'bark': [0.16, 0.11, 0.07, 1], 'leaf': [0.06, 0.13, 0.08, 1],
    'metal': [0.32, 0.34, 0.36, 1], 'rust': [0.4, 0.2, 0.1, 1], 'fence': [0.3, 0.26, 0.2, 1],
    'meat': [0.62, 0.16, 0.14, 1], 'cable': [0.75, 0.08, 0.06, 1], 'bluff': [0.12, 0.11, 0.09, 1],
}

def mr(prim, color, emission=None):
    c = {"type": "MeshRenderer", "primitive": prim, "color": color}
    if emission:
        c["emission"] = emission
    return c

def obj(name, pos, scale=None, rot=None, comps=None, children=None, static=None, tag=None,
        layer=None, active=None, world=False, comment=None):
    o = {"name": name}
    if comment: o["comment"] = comment
    if tag: o["tag"] = tag
    if layer: o["layer"] = layer
    if static is not None: o["static"] = static
    if active is not None: o["active"] = active
    o["position"] = W(pos) if world else r3(pos)
    if rot: o["rotation"] = r3(rot)
    if scale: o["scale"] = r3(scale)
    if comps: o["components"] = comps
    if children: o["children"] = children
    return o

def box(name, pos, size, color, collide=True, rot=None, static=True, world=False, prim="cube",
        emission=None, extra=None):
    comps = [mr(prim, color, emission)] if color else []
    if collide:
        comps.append({"type": "BoxCollider"})
    if extra:
        comps += extra
    return obj(name, pos, size, rot, comps, static=static if collide else None, world=world)

def trig(name, pos, size, comps=None, world=True):
    cs = [{"type": "BoxCollider", "isTrigger": True}] + (comps or [])
    return obj(name, pos, size, comps=cs, layer="IgnoreRaycast", world=world)

def group(name, pos, children, world=True, comment=None, rot=None, comps=None, static=None,
          tag=None):
    return obj(name, pos, children=children, world=world, comment=comment, rot=rot, comps=comps,
               static=static, tag=tag)

def light_point(name, pos, color, intensity, rng, extra=None):
    return obj(name, pos, comps=[{"type": "Light", "lightType": "Point", "color": color,
                                  "intensity": intensity, "range": rng}] + (extra or []))

def prefab(path, name, pos, rot=None, scale=None, world=True, **kw):
    o = {"prefab": path, "name": name, "position": W(pos) if world else r3(pos)}
    if rot: o["rotation"] = r3(rot)
    if scale: o["scale"] = r3(scale)
    o.update(kw)
    return o

objects = []
add = objects.append
counter = {}

def uniq(base):
    counter[base] = counter.get(base, 0) + 1
    return "%s%02d" % (base, counter[base])

# ---------------------------------------------------------------- prefabs (assets/resources/Level2)
PREFABS = {
    "Tree": {
        "comment": "A night pine: dark trunk (solid, so agents and the player go round it) and three stacked crowns.",
        "name": "Tree", "static": True,
        "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 6, "center": [0, 3, 0]}],
        "children": [
            {"name": "Trunk", "position": [0, 2, 0], "scale": [0.5, 2, 0.5], "components": [mr("cylinder", C['bark'])]},
            {"name": "Crown1", "position": [0, 3.6, 0], "scale": [3.4, 2.4, 3.4], "components": [mr("sphere", C['leaf'])]},
            {"name": "Crown2", "position": [0, 5.2, 0], "scale": [2.5, 2.2, 2.5], "components": [mr("sphere", [0.07, 0.15, 0.09, 1])]},
            {"name": "Crown3", "position": [0, 6.6, 0], "scale": [1.4, 1.8, 1.4], "components": [mr("sphere", [0.08, 0.16, 0.1, 1])]},
        ],
    },
    "Fence": {
        "comment": "Four metres of board fence along local +X from its origin: two posts, three rails, a solid 1.9 m panel the player cannot climb.",
        "name": "Fence", "static": True,
        "components": [{"type": "BoxCollider", "size": [4, 1.9, 0.12], "center": [2, 0.95, 0]}],
        "children": [
            {"name": "Post1", "position": [0, 1.0, 0], "scale": [0.16, 2.0, 0.16], "components": [mr("cube", C['darkwood'])]},
            {"name": "Post2", "position": [4, 1.0, 0], "scale": [0.16, 2.0, 0.16], "components": [mr("cube", C['darkwood'])]},
            {"name": "Boards", "position": [2, 0.95, 0], "scale": [3.9, 1.7, 0.06], "components": [mr("cube", C['fence'])]},
            {"name": "RailTop", "position": [2, 1.7, 0.06], "scale": [4, 0.12, 0.06], "components": [mr("cube", C['darkwood'])]},
            {"name": "RailLow", "position": [2, 0.35, 0.06], "scale": [4, 0.12, 0.06], "components": [mr("cube", C['darkwood'])]},
        ],
    },
    "Rail": {
        "comment": "Four metres of waist-high railing along local +X (dock edge, bridge sides): solid to 1.1 m.",
        "name": "Rail", "static": True,
        "components": [{"type": "BoxCollider", "size": [4, 1.1, 0.12], "center": [2, 0.55, 0]}],
        "children": [
            {"name": "Post1", "position": [0, 0.55, 0], "scale": [0.14, 1.1, 0.14], "components": [mr("cube", C['darkwood'])]},
            {"name": "Post2", "position": [4, 0.55, 0], "scale": [0.14, 1.1, 0.14], "components": [mr("cube", C['darkwood'])]},
            {"name": "Top", "position": [2, 1.05, 0], "scale": [4, 0.1, 0.12], "components": [mr("cube", C['plank'])]},
            {"name": "Mid", "position": [2, 0.55, 0], "scale": [4, 0.08, 0.08], "components": [mr("cube", C['plank'])]},
        ],
    },
    "Lamp": {
        "comment": "A yard lamp: a pole, a glowing lantern and its warm light.",
        "name": "Lamp", "static": True,
        "components": [{"type": "CapsuleCollider", "radius": 0.12, "height": 3, "center": [0, 1.5, 0]}],
        "children": [
            {"name": "Pole", "position": [0, 1.5, 0], "scale": [0.14, 1.5, 0.14], "components": [mr("cylinder", C['metal'])]},
            {"name": "Lantern", "position": [0, 3.1, 0], "scale": [0.32, 0.4, 0.32], "components": [mr("cube", [1, 0.78, 0.45, 1], [1.0, 0.62, 0.25])]},
            {"name": "Cap", "position": [0, 3.36, 0], "scale": [0.5, 0.1, 0.5], "components": [mr("cube", C['roof'])]},
            {"name": "Glow", "position": [0, 3.0, 0], "components": [{"type": "Light", "lightType": "Point", "color": [1, 0.66, 0.36, 1], "intensity": 1.6, "range": 11}]},
        ],
    },
}

# ---------------------------------------------------------------- helpers for lines of prefabs
def line_of(path, base, a, b, y, step=4.0, skip=None):
    """Prefab sections from a to b (x, z) at height y; skip: list of (t0, t1) metre ranges."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dz)
    yaw = -math.degrees(math.atan2(dz, dx))  # local +X along the line (left-handed, y up)
    n = int(math.ceil(L / step - 1e-6))
    out = []
    for i in range(n):
        t0 = i * step
        if skip and any(s0 - 1e-6 <= t0 < s1 - 1e-6 for s0, s1 in skip):
            continue
        seg = min(step, L - t0)
        p = (a[0] + dx * t0 / L, y, a[1] + dz * t0 / L)
        o = prefab(path, uniq(base), p, rot=(0, yaw, 0))
        if seg < step - 1e-6:
            o["scale"] = [round(seg / step, 3), 1, 1]
        out.append(o)
    return out

# ---------------------------------------------------------------- ground, river, far bank
ground = [
    box("Yard", (0, -3, 23), (140, 6, 86), C['grass'], world=True),
    box("DockTerrace", (0, -3.75, -23), (140, 4.5, 6), C['dirt'], world=True),
    box("Pier", (-6, -1.75, -28.5), (3, 0.5, 5), C['plank'], world=True),
    box("RiverBed", (0, -6.5, -35), (140, 3, 18), C['bed'], world=True,
        extra=[{"type": "NavMeshModifier", "mode": 3}]),
    box("Water", (0, -2.35, -35), (140, 0.1, 18), C['water'], collide=False, world=True),
    box("FarBank", (0, -0.6, -54), (140, 10, 20), C['bluff'], world=True),
]
add(group("Ground", (0, 0, 0), ground, world=False,
          comment="The yard at y 0, the dock terrace 1.5 m lower along the river, the river bed (not walkable for agents) and the high far bank where the bridge lands."))

# Paths: flat strips just above the grass, drawn only (the grass under them is the floor).
paths = []
def path_strip(a, b, width=2.0):
    dx, dz = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dz)
    yaw = -math.degrees(math.atan2(dz, dx))
    mid = ((a[0] + b[0]) / 2, 0.01, (a[1] + b[1]) / 2)
    paths.append(box(uniq("Path"), mid, (L + width * 0.5, 0.02, width), C['path'], collide=False,
                     rot=(0, yaw, 0), world=True))
path_strip((0, 28), (0, 10))       # back door to the yard
path_strip((0, 10), (0, -19.5))    # yard to the stairs
path_strip((0, 10), (-7, 8))       # to the campfire
path_strip((0, 4), (24, 8))        # to the shed
path_strip((0, 2), (-28, -2))      # to the dog's gate
path_strip((0, 18), (-22, 20))     # to the smokehouse
path_strip((6, -8), (14, -12), 1.4)  # the grandpa's way to his post
path_strip((-6, -23), (26, -23), 2.4)  # along the dock
add(group("Paths", (0, 0, 0), paths, world=False))

# ---------------------------------------------------------------- the house (its back, the porch)
house = [
    box("HouseBody", (0, 3.6, 38), (30, 7.2, 12), C['wall'], world=True),
    box("RoofSouth", (0, 8.6, 35), (31, 0.4, 7.2), C['roof'], collide=False, rot=(-34, 0, 0), world=True),
    box("RoofNorth", (0, 8.6, 41), (31, 0.4, 7.2), C['roof'], collide=False, rot=(34, 0, 0), world=True),
    box("Chimney", (9, 9.6, 37), (1.2, 3, 1.2), C['stone'], collide=False, world=True),
    box("BackDoor", (0, 1.1, 31.95), (1.4, 2.2, 0.1), C['darkwood'], collide=False, world=True),
    box("Porch", (0, 0.1, 30.5), (10, 0.2, 3), C['plank'], world=True),
    box("PorchRoof", (0, 3.0, 30.4), (10.4, 0.15, 3.4), C['roof'], collide=False, world=True),
    box("PorchPostW", (-4.8, 1.5, 29.2), (0.2, 3, 0.2), C['darkwood'], world=True),
    box("PorchPostE", (4.8, 1.5, 29.2), (0.2, 3, 0.2), C['darkwood'], world=True),
    box("PorchTable", (3, 0.6, 30.5), (1.6, 0.8, 0.9), C['plank'], world=True),
    box("PorchBench", (-3.2, 0.45, 31.2), (2.2, 0.5, 0.6), C['darkwood'], world=True),
    light_point("PorchLight", W((0, 2.6, 30.8)), [1, 0.62, 0.32, 1], 1.8, 9),
    box("PorchLampGlass", (0, 2.7, 31.8), (0.3, 0.36, 0.2), [1, 0.8, 0.5, 1], collide=False,
        emission=[1, 0.6, 0.25], world=True),
]
for i, x in enumerate([-11, -6.5, 6.5, 11]):
    for j, y in enumerate([1.6, 4.9]):
        lit = (i + j) % 3 == 0
        house.append(box("Window%d%d" % (i, j), (x, y, 31.94), (1.3, 1.5, 0.05),
                         [0.9, 0.75, 0.4, 1] if lit else [0.05, 0.06, 0.08, 1], collide=False,
                         emission=[0.5, 0.35, 0.12] if lit else None, world=True))
add(group("House", (0, 0, 0), house, world=False,
          comment="The back of the house the player has fled: closed, with the porch and the back door the grandpa and the dog come out of."))

# ---------------------------------------------------------------- fences
fences = []
fences += line_of("Level2/Fence", "FenceW", (-54, -20), (-54, 50), 0)
fences += line_of("Level2/Fence", "FenceE", (54, -20), (54, 50), 0)
fences += line_of("Level2/Fence", "FenceN", (-54, 50), (54, 50), 0)
fences += line_of("Level2/Fence", "FenceDockW", (-54, -20), (-54, -26), -1.5)
fences += line_of("Level2/Fence", "FenceDockE", (54, -20), (54, -26), -1.5)
# The dog's yard, x -54..-30, z -14..6; its gate gap at x -30, z -4..-2 (the dark-key door).
fences += line_of("Level2/Fence", "DogFenceN", (-54, 6), (-30, 6), 0)
fences += line_of("Level2/Fence", "DogFenceS", (-54, -14), (-30, -14), 0)
fences += line_of("Level2/Fence", "DogFenceE1", (-30, 6), (-30, -2), 0)
fences += line_of("Level2/Fence", "DogFenceE2", (-30, -4), (-30, -14), 0)
# Dock edge railing (the river side) with the pier's mouth open, and the pier's own sides.
fences += line_of("Level2/Rail", "DockRailW", (-54, -26), (-7.5, -26), -1.5)
fences += line_of("Level2/Rail", "DockRailE", (-4.5, -26), (54, -26), -1.5)
fences += line_of("Level2/Rail", "PierRailW", (-7.5, -26), (-7.5, -31), -1.5)
fences += line_of("Level2/Rail", "PierRailS", (-7.5, -31), (-4.5, -31), -1.5)
add(group("Fences", (0, 0, 0), fences, world=False,
          comment="The grounds' board fence, the dog's yard and the dock railing: all solid and static."))

# ---------------------------------------------------------------- granny's patrol objects
def stones_ring(n=9, r=0.8):
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n
        out.append(obj("Stone%d" % i, (r * math.cos(a), 0.12, r * math.sin(a)), (0.36, 0.26, 0.3),
                       comps=[mr("sphere", C['stone'])]))
    return out

campfire = obj("campfireStones", W((-8, 0, 8)), static=True,
               comment="The campfire: the granny's patrol object 0, warm flickering light in the middle of the yard.",
               comps=[{"type": "BoxCollider", "size": [1.9, 0.3, 1.9], "center": [0, 0.15, 0]}],
               children=stones_ring() + [
                   obj("Log1", (0, 0.15, 0), (0.16, 0.6, 0.16), (0, 30, 90), comps=[mr("cylinder", C['darkwood'])]),
                   obj("Log2", (0, 0.18, 0), (0.16, 0.6, 0.16), (0, -40, 90), comps=[mr("cylinder", C['darkwood'])]),
                   obj("Flame", (0, 0.45, 0), (0.45, 0.7, 0.45), comps=[mr("sphere", [1, 0.55, 0.15, 1], [1.6, 0.7, 0.15])]),
                   obj("FireLight", (0, 1.0, 0), comps=[{"type": "Light", "lightType": "Point", "color": [1, 0.5, 0.2, 1], "intensity": 2.2, "range": 12}, {"type": "LightChange"}]),
               ])
logs = [box("SeatLog%d" % i, p, (0.5, 1.0, 0.5), C['bark'], rot=(0, yaw, 90), prim="cylinder", world=True)
        for i, (p, yaw) in enumerate([((-10.6, 0.25, 9.2), 20), ((-6.2, 0.25, 10.4), -50)])]

def stump(name, p, comment):
    return obj(name, W(p), static=True, comment=comment,
               comps=[{"type": "CapsuleCollider", "radius": 0.45, "height": 0.9, "center": [0, 0.3, 0]}],
               children=[obj("Cut", (0, 0.3, 0), (0.9, 0.3, 0.9), comps=[mr("cylinder", C['bark'])]),
                         obj("Rings", (0, 0.61, 0), (0.8, 0.01, 0.8), comps=[mr("cylinder", [0.5, 0.38, 0.24, 1])])])

add(group("Yard", (0, 0, 0), [campfire] + logs + [
    stump("treeStump1", (12, 0, 16), "Tree stump by the woodpile: the granny's patrol object 1."),
    stump("treeStump2", (26, 0, -3), "Tree stump south of the shed, above the bridge: the granny's patrol object 3."),
    box("Woodpile", (20, 0.6, 22), (4, 1.2, 1.4), C['darkwood'], world=True),
    box("ChoppingBlock", (17, 0.35, 20.5), (0.7, 0.7, 0.7), C['bark'], prim="cylinder", world=True),
    box("Cart", (22, 0.5, 16.5), (2.2, 0.8, 1.4), C['plank'], world=True),
    box("WellRing", (-14, 0.45, 30), (2, 0.9, 2), C['stone'], prim="cylinder", world=True),
], world=False))

# Each step runs from the dock up to its tread (0.25 m rises, 0.5 m runs).
stairs = []
for i in range(5):
    top = -0.25 * (i + 1)
    bottom = -1.5
    h = top - bottom
    zc = -20 - 0.5 * i - 0.25
    st = box("Step%d" % (i + 1), (0, bottom + h / 2 - (-0.75), zc - (-21.25)), (5, h, 0.5),
             C['stone'])
    stairs.append(st)
# Five metres wide: the granny stands on them on her rounds, and there must be room to pass.
stairs.append(box("CheekW", (-2.7, 0.05, 0), (0.4, 1.6, 3), C['stone']))
stairs.append(box("CheekE", (2.7, 0.05, 0), (0.4, 1.6, 3), C['stone']))
add(obj("Stairs758", W((0, -0.75, -21.25)),
        comment="The stairs from the yard down to the dock: the granny's first target and patrol object 2.",
        children=stairs))

# ---------------------------------------------------------------- the dock, the canoe
canoe_children = [
    obj("Hull", (0, 0, 0), (0.9, 2.0, 0.4), comps=[mr("capsule", [0.45, 0.26, 0.13, 1])], rot=(90, 0, 0)),
    obj("Seat", (0, 0.2, 0.3), (0.8, 0.06, 0.3), comps=[mr("cube", C['plank'])]),
    obj("Rope", (-0.75, 0.4, -1.6), (0.05, 0.05, 0.7), (0, 40, 0), comps=[mr("cube", [0.6, 0.55, 0.4, 1])]),
]
canoe_comps = [{"type": "BoxCollider", "size": [1.0, 0.9, 4.2], "center": [0, 0.2, 0]}]
if "canoe" in WITH:
    canoe_comps.append({"type": "canoe"})
add(group("Dock", (0, 0, 0), [
    obj("canoe", W((-3.4, -2.15, -29)), comment="The canoe moored at the pier: tapped with the paddle, the escape by water.",
        comps=canoe_comps, children=canoe_children),
    box("Mooring", (-4.75, -1.1, -30.7), (0.2, 1.0, 0.2), C['darkwood'], prim="cylinder", world=True),
    box("DockCrates", (-14, -1.2, -22.2), (1.2, 0.6, 1.2), C['plank'], world=True),
    box("DockCrate2", (-15.3, -1.05, -21.2), (0.9, 0.9, 0.9), C['darkwood'], world=True),
    box("Boathouse", (-22, 0.1, -22.6), (5, 3.2, 3.6), C['darkwood'], world=True),
    box("BoathouseRoof", (-22, 1.85, -22.6), (5.6, 0.2, 4.2), C['roof'], collide=False, world=True),
    box("NetRack", (12, -0.5, -20.6), (3, 2, 0.2), [0.25, 0.22, 0.18, 1], world=True),
    box("Barrel", (14.5, -1.0, -21.2), (0.7, 0.5, 0.7), C['rust'], prim="cylinder", world=True),
], world=False, comment="The dock along the river under the yard: the pier with the canoe, crates, the boathouse."))

# ---------------------------------------------------------------- the broken bridge ("Most")
bridge = [
    box("Deck", (29.8, 4.2, -33.5), (4, 0.4, 23), C['plank'], world=True),
    box("BrokenEnd1", (29.0, 3.7, -21.6), (1.4, 0.12, 1.6), C['plank'], collide=False, rot=(-35, 10, 0), world=True),
    box("BrokenEnd2", (30.8, 3.5, -21.8), (1.2, 0.12, 1.9), C['plank'], collide=False, rot=(-50, -8, 0), world=True),
    box("PierDock", (29.8, 1.35, -25.5), (1.0, 5.7, 1.0), C['stone'], world=True),
    box("PierRiver1", (29.8, -0.4, -31), (1.2, 9.2, 1.2), C['stone'], world=True),
    box("PierRiver2", (29.8, -0.4, -38.5), (1.2, 9.2, 1.2), C['stone'], world=True),
    trig("BrokenEndStop", (29.8, 5.0, -22.2), (4, 1.4, 0.2), comps=None),
]
bridge[-1] = box("BrokenEndRail", (29.8, 4.95, -22.05), (4, 1.1, 0.12), C['darkwood'], world=True)
bridge += line_of("Level2/Rail", "BridgeRailE", (31.7, -22), (31.7, -45), 4.4)
bridge += line_of("Level2/Rail", "BridgeRailW", (27.9, -22), (27.9, -45), 4.4, skip=[(0, 4)])
bridge.append(obj("tp_ladder", W((29.8, 5.4, -23.6)),
                  comment="Where the climb puts the player: on the deck at the ladder's top."))
bridge.append(box("Signpost", (33.5, 5.6, -47), (0.15, 2.4, 0.15), C['darkwood'], world=True))
bridge.append(obj("SignBoard", W((33.5, 6.5, -46.9)), (1.6, 0.5, 0.06), comps=[mr("cube", C['plank'])]))
bridge.append(obj("SignText", W((33.5, 6.5, -46.85)), rot=(0, 180, 0), comps=[{"type": "TextMesh", "text": "村庄 →", "fontSize": 48, "characterSize": 0.6, "color": [0.9, 0.85, 0.7, 1]}]))
bridge.append(box("Road", (29.8, 4.41, -56), (4, 0.02, 16), C['path'], collide=False, world=True))
finish_comps = [{"type": "BoxCollider", "isTrigger": True}]
if "Game2FinishMost" in WITH:
    finish_comps += [mr("cube", [0.2, 0.9, 0.3, 0.3]), {"type": "Game2FinishMost"}]
bridge.append(obj("BridgeEnd", W((29.8, 5.6, -45.5)), (3.8, 2.4, 1.2), comps=finish_comps,
                  layer="IgnoreRaycast", comment="Stepping off the far end of the bridge: the escape on foot."))

# The two ladders at the deck's west side, the foot on the dock at the climb camera's place.
def ladder_children(length, broken):
    # The climber faces +X, so the rails stand apart along Z.
    rails = [obj("RailL", (0, length / 2, 0.25), (0.08, length / 2, 0.08), comps=[mr("cylinder", C['plank'])]),
             obj("RailR", (0, length / 2 * (0.55 if broken else 1), -0.25), (0.08, length / 2 * (0.55 if broken else 1), 0.08), comps=[mr("cylinder", C['plank'])])]
    rungs = []
    n = int(length / 0.4)
    for i in range(1, n):
        if broken and i > n * 0.5:
            break
        rungs.append(obj("Rung%d" % i, (0, i * 0.4, 0), (0.06, 0.05, 0.5), comps=[mr("cube", C['darkwood'])]))
    return rails + rungs

lean = math.degrees(math.atan2(27.8 - 27.3, 4.4 + 1.5))
long_comps = [{"type": "BoxCollider", "size": [0.2, 6.0, 0.7], "center": [0, 3.0, 0]}]
if "ladder" in WITH:
    long_comps.append({"type": "ladder"})
bridge.append(obj("ladderLong811u82", W((27.3, -1.5, -23.0)), rot=(0, 0, -lean), comps=long_comps,
                  comment="The repaired long ladder up to the deck (switched off at start by the broken one, on once it is mended); climbing faces +X, as the climb camera does.",
                  children=ladder_children(6.0, False)))
broken_comps = [{"type": "BoxCollider", "size": [0.2, 3.2, 0.7], "center": [0, 1.6, 0]}]
if "ladderBroken" in WITH:
    broken_comps.append({"type": "ladderBroken"})
bridge.append(obj("ladderBroken", W((27.2, -1.5, -22.2)), rot=(0, 0, -5), comps=broken_comps,
                  comment="The broken ladder: mended with the hammer and the nails.",
                  children=ladder_children(6.0, True) + [
                      obj("Piece", (0.6, 0.05, 0.6), (0.08, 0.9, 0.08), (90, 30, 0), comps=[mr("cylinder", C['plank'])])]))
death_comps = [{"type": "BoxCollider", "isTrigger": True}]
if "game2MostDeathTtrigger" in WITH:
    death_comps.append({"type": "game2MostDeathTtrigger"})
bridge.append(obj("RiverDeath", W((0, -3.8, -35)), (140, 2.6, 17.6), comps=death_comps, layer="IgnoreRaycast",
                  comment="The river under the bridge: whoever falls in is put back at the spawn point."))
add(group("Most", (0, 0, 0), bridge, world=False,
          comment="The broken bridge over the river: its near end has fallen, the deck is reached by the long ladder from the dock."))

# ---------------------------------------------------------------- the dog's yard
# While a door is shut its leaf cuts the navmesh (the enemies' paths stop before it); it has to be
# shut when the scene loads, where the cut is made.
dog_gate_comps = [{"type": "BoxCollider", "size": [0.12, 1.9, 2.0], "center": [0, 0.95, -1.0]},
                  {"type": "NavMeshObstacle", "carve": True}]
if "Door" in WITH:
    dog_gate_comps.append({"type": "Door", "Lock": True, "LockNameKey": "KeyDark", "Angle": 90, "typeGO": "door"})
dogyard = [
    obj("doorKeyDark", W((-30, 0, -2)),
        comment="The dog's yard gate, hinged at its north post; opens with the dark key from the shed.",
        comps=dog_gate_comps,
        children=[obj("Leaf", (0, 0.95, -1.0), (0.1, 1.8, 1.9), comps=[mr("cube", [0.16, 0.13, 0.16, 1])]),
                  obj("Lock", (-0.08, 1.0, -1.8), (0.12, 0.2, 0.14), comps=[mr("cube", [0.1, 0.1, 0.12, 1], [0.05, 0.02, 0.12])])]),
    box("GatePostN", (-30, 1.1, -1.9), (0.25, 2.2, 0.25), C['darkwood'], world=True),
    box("GatePostS", (-30, 1.1, -4.1), (0.25, 2.2, 0.25), C['darkwood'], world=True),
    box("Kennel", (-46, 0.7, 0), (2, 1.4, 1.8), C['darkwood'], world=True),
    box("KennelRoof", (-46, 1.6, 0), (2.4, 0.2, 2.2), C['roof'], collide=False, rot=(0, 0, 12), world=True),
    box("KennelHole", (-44.98, 0.45, 0), (0.05, 0.7, 0.7), [0.02, 0.02, 0.02, 1], collide=False, world=True),
    box("Bowl", (-43.6, 0.06, -1.4), (0.5, 0.06, 0.5), C['metal'], collide=False, prim="cylinder", world=True),
    box("Bones", (-40, 0.05, -6), (0.8, 0.06, 0.3), [0.8, 0.78, 0.7, 1], collide=False, rot=(0, 35, 0), world=True),
    box("NailsCrate", (-38, 0.3, -11.5), (1.0, 0.6, 0.8), C['plank'], world=True),
    box("DogYardDirt", (-42, 0.01, -4), (22, 0.02, 18), C['dirt'], collide=False, world=True),
    light_point("DogYardLight", W((-36, 3.4, -3)), [0.8, 0.6, 0.45, 1], 0.8, 10),
]
add(group("DogYard", (0, 0, 0), dogyard, world=False,
          comment="The dog's yard behind the dark-key door: the kennel, the paddle, the nails."))

# ---------------------------------------------------------------- the shed (powered door)
shed = [
    box("ShedWallE", (34, 1.5, 8), (0.2, 3, 8.2), C['wall'], world=True),
    box("ShedWallN", (30, 1.5, 12), (8, 3, 0.2), C['wall'], world=True),
    box("ShedWallS", (30, 1.5, 4), (8, 3, 0.2), C['wall'], world=True),
    box("ShedWallW1", (26, 1.5, 10.3), (0.2, 3, 3.4), C['wall'], world=True),
    box("ShedWallW2", (26, 1.5, 5.3), (0.2, 3, 2.6), C['wall'], world=True),
    box("ShedLintel", (26, 2.7, 7.6), (0.2, 0.6, 2.0), C['wall'], world=True),
    box("ShedRoof", (30, 3.15, 8), (8.6, 0.3, 8.8), C['roof'], world=True),
    box("ShedFloor", (30, 0.02, 8), (7.8, 0.04, 7.8), C['plank'], collide=False, world=True),
    box("Shelf", (30, 1.2, 11.6), (3, 0.08, 0.5), C['plank'], world=True),
    light_point("ShedLight", W((30, 2.6, 8)), [1, 0.7, 0.4, 1], 1.2, 7),
]
bench_comps = [{"type": "BoxCollider"}, mr("cube", C['plank'])]
bench_comps.append({"type": "warbench"})
shed.append(obj("warbench", W((33.2, 0.45, 8)), (1.2, 0.9, 2.6), comps=bench_comps, static=True,
                comment="The workbench: the two stun-gun parts become the gun here."))
shed_door_comps = [{"type": "BoxCollider", "size": [0.1, 2.4, 2.0], "center": [0, 1.2, 1.0]},
                   {"type": "NavMeshObstacle", "carve": True}]
if "DoorGame2" in WITH:
    shed_door_comps.append({"type": "DoorGame2", "Angle": 90, "typeGO": "door"})
shed.append(obj("DoorShed", W((26, 0, 6.6)), comps=shed_door_comps,
                comment="The powered shed door: it will not open while the cable carries power.",
                children=[obj("Leaf", (0, 1.2, 1.0), (0.08, 2.35, 1.95), comps=[mr("cube", [0.3, 0.32, 0.3, 1])]),
                          obj("Warning", (-0.06, 1.7, 1.0), (0.02, 0.4, 0.4), rot=(0, 0, 45), comps=[mr("cube", [0.9, 0.75, 0.1, 1], [0.3, 0.25, 0.02])])]))
shed.append(obj("CodeDoorGreen", W((25.85, 2.65, 6.3)), (0.16, 0.16, 0.16),
                comps=[mr("sphere", [0.2, 1, 0.3, 1], [0.2, 1.2, 0.3])],
                comment="The green lamp over the shed door: lit once the power is cut."))
shed.append(obj("CodeDoorRed", W((25.85, 2.65, 6.7)), (0.16, 0.16, 0.16),
                comps=[mr("sphere", [1, 0.15, 0.1, 1], [1.2, 0.1, 0.05])]))
# The wire: shed roof -> pole -> junction box on the east fence.
def wire(name, a, b):
    a, b = W(a), W(b)
    mid = [(a[i] + b[i]) / 2 for i in range(3)]
    d = [b[i] - a[i] for i in range(3)]
    L = math.sqrt(sum(x * x for x in d))
    yaw = math.degrees(math.atan2(d[0], d[2]))
    pitch = -math.degrees(math.asin(d[1] / L))
    return obj(name, mid, (0.05, 0.05, L), (pitch, yaw, 0), comps=[mr("cube", C['cable'])])
shed += [wire("Wire1", (34, 3.0, 11), (42, 4.4, 6)), wire("Wire2", (42, 4.4, 6), (53.6, 1.6, 0)),
         box("WirePole", (42, 2.25, 6), (0.2, 4.5, 0.2), C['darkwood'], prim="cylinder", world=True)]
cable_comps = [{"type": "BoxCollider"}, mr("cube", [0.35, 0.37, 0.33, 1])]
if "RedCabel" in WITH:
    cable_comps.append({"type": "RedCabel"})
shed.append(obj("RedCabel", W((53.6, 1.3, 0)), (0.3, 0.6, 0.5), comps=cable_comps,
                comment="The junction box on the fence where the shed's power cable can be cut.",
                children=[obj("Spark", (-0.6, 0.3, 0), (0.3, 0.3, 0.3), comps=[mr("sphere", [1, 0.9, 0.4, 1], [1.0, 0.8, 0.3])])]))
shed.append(obj("Text50Sign", W((25.85, 2.2, 8.6)), rot=(0, 90, 0),
                comps=[{"type": "TextMesh", "text": "高压危险", "fontSize": 40, "characterSize": 0.6, "color": [0.95, 0.8, 0.1, 1]}]))
add(group("Shed", (0, 0, 0), shed, world=False,
          comment="The shed east of the yard with its powered door; the wire runs to the junction box on the fence."))

# ---------------------------------------------------------------- the smokehouse (big meat)
smoke = [
    box("SmokeWallN", (-22, 1.3, 24), (4, 2.6, 0.2), C['darkwood'], world=True),
    # Its only door opens on the hedged nook where a run starts, at the north end of the west
    # wall: the knife and the meat can be had unseen, the danger is carrying the meat out.
    box("SmokeWallW", (-24, 1.3, 21.1), (0.2, 2.6, 2.2), C['darkwood'], world=True),
    box("SmokeWallE", (-20, 1.3, 22), (0.2, 2.6, 4), C['darkwood'], world=True),
    # Shut towards the yard: the patrol saw into it through a front door.
    box("SmokeWallS", (-22, 1.3, 20), (4, 2.6, 0.2), C['darkwood'], world=True),
    box("SmokeRoof", (-22, 2.75, 22), (4.6, 0.3, 4.6), C['roof'], world=True),
    box("SmokeTable", (-21.4, 0.4, 22.8), (1.6, 0.8, 0.9), C['plank'], world=True),
    box("Hook", (-21.4, 2.3, 22.8), (0.04, 0.5, 0.04), C['metal'], collide=False, world=True),
    light_point("SmokeGlow", W((-22, 1.0, 22)), [1, 0.35, 0.15, 1], 0.9, 4),
]
meatbig_comps = [{"type": "BoxCollider"}, mr("capsule", [0.55, 0.14, 0.12, 1]), {"type": "meatbig"}]
smoke.append(obj("meatbig", W((-21.4, 1.9, 22.8)), (0.5, 0.45, 0.5), comps=meatbig_comps,
                 comment="The big smoked meat on its hook: cut with the knife, the piece falls on the table."))
smoke += [
    box("HedgeS", (-29.25, 1.1, 19.5), (10.7, 2.2, 1.0), [0.05, 0.11, 0.06, 1], world=True),
    # The lane: a hedge from the smokehouse down past the dog's gate screens the west strip
    # (start, smokehouse, the gate) from the yard's patrol; it opens to the yard at its south end.
    box("HedgeLane", (-25, 1.1, 6.25), (1.0, 2.2, 24.5), [0.05, 0.11, 0.06, 1], world=True),
    box("HedgeW", (-34.1, 1.1, 20.5), (1.0, 2.2, 3.0), [0.05, 0.11, 0.06, 1], world=True),
    box("HedgeN", (-26.95, 1.1, 24.6), (6.1, 2.2, 1.0), [0.05, 0.11, 0.06, 1], world=True),
    box("ChoppedWood", (-31, 0.35, 20.6), (2.4, 0.7, 0.9), C['darkwood'], world=True),
]
add(group("Smokehouse", (0, 0, 0), smoke, world=False,
          comment="The smokehouse with the big meat; behind it, hedged in, the nook where a run starts."))

# ---------------------------------------------------------------- the grandpa's post, the triggers
pa = [
    obj("PosGrandPA", W((14, 0, -12)), comment="The grandpa's post overlooking the way down to the dock (removed at start)."),
    box("PaBench", (16, 0.25, -13.3), (1.8, 0.5, 0.5), C['darkwood'], world=True),
    prefab("Level2/Lamp", "LampPost", (15.8, 0, -10.6)),
]
mark_comps = [{"type": "BoxCollider", "isTrigger": True}]
if "game2PaTrigger" in WITH:
    mark_comps = [{"type": "BoxCollider", "isTrigger": True}, mr("cube", [0.2, 0.2, 1, 0.3]), {"type": "game2PaTrigger"}]
pa.append(obj("game2PaTrigger", W((11.8, 1, -6)), (7, 2, 2), comps=mark_comps, layer="IgnoreRaycast",
              comment="Across the grandpa's way to his post: once a Bot walks in, the dog leaves him for its own points."))
watch_comps = [{"type": "BoxCollider", "isTrigger": True}]
if "game2PaTrigger2" in WITH:
    watch_comps = [{"type": "BoxCollider", "isTrigger": True}, mr("cube", [1, 0.2, 0.2, 0.3]), {"type": "game2PaTrigger2"}]
pa.append(obj("game2PaTrigger2", W((2, 1, -15.5)), (7, 2, 5), comps=watch_comps, layer="IgnoreRaycast",
              comment="The watch point on the path to the stairs, in the grandpa's view from his post."))
add(group("GrandpaPost", (0, 0, 0), pa, world=False))

# ---------------------------------------------------------------- the dog's points
add(group("DogPoints", (0, 0, 0), [
    # While the gate is shut the dog cannot reach 0 and 1 and waits at the nearest open ground:
    # both lie near the yard's north fence, so that is just outside it, in the hedged strip by
    # the start, and never against the gate (a touch would swing it open).
    obj("DogPos0", W((-51, 0, 3)), comment="In the dog's yard, in the corner behind the kennel."),
    obj("DogPos1", W((-36, 0, 2)), comment="In the dog's yard, towards the gate."),
    obj("DogPos2", W((-10, -1.5, -23.5)), comment="On the dock, by the pier (while the paddle is held)."),
    obj("DogPos3", W((24, -1.5, -23)), comment="At the bridge's foot (while the plank is held)."),
], world=False, comment="The dog's patrol points (removed at start)."))

# ---------------------------------------------------------------- spawn markers
markers = {
    "GreenKey": [(-3.2, 0.75, 31.2), (-6.2, 0.55, 10.4), (-14, -0.85, -22.2)],
    "RedKey": [(20, 1.25, 22), (31.2, 1.3, 11.6), (14.5, -0.7, -21.2)],
    "SpawnScrewdriver": [(16, 0.55, -13.3), (-22.6, 0.85, 22.8), (22, 0.95, 16.5)],
    "Kusachki": [(18.6, 1.25, 22.2), (-15.3, -0.55, -21.2), (-21.4, 0.85, 22.6), (-10.6, 0.55, 9.2)],
    "SpawnWheel": [(21.4, 0.3, 14.8), (10.5, -1.2, -21.6), (-12.6, 0.35, 28.8)],
}
ms = []
for tag, ps in markers.items():
    for i, p in enumerate(ps):
        ms.append(obj("%s_%d" % (tag, i + 1), W(p), tag=tag))
add(group("SpawnMarkers", (0, 0, 0), ms, world=False,
          comment="Where the five random items may lie, two to four places each (removed at start). The wire cutters are never behind the shed door or the dark-key door."))

# ---------------------------------------------------------------- the 21 world items
def item(name, p, comp, shape, size, color, rot=None, emission=None, kids=None):
    comps = [{"type": "BoxCollider", "size": [max(size[0], 0.35), max(size[1], 0.35), max(size[2], 0.35)]}]
    if comp:
        comps.append({"type": comp})
    ch = [obj("Mesh", (0, 0, 0), size, comps=[mr(shape, color, emission)])] + (kids or [])
    return obj(name, W(p), rot=rot, comps=comps, children=ch)

items = [
    item("gm_KeyDark", (32.9, 0.95, 7.2), "KeyDark", "cube", (0.09, 0.03, 0.3), [0.25, 0.2, 0.35, 1], emission=[0.08, 0.04, 0.15]),
    item("gm_KeyGreen", (0, 0, 0), "KeyGreen", "cube", (0.09, 0.03, 0.3), [0.1, 0.8, 0.2, 1], emission=[0.05, 0.3, 0.05]),
    item("gm_KeyRed", (0, 0, 0), "KeyRed", "cube", (0.09, 0.03, 0.3), [0.85, 0.1, 0.1, 1], emission=[0.3, 0.03, 0.03]),
    item("gm_Saw", (21.6, 1.35, 21.25), "Saw", "cube", (0.7, 0.2, 0.03), [0.7, 0.72, 0.75, 1]),
    item("gm_Pistol", (33.0, 1.0, 9.2), "Pistol", "cube", (0.2, 0.16, 0.35), [0.2, 0.35, 0.8, 1], emission=[0.04, 0.1, 0.3]),
    item("gm_crowbar", (-21.5, 0.15, -20.7), "Crowbar", "cube", (0.8, 0.05, 0.05), [0.7, 0.12, 0.1, 1]),
    item("gm_axe", (17, 0.8, 20.5), "Axe", "cube", (0.06, 0.7, 0.06), C['plank'], kids=[obj("Head", (0, 0.3, 0.1), (0.05, 0.16, 0.25), comps=[mr("cube", C['metal'])])]),
    item("gm_screwdriver", (0, 0, 0), "Screwdriver", "cylinder", (0.05, 0.15, 0.05), [0.95, 0.75, 0.1, 1]),
    # The butcher's knife on the smokehouse table, beside the big meat: fetched from the porch
    # (in the open, under the back door and the yard's patrol) the lure was out of reach in
    # classic play before the dog ever came near.
    item("gm_knife", (-21.0, 0.82, 22.45), "Knife", "cube", (0.3, 0.02, 0.05), [0.8, 0.82, 0.85, 1], rot=(0, 30, 0)),
    item("gm_wrench01", (-23.2, 0.15, -21.0), "wrench01", "cube", (0.4, 0.04, 0.08), [0.55, 0.57, 0.6, 1]),
    item("gm_kusachki", (0, 0, 0), "Kusachki", "cube", (0.3, 0.05, 0.12), [0.9, 0.3, 0.05, 1], emission=[0.25, 0.06, 0.0]),
    item("gm_wood", (19, 0.12, 24.2), "WoodGM", "cube", (1.8, 0.06, 0.3), [0.55, 0.42, 0.25, 1]),
    item("gm_tabcode", (2.6, 1.02, 30.7), "tabcode", "cube", (0.25, 0.02, 0.18), [0.1, 0.1, 0.12, 1], emission=[0.05, 0.1, 0.15]),
    item("gm_molotok", (33.1, 0.95, 8.6), "Molotok", "cube", (0.06, 0.05, 0.35), C['plank'], kids=[obj("Head", (0, 0, 0.16), (0.14, 0.07, 0.07), comps=[mr("cube", C['metal'])])]),
    item("gm_wheel1", (0, 0, 0), "wheel1", "cylinder", (0.6, 0.1, 0.6), [0.08, 0.08, 0.08, 1], rot=(0, 0, 90)),
    item("gm_wheel2", (22.6, 0.4, 18.2), "wheel2", "cylinder", (0.6, 0.1, 0.6), [0.08, 0.08, 0.08, 1], rot=(90, 0, 0)),
    item("gm_jerrycan", (-19.9, 0.25, -21.0), "jerrycan", "cube", (0.35, 0.45, 0.15), [0.75, 0.1, 0.08, 1]),
    item("gm_keycar", (-2.6, 0.72, 31.2), "keycar", "cube", (0.06, 0.03, 0.12), [0.15, 0.15, 0.2, 1]),
    # Against the kennel's south side, out of the dog's way between its two yard points.
    item("gm_canoe_paddle", (-45.4, 0.9, -1.3), "canoePaddle", "cube", (0.06, 1.6, 0.2), [0.6, 0.44, 0.24, 1], rot=(0, 0, 14)),
    item("gm_map", (15.6, 0.52, -13.4), "map", "cube", (0.35, 0.01, 0.25), [0.85, 0.8, 0.62, 1]),
    # Waits (and returns after the dog has eaten) deep under the smokehouse: the dog eats
    # whatever meat lies within 7 m of it, so a start nearer the surface would make the
    # smokehouse and the run's start beside it a place the dog never catches anyone.
    item("gm_meat", (-22, -8.5, 22.8), "meat", "sphere", (0.35, 0.2, 0.25), C['meat']),
]
extras = [
    item("gm_nails", (-38, 0.65, -11.5), "Gvozi", "cube", (0.3, 0.1, 0.2), [0.6, 0.6, 0.65, 1], emission=[0.1, 0.1, 0.1]),
    item("Battery1", (3.6, 1.02, 30.7), "Battery", "cube", (0.08, 0.16, 0.08), [0.9, 0.8, 0.1, 1], emission=[0.3, 0.25, 0.0]),
    item("Battery2", (29.5, 1.32, 11.6), "Battery", "cube", (0.08, 0.16, 0.08), [0.9, 0.8, 0.1, 1], emission=[0.3, 0.25, 0.0]),
    item("PartPistol1", (33.0, 0.96, 7.8), "PartPistol", "cube", (0.25, 0.08, 0.12), [0.2, 0.35, 0.8, 1]),
    item("PartPistol2", (30.6, 1.32, 11.6), "PartPistol", "cube", (0.12, 0.1, 0.2), [0.2, 0.35, 0.8, 1]),
    item("BankaEnergy1", (-14.2, -0.75, -22.2), "BankaEnergy", "cylinder", (0.07, 0.08, 0.07), [0.1, 0.9, 0.9, 1], emission=[0.0, 0.3, 0.3]),
    item("BankaEnergy2", (-3.8, 0.8, 31.2), "BankaEnergy", "cylinder", (0.07, 0.08, 0.07), [0.1, 0.9, 0.9, 1], emission=[0.0, 0.3, 0.3]),
]
add(group("Items", (0, 0, 0), items + extras, world=False,
          comment="The hand's 21 world objects (those chapter 2 has no use for lie about the grounds), the nails, batteries, stun-gun parts and drinks. The meat waits deep under the smokehouse until the big meat is cut."))

# The hiding cabinet in the shed (its camera is the view from inside).
add(obj("CabinetShed", W((27.0, 1.0, 11.4)), (1.2, 2.0, 0.8), rot=(0, 180, 0), static=True,
        comps=[{"type": "BoxCollider"}, mr("cube", [0.26, 0.2, 0.14, 1]),
               {"type": "Camera", "depth": 2, "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 120, "backgroundColor": [0.035, 0.04, 0.065, 1]},
               {"type": "CameraHide"}],
        comment="A cabinet to hide in, in the shed's north-west corner; its camera looks out through the door slit."))

if "HelpShkaff" in WITH:
    add(obj("HelpShkaffShed", W((27.6, 1, 10.2)), (2.2, 2, 2.2), layer="IgnoreRaycast",
            comps=[{"type": "BoxCollider", "isTrigger": True}, mr("cube", [0.3, 1, 0.3, 0.3]), {"type": "HelpShkaff"}],
            comment="The first step near the shed's cabinet tells that one can hide in it."))

# ---------------------------------------------------------------- trees
trees = []
tree_spots = [(-50, 44), (-44, 40), (-38, 46), (-30, 42), (30, 44), (38, 40), (46, 46), (50, 36),
              (48, 22), (44, 14), (50, -6), (42, -14), (-50, 20), (-46, 14), (-40, 30), (-34, 14),
              (8, -4), (-12, -12), (-24, 8), (24, -8), (34, 24), (-11, 17), (18, 44),
              (-18, 44), (-48, -18), (36, -16),
              # outside the fence: the dark wood around the grounds
              (-60, 0), (-62, 20), (-60, 40), (-58, 56), (-40, 58), (-20, 60), (0, 62), (20, 58), (40, 60),
              (60, 52), (62, 30), (60, 10), (64, -10), (-64, -14),
              # the far bank
              (-40, -52), (-20, -56), (0, -50), (14, -54), (40, -52), (46, -58), (20, -60), (-30, -60)]
for i, (x, z) in enumerate(tree_spots):
    y = 4.5 if z < -44 else 0
    s = 0.85 + ((i * 37) % 9) * 0.06
    trees.append(prefab("Level2/Tree", "Tree%02d" % (i + 1), (x, y, z), rot=(0, (i * 53) % 360, 0), scale=(s, s, s)))
add(group("Trees", (0, 0, 0), trees, world=False))

# ---------------------------------------------------------------- lamps, moon
lamps = [prefab("Level2/Lamp", "LampYard", (4, 0, 12)), prefab("Level2/Lamp", "LampShed", (23.5, 0, 10.5)),
         prefab("Level2/Lamp", "LampDock", (-2, -1.5, -24.8)), prefab("Level2/Lamp", "LampBridge", (25, -1.5, -21.4)),
         prefab("Level2/Lamp", "LampFarBank", (34.5, 4.4, -48.5))]
add(group("Lamps", (0, 0, 0), lamps, world=False))
add(obj("Moon", [0, 60, 0], rot=(40, 150, 0),
        comps=[{"type": "Light", "lightType": "Directional", "color": [0.55, 0.65, 0.95, 1], "intensity": 0.75}],
        comment="Cold moonlight from the north-west over the whole grounds."))

# ---------------------------------------------------------------- the level itself, player, HUD
add(obj("GameLoad", [0, 0, 0], comps=[{"type": "GameLoad"}, {"type": "VariblesGlobalText"}],
        comment="The level start: clean run state, the random items, the door code, the mode icon, the dog's bark."))
add(obj("textcode", W((3, 1.7, 31.93)),
        comps=[{"type": "TextMesh", "text": "0000", "fontSize": 40, "characterSize": 0.5, "color": [0.4, 0.8, 1, 1]}],
        comment="The run's door code, chalked on the wall over the porch table (there is no code door out here)."))
add(obj("SpawnPoint", W((-29.5, 0.95, 23)), rot=(0, 315, 0),
        comment="Where a run starts and a catch sends the player back: behind the smokehouse, out of sight of the back door."))
_pa = [float(v) for v in os.environ.get("PLAYER_AT", "-29.5,0.95,23,315").split(",")]
add(prefab("Player/FPSController", "FPSController", tuple(_pa[:3]), rot=(0, _pa[3], 0),
           children=[{"name": "FirstPersonCharacter", "components": [{"type": "Camera", "backgroundColor": [0.035, 0.04, 0.065, 1]}]}]))
hud = {"prefab": "UI/HUD", "name": "Canvas"}
if "PromoGame2" in WITH:
    # Swallows the taps while the opening shot runs; the shot removes it at its end.
    hud["children"] = [{"name": "PanelBlock", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [0, 0], "offsetMax": [0, 0]},
        {"type": "Image", "color": [0, 0, 0, 0.0]}]}]
add(hud)

add(obj("PromoSphere", W((0, 1.5, 20)), comment="The look target of the opening's flying shot: in front of the house, rising with the shot's end."))
if "PromoGame2" in WITH:
    # Raised 3 m at start, it sinks and drifts east along the south of the yard looking at the
    # house, then the target rises up the house front; about 42 m of flight in 17 s.
    add(obj("PromoGame2", W((-23, 2.5, -8)),
            comps=[{"type": "Camera", "depth": 3, "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 200,
                    "backgroundColor": [0.035, 0.04, 0.065, 1]},
                   {"type": "AudioSource", "playOnAwake": False, "volume": 1},
                   {"type": "PromoGame2"}],
            comment="The chapter's opening: a flying shot over the grounds while everyone waits."))

enemies = [
    prefab("Enemies/GrandMA", "GrandMA", (-6, 0, 2), rot=(0, 200, 0)),
    prefab("Enemies/GrandPA", "GrandPA", (1.5, 0.2, 30.2), rot=(0, 180, 0)),
    prefab("Enemies/DogGrandPa", "DogGrandPa", (2.6, 0, 28.2), rot=(0, 180, 0)),
]
for e in enemies:
    add(e)

scene = {
    "comment": "Chapter 2: the grounds behind the house at night. Drafted in yard coordinates, shifted so the bridge ladder's foot stands where the climb camera appears.",
    "settings": {
        "ambient": [0.1, 0.105, 0.14],
        "fog": {"color": [0.035, 0.04, 0.065], "start": 12, "end": 80},
        "navmesh": {"agentRadius": 0.4, "agentHeight": 1.8, "agentClimb": 0.4, "agentSlope": 45,
                    "cellSize": 0.25, "cellHeight": 0.1},
    },
    "objects": objects,
}

def dump(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")

scene_types.check(TYPES, scene, "scenes/game2.json")
for name, p in PREFABS.items():
    scene_types.check(TYPES, p, "resources/Level2/%s.json" % name)
out_scene = os.environ.get("SCENE_OUT", os.path.join(ROOT, "assets/scenes/game2.json"))
dump(out_scene, scene)
for name, p in PREFABS.items():
    dump(os.path.join(ROOT, "assets/resources/Level2/%s.json" % name), p)
print("objects:", len(objects))
